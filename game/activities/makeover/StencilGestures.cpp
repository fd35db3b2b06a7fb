/*
 * Plays the two hand movements of the stencil activities: sweeping a tool over the sheet and
 * peeling the sheet off. Both are steered by a condition from the caller, and both report a
 * failure through GiveUp.
 */
#include "game/activities/makeover/StencilGestures.h"

#include <vector>

#include "engine/camera.h"
#include "game/activities/framework/PlayerGestures.h"

namespace stencil_gestures {

namespace {
constexpr float kHalfWidth = 1.5f;
constexpr int kStepsAcross = 12;
constexpr int kMostPeelFrames = 600;
}  // namespace

bool WorkAcross(PlayerHand& hand, const std::string& activity, const std::function<bool()>& usable,
                const engine::Ref<engine::SceneObject>& tool, const engine::Ref<engine::SceneObject>& tip,
                engine::Vec3 centre, float rowsApart) {
  if (!hand.WaitFor(usable, 6.0)) return gestures::GiveUp(activity, "its tool never came to hand");
  const engine::Camera* view = engine::Camera::Main(hand.World());
  if (!view || !tool) return gestures::GiveUp(activity, "there is no camera or tool to aim with");
  std::vector<engine::Vec3> rows;
  // A random first direction, flipped after each row, makes the path a zigzag with no long return
  // between rows.
  bool rightwards = hand.Choose(2) == 0;
  for (float row : {rowsApart, 0.0f, -rowsApart}) {
    for (int step = 0; step <= kStepsAcross; ++step) {
      // Steps 0, 6 and 12 give -1.5, 0 and 1.5, so each row has 13 points.
      const float across = -kHalfWidth + 2.0f * kHalfWidth * static_cast<float>(step) / kStepsAcross;
      rows.push_back(centre + engine::Vec3(rightwards ? across : -across, row, 0.0f));
    }
    rightwards = !rightwards;
  }
  gestures::Sweep(hand, *view, *tool, tip.Get(), rows, usable);
  return true;
}

bool PeelOff(PlayerHand& hand, const std::string& activity, const std::function<bool()>& peeling) {
  const engine::Device& screen = hand.World().Platform();
  const engine::Vec2 start{static_cast<float>(screen.ScreenWidth()) * 0.4f, static_cast<float>(screen.ScreenHeight()) * 0.5f};
  hand.Down(start);
  // The offset climbs from 0 to 236 and then restarts at 0, keeping a long peel near its starting
  // point.
  for (int frame = 0; frame < kMostPeelFrames && peeling(); ++frame)
    hand.MoveTo(start + engine::Vec2(static_cast<float>(frame % 60) * 4.0f, 0.0f));
  hand.Up();
  // The condition is asked again after the finger lifts, so a sheet that came off at the last
  // moment still counts.
  return !peeling() || gestures::GiveUp(activity, "the sheet would not come off");
}

}  // namespace stencil_gestures
