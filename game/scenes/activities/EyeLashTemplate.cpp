#include "game/scenes/activities/EyeLashTemplate.h"

#include <string>

#include "engine/audio.h"
#include "game/activities/makeover/EyeLashController.h"
#include "game/core/GameController.h"
#include "game/scenes/PoseTrack.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/activities/EyeLashArt.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ToolArt.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// Where the left lash is when the scene has none to read (a template's own copy).
const Vec3 kLashWithoutScene{-3.0f, 24.0f, 47.0f};
// The tweezers' tips, from the lash they work on: coming in from below and out of the
// face, touching it, lifted away with it, and holding it out until the player's touch.
const Vec3 kAway{-3.5f, -4.0f, 3.0f};
const Vec3 kAtLash{0.0f, 0.1f, 0.15f};
const Vec3 kLifted{-1.4f, 1.0f, 1.2f};
const Vec3 kHolding{-1.8f, -0.9f, 1.4f};
constexpr float kTweezersHeight = 2.4f;

// The clips' times, in seconds of each clip; the animator plays them slower or faster.
std::shared_ptr<engine::AnimatorController> PluckerClips() {
  auto clips = std::make_shared<engine::AnimatorController>();
  clips->states = {
      {"Idle", 0.0f, false},
      {"PluckerAnimation", 2.0f, false, 1.0f, {{0.8f, "Plucking"}, {1.0f, "EyelashParent"}, {1.9f, "LashSwitcher"}}},
      {"PluckerReturn", 1.6f, false, 1.0f, {{0.5f, "PLuckerDrag"}, {1.4f, "LashPlaced"}}},
  };
  clips->defaultState = "Idle";
  return clips;
}

// The tips meet the lash in the same place on the way out and on the way back, and rest
// there a moment before each event, so the lash goes back exactly where it came from.
void PluckerMoves(PoseTrack& track, Vec3 lash) {
  track.SetKeys("PluckerAnimation", {{0.0f, lash + kAway}, {0.8f, lash + kAtLash}, {1.0f, lash + kAtLash},
                                     {1.6f, lash + kLifted}, {2.0f, lash + kLifted}});
  track.SetKeys("PluckerReturn", {{0.0f, lash + kLifted}, {0.5f, lash + kHolding}, {1.3f, lash + kAtLash},
                                  {1.6f, lash + kAtLash}});
}

Vec3 LeftLash() {
  const GameController* game = GameController::instance.Get();
  return game && game->extendedLashLeft ? game->extendedLashLeft->transform.Position() : kLashWithoutScene;
}

}  // namespace

void RegisterEyeLashTemplate(engine::World& world, std::function<void(EyeLashController&)> adjust) {
  world.Templates().Register("EyeLashController", [adjust](SceneObject& root) {
    auto& activity = root.AddComponent<EyeLashController>();
    activity.EyelasheTextures = eyelash_art::LashStyles();
    activity.roughEyeLash = eyelash_art::RoughLashes();
    auto& clips = root.AddComponent<engine::Animator>();
    clips.SetController(PluckerClips());
    activity.PluckerAnim = &clips;
    auto& own = root.AddComponent<engine::AudioSource>();
    own.clip = engine::AudioClip::Make("LashTweezersClick", 1.0f);

    const Vec3 lash = LeftLash();
    SceneObject& tweezers = root.CreateChild("PLucker");
    tweezers.transform.SetLocalPosition(lash + kAway);
    // Drawn with the tips at the object's origin, the arms reaching down and out.
    art::DrawTool(tweezers, "Tweezers", art::ToolLook("tools/tweezers", kTweezersHeight, {0.5f, 0.02f}).Skin(nullptr, art::palette::Candy));
    auto& moves = tweezers.AddComponent<PoseTrack>();
    moves.animator = &clips;
    PluckerMoves(moves, lash);
    activity.PLucker = &tweezers;

    engine::ParticleEffect& sparkle =
        scenekit::Effect(root, "particleSystem", lash, scenekit::EffectLook::Puff(art::palette::Sunshine));
    sparkle.Object().SetActive(false);
    activity.particleSystem = &sparkle;
    if (adjust) adjust(activity);
  });
}
