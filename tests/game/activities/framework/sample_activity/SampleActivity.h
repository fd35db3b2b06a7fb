#pragma once

#include "engine/scene_object.h"
#include "game/activities/framework/PhasedActivity.h"

// A throwaway activity that lives only in the test suite, to show what adding one takes:
// this folder and its record. The player taps the cat three times, then rubs its fur
// until a Done button, shown a second after the first rub, is pressed.
class SampleActivity : public PhasedActivity {
 public:
  static engine::Ref<SampleActivity> instance;
  static constexpr ActivityEnding kEnding = ActivityEnding::Salon3D;
  static constexpr engine::Vec3 kCloseUp{-2.0f, 26.0f, 60.0f};
  static constexpr engine::Vec3 kCloseUpTurn{15.0f, -180.0f, 0.0f};

  engine::Ref<engine::SceneObject> Brush;
  engine::Ref<engine::SceneObject> SampleDone;
  engine::Ref<engine::ParticleEffect> sparkle;
  int taps = 0;
  int endings = 0;

  void DonePressed();

 protected:
  void Wake() override;
  void Start() override;
  void StepPhase() override;
  void OnEnding() override { ++endings; }

 private:
  engine::Routine Begin();
  engine::Routine LastStroke();
};

// The template "SampleActivity" and the Done button on the main interface.
void RegisterSampleActivityTemplate(engine::World& world);
void BuildSampleActivityPanels(const PanelSite& site);
