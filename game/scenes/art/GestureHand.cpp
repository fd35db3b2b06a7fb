#include "game/scenes/art/GestureHand.h"

#include <cmath>
#include <numbers>

#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/ui_image.h"
#include "engine/world.h"
#include "game/activities/framework/PhaseInstruction.h"

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

void ShowImage(engine::SceneObject& object, bool shown) {
  if (auto* image = object.GetComponent<engine::Image>()) image->SetEnabled(shown);
}

}  // namespace

void GestureHand::Start() { ShowImage(Object(), false); }

void GestureHand::Step() {
  const PhaseInstruction* instruction = PhaseInstruction::instance.Get();
  const std::string asked = instruction ? instruction->Text() : std::string();
  const double now = GetWorld().Time().unscaledTime;
  if (asked != shownFor_) {
    // A new line is a new phase: show its gesture again, even to a player who touched before.
    shownFor_ = asked;
    showing_ = !asked.empty();
    since_ = now;
  }
  if (showing_ && GetWorld().Input().PointerDown()) showing_ = false;
  ShowImage(Object(), showing_);
  if (showing_) Place(instruction->AskedGesture(), now - since_);
}

GesturePose PoseInGesture(Gesture gesture, double seconds, float reach) {
  const float t = static_cast<float>(seconds);
  GesturePose pose;
  switch (gesture) {
    case Gesture::Tap: {  // a press and a lift, once a second
      const float phase = std::fmod(t, 1.0f);
      pose.offset.y = -0.19f * reach * std::sin(std::min(phase * 2.0f, 1.0f) * std::numbers::pi_v<float>);
      pose.press = phase < 0.5f ? 1.0f - 0.12f * std::sin(phase * kTwoPi) : 1.0f;
      break;
    }
    case Gesture::Drag: {  // across and back, slowly
      pose.offset.x = reach * std::sin(t * kTwoPi * 0.4f);
      break;
    }
    case Gesture::Rub: {  // small quick loops, as on a spot being washed
      pose.offset.x = 0.6f * reach * std::sin(t * kTwoPi * 1.2f);
      pose.offset.y = 0.3f * reach * std::sin(t * kTwoPi * 2.4f);
      break;
    }
    case Gesture::Swipe: {  // a quick stroke upwards, then a breath
      const float phase = std::fmod(t, 1.2f) / 0.6f;
      pose.offset.y = phase < 1.0f ? -reach + 2.0f * reach * phase : reach;
      break;
    }
  }
  return pose;
}

void GestureHand::Place(Gesture gesture, double seconds) {
  auto* rect = Object().GetComponent<engine::RectBox>();
  if (!rect) return;
  const GesturePose pose = PoseInGesture(gesture, seconds, kReach);
  rect->SetAnchoredPosition(home + pose.offset);
  GetTransform().SetLocalScale(engine::Vec3(pose.press, pose.press, 1.0f));
}
