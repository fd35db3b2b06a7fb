#pragma once

#include <memory>
#include <vector>

#include "engine/material.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "game/activities/framework/PhasedActivity.h"
#include "game/activities/makeover/SceneFinger.h"

// The phases of the face painting; its player's table uses the names too.
namespace face_painting_phases {
inline constexpr const char* kPick = "Pick";
inline constexpr const char* kTap = "Tap";
inline constexpr const char* kDone = "Done";
}  // namespace face_painting_phases

// The face painting. The camera flies to the face, a panel offers face textures, and
// after a pick one tap on the face starts a ripple of the new texture from the tapped
// point. Done, offered 2 s after the tap, leaves the texture on the face for good.
class FacePaintingController : public PhasedActivity {
 public:
  static constexpr ActivityEnding kEnding = ActivityEnding::Salon3D;

  using TexturePtr = std::shared_ptr<engine::Texture>;

  static engine::Ref<FacePaintingController> instance;
  std::vector<TexturePtr> FacePaintTextures;
  std::shared_ptr<engine::Material> material;
  TexturePtr previousColor;
  TexturePtr rippleColor;
  bool Active = false;

  // Whether `index` names one of the face textures; a line in the log when it does not.
  bool OffersColour(int index) const;
  void FacePaintSelector(int index);
  void NextButton();
  void StartRipple(engine::Vec3 center);
  // One tap: a hit on the face starts the ripple; anything else leaves the face waiting.
  void CastClickRay();

 protected:
  void Wake() override;
  void Start() override;
  void StepPhase() override;

 private:
  std::vector<Phase> PhaseTable();
  engine::Routine Intro();
  engine::Routine AwaitTap();
  engine::Routine Finish();

  SceneFinger finger_;
};
