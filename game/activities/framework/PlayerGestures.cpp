/*
 * Turns places in the world into finger moves for the scripted players. Sweep puts the finger
 * down, lets CarryTo bring the tool's tip to each point, such as those Zigzag lays out, and lifts
 * it again.
 */
#include "game/activities/framework/PlayerGestures.h"

#include <glm/glm.hpp>
#include <iterator>

#include "engine/debug_log.h"

namespace gestures {

using engine::Vec2;
using engine::Vec3;

bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveInHierarchy(); }

void CarryTo(PlayerHand& hand, const engine::Camera& view, const engine::SceneObject& tool,
             const engine::SceneObject& tip, Vec3 point) {
  auto screen = [&](Vec3 world) { return Vec2(view.WorldToScreenPoint(world)); };
  const Vec3 at = tool.transform.Position();
  // The gap from tip to point is added to the tool's own position, and the finger moves by the
  // difference on screen. If the tool is seen at (500, 500) and its goal at (520, 470), a finger
  // at (400, 300) goes to (420, 270).
  hand.MoveTo(hand.Position() + screen(at + (point - tip.transform.Position())) - screen(at));
}

void Sweep(PlayerHand& hand, const engine::Camera& view, const engine::SceneObject& tool,
           const engine::SceneObject* tip, const std::vector<Vec3>& points, const std::function<bool()>& wanted) {
  if (!tip) {
    engine::DebugLog::Error("Autoplay: " + tool.Name() + " has no working end to aim with");
    return;
  }
  // The finger goes down in the middle of the screen, clear of every button.
  const engine::Device& screen = hand.World().Platform();
  hand.Down({static_cast<float>(screen.ScreenWidth()) * 0.5f, static_cast<float>(screen.ScreenHeight()) * 0.5f});
  for (const Vec3& point : points) {
    // Asked before each point; stopping early still reaches the Up below, so no finger stays down.
    if (!wanted()) break;
    CarryTo(hand, view, tool, *tip, point);
  }
  hand.Frames(2);
  hand.Up();
}

std::vector<Vec3> Zigzag(Vec3 centre) {
  const Vec3 corners[] = {{-1.2f, 0.9f, 0.0f}, {1.2f, 0.5f, 0.0f}, {-1.2f, 0.1f, 0.0f}, {1.2f, -0.3f, 0.0f}};
  constexpr int kSteps = 6;
  std::vector<Vec3> stroke;
  // Three legs of 6 steps give 18 points. Each leg stops at 5/6, because the next begins on the
  // shared corner, so the last corner itself is not reached.
  for (size_t i = 0; i + 1 < std::size(corners); ++i)
    for (int step = 0; step < kSteps; ++step)
      stroke.push_back(centre + glm::mix(corners[i], corners[i + 1], static_cast<float>(step) / kSteps));
  return stroke;
}

bool PressWhenShown(PlayerHand& hand, const engine::Ref<engine::SceneObject>& button, double seconds) {
  if (!hand.WaitFor([&] { return Shown(button); }, seconds)) return false;
  return hand.Press(button->Name());
}

bool GiveUp(const std::string& activity, const std::string& why) {
  engine::DebugLog::Error("Autoplay of " + activity + ": " + why);
  return false;
}

}  // namespace gestures
