/*
 * Plays the eye-painting activities with one player class, set up for each activity with its
 * instance lookup and the names of its panel and Next button. Play waits for the patterns, presses
 * one picked by the seeded generator, rubs the brush over the face, then goes through the Next and
 * complete buttons until the instance is gone. The rubbing turns points of the face's texture into
 * world and then screen positions, so it follows the face and the camera.
 */
#include "app/autoplay/eye_painting_players.h"

#include <functional>
#include <string>

#include "app/autoplay/scripted_finger.h"
#include "engine/camera.h"
#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "engine/random.h"
#include "game/activities/makeover/EyePaintingLayer1.h"
#include "game/activities/makeover/EyePaintingLayer2.h"
#include "game/activities/makeover/SimpleEyePaintingLayer.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Rows over the eyes, in the face's texture coordinates, wide enough for every pattern.
constexpr float kRows[] = {0.3f, 0.42f, 0.54f};
// Fractions of the face's width, between which each row is swept.
constexpr float kLeftEdge = 0.15f, kRightEdge = 0.85f;
constexpr int kStepsAcross = 12;

bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// Maps texture coordinates onto the mesh's bounds and from there into the world. v runs downwards
// from the top edge, hence the subtraction: with y from -1 to 1, v = 0.3 gives 1 - 0.3 * 2 = 0.4.
Vec3 FacePoint(const engine::SceneObject& face, float u, float v) {
  const auto* renderer = face.GetComponent<engine::SurfaceRenderer>();
  const engine::Bounds bounds = renderer && renderer->SharedMesh() ? renderer->SharedMesh()->LocalBounds() : engine::Bounds{};
  const Vec3 size = bounds.Size();
  return face.transform.TransformPoint({bounds.min.x + u * size.x, bounds.max.y - v * size.y, 0.0f});
}

class EyePaintingPlayer : public ActivityPlayer {
 public:
  EyePaintingPlayer(std::string name, std::function<EyePaintingLayerBase*()> live, std::string panel,
                    std::string next, uint64_t seed)
      : name_(std::move(name)), live_(std::move(live)), panel_(std::move(panel)), next_(std::move(next)), chance_(seed) {}

  std::string Name() const override { return name_; }
  // live_ is a function, not a stored pointer, because the instance comes and goes during a run
  // and must be looked up each time.
  bool IsOnScreen() const override { return live_() != nullptr; }

  bool Play(ScriptedFinger& finger) override {
    engine::World& world = finger.World();
    // Looks the object up by name on each call, so a wait also notices one that is created only
    // later.
    auto shown = [&](const std::string& name) {
      engine::SceneObject* object = world.FindObject(name);
      return object && object->ActiveInHierarchy();
    };
    if (!finger.WaitFor([&] { return shown(panel_); }, 6.0)) return Fail("its patterns were never offered");
    // Takes each child of the panel for one pattern button, so other children would throw the pick
    // off.
    const int patterns = world.FindObject(panel_)->ChildCount();
    const int pick = chance_.Range(0, patterns);
    // Buttons are named after their panel: pick 2 on "PaintLayer1Panel" presses
    // "PaintLayer1PanelPattern2".
    if (!finger.Press(panel_ + "Pattern" + std::to_string(pick))) return Fail("the pattern button is not there");
    finger.Frames(10);
    // Asked for again, as frames have passed since the pattern was pressed. Without an instance
    // the rubbing is skipped and the wait for Next decides.
    if (EyePaintingLayerBase* activity = live_()) RubAcrossTheEyes(finger, *activity);
    if (!finger.WaitFor([&] { return shown(next_); }, 4.0)) return Fail("Next was never offered");
    finger.Press(next_);
    if (!finger.WaitFor([] { return Shown(UIManager::instance->StencilActivityComplete); }, 5.0))
      return Fail("the complete button was never offered");
    finger.Press("StencilActivityComplete");
    // The end is judged by the instance being gone, so the next player does not start while this
    // activity is still closing.
    if (!finger.WaitFor([&] { return live_() == nullptr; }, 6.0)) return Fail("it did not end");
    return true;
  }

 private:
  bool Fail(const std::string& why) {
    engine::DebugLog::Error("Autoplay of " + name_ + ": " + why);
    return false;
  }

  std::string name_;
  std::function<EyePaintingLayerBase*()> live_;
  std::string panel_;
  std::string next_;
  engine::Random chance_;
};

}  // namespace

void RubAcrossTheEyes(ScriptedFinger& finger, const EyePaintingLayerBase& activity) {
  const engine::Camera* camera = engine::Camera::Main(finger.World());
  GameController* game = GameController::instance.Get();
  if (!camera || !game || !game->FACE || !activity.PAINT) {
    engine::DebugLog::Error("Autoplay: there is no face or brush to rub with");
    return;
  }
  auto onScreen = [&](Vec3 world) { return Vec2(camera->WorldToScreenPoint(world)); };
  // The touch starts on the brush itself and is held until the last row is done, so the whole rub
  // is a single drag.
  finger.Down(onScreen(activity.PAINT->transform.Position()));
  bool rightwards = true;
  for (float v : kRows) {
    // Rows alternate in direction: 0.3 runs from u = 0.15 to 0.85, 0.42 runs back and 0.54 runs
    // like the first. Each row therefore starts at the edge where the last one ended, and the
    // first, shorter glide is only the step down to it.
    const float from = rightwards ? kLeftEdge : kRightEdge, to = rightwards ? kRightEdge : kLeftEdge;
    finger.Glide(onScreen(FacePoint(*game->FACE, from, v)), kStepsAcross / 2);
    finger.Glide(onScreen(FacePoint(*game->FACE, to, v)), kStepsAcross);
    rightwards = !rightwards;
  }
  finger.Up();
}

// Each player gets a seed of its own, one apart, so their picks come from separate generators and
// one player's draws do not shift another's.
std::vector<std::unique_ptr<ActivityPlayer>> EyePaintingPlayers(uint64_t seed) {
  std::vector<std::unique_ptr<ActivityPlayer>> players;
  players.push_back(std::make_unique<EyePaintingPlayer>(
      "SimpleEyePaintingLayer", [] { return SimpleEyePaintingLayer::instance.Get(); }, "simplePaintLayerPanel",
      "simplePaintingLayerNextButton", seed));
  players.push_back(std::make_unique<EyePaintingPlayer>(
      "EyePaintingLayer1", [] { return EyePaintingLayer1::instance.Get(); }, "PaintLayer1Panel",
      "PaintingLayer1NextButton", seed + 1));
  players.push_back(std::make_unique<EyePaintingPlayer>(
      "EyePaintingLayer2", [] { return EyePaintingLayer2::instance.Get(); }, "PaintLayer2Panel",
      "PaintingLayer2NextButton", seed + 2));
  return players;
}
