#pragma once

#include "game/medical/TreatmentToolController.h"

// The seven tools of the visit; the table in TreatmentTools.cpp says how each differs.

class ThermometerTreatmentController : public TreatmentToolController {
 public:
  ThermometerTreatmentController();
  void ThermometerIndicator() { ShowOwnHint(); }
  const engine::MessageTable& Messages() const override;
};

class SethoscopeTreatmentController : public TreatmentToolController {
 public:
  SethoscopeTreatmentController();
  void StrethoscopeIndication() { ShowOwnHint(); }
  const engine::MessageTable& Messages() const override;
};

// The wet cloth laid on the cat's forehead.
class BandageTreatmentController : public TreatmentToolController {
 public:
  BandageTreatmentController();
};

class TabletTreatmentController : public TreatmentToolController {
 public:
  TabletTreatmentController();

 protected:
  // It stays in front of the cat's face, however high or low the finger goes.
  void FollowFreely(engine::Transform& tool, engine::Vec3 target) override;
};

class GlassTreatmentController : public TreatmentToolController {
 public:
  GlassTreatmentController();
};

// The spoon pours its syrup from the bottle before the player may take it.
class SpoonTreatmentController : public TreatmentToolController {
 public:
  SpoonTreatmentController();
  void MoveAble();
  void SyrapSound();
  void SwipeUpIndication();
  const engine::MessageTable& Messages() const override;

 protected:
  void Landed() override;
  void ShowDragHint() override;
};

class EyeDropTreatmentController : public TreatmentToolController {
 public:
  EyeDropTreatmentController();
  void EyeDropIndication() { ShowOwnHint(); }
  const engine::MessageTable& Messages() const override;
};
