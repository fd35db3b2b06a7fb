#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/math.h"
#include "engine/particles.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/test_activity.h"

// What the dress-up, head accessory and gallery suites share: a level of the test
// activity whose end is set in its calendar, played to that end through presses.
namespace dress_up_rig {

using testing_support::MainSceneGame;

inline bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// How the completed level ends.
enum class Ending { DressUp, DressUpOnCloseUp, HeadBand, Crown, Hat };

inline void EndEveryLevelWith(MainSceneGame& play, Ending ending) {
  play.adjustCalendar = [ending](std::vector<calendar::Days>& days) {
    for (auto& day : days)
      for (auto& level : day.Level) {
        level.isDressUpEnabled = ending == Ending::DressUp || ending == Ending::DressUpOnCloseUp;
        level.is2DActivity = ending == Ending::DressUpOnCloseUp;
        level.isHeadBandEnabled = ending == Ending::HeadBand;
        level.isCrownEnabled = ending == Ending::Crown;
        level.isHatEnabled = ending == Ending::Hat;
      }
  };
}

// Boots, plays the level's activity and waits for its end to open `panel`.
inline bool PlayToTheEnd(MainSceneGame& play, Ending ending, engine::Ref<engine::SceneObject> UIManager::*panel) {
  using testing_support::TestActivity;
  EndEveryLevelWith(play, ending);
  play.Boot();
  if (!play.game.Runner().RunUntil([] { return static_cast<bool>(TestActivity::instance); }, 5.0)) return false;
  if (!play.Press("TestDoneButton")) return false;
  return play.game.Runner().RunUntil([panel] { return UIManager::instance && Shown(UIManager::instance.Get()->*panel); }, 12.0);
}

inline size_t Plays(MainSceneGame& play, std::string_view clip) {
  return play.game.World().Module<engine::AudioMixer>().Plays().Count(clip);
}

inline bool Bursting(const engine::Ref<engine::SceneObject>& effect) {
  const auto* burst = effect ? effect->GetComponent<engine::ParticleEffect>() : nullptr;
  return burst && burst->IsPlaying();
}

// Where a camera stands and looks, against a pose as the game writes it.
inline void ExpectPose(const engine::Ref<engine::SceneObject>& camera, engine::Vec3 position, engine::Vec3 rotation) {
  const engine::Vec3 at = camera->transform.LocalPosition();
  EXPECT_NEAR(at.x, position.x, 1e-2f);
  EXPECT_NEAR(at.y, position.y, 1e-2f);
  EXPECT_NEAR(at.z, position.z, 1e-2f);
  const engine::Vec3 looks = camera->transform.LocalRotation() * engine::kForward;
  const engine::Vec3 expected = engine::QuatFromEuler(rotation) * engine::kForward;
  EXPECT_NEAR(glm::length(looks - expected), 0.0f, 1e-3f) << "looks the wrong way";
}

}  // namespace dress_up_rig
