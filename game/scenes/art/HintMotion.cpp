/*
 * Animates hints from elapsed time. HintMotion records its rest pose in Wake, restarts its clock
 * when enabled, and places each step's pose from that rest, so errors can't build up.
 * TurnWhileShown does likewise with an angle, but on `time` rather than `unscaledTime`.
 */
#include "game/scenes/art/HintMotion.h"

#include "engine/scene_object.h"
#include "engine/ui_rect.h"
#include "engine/world.h"
#include "game/scenes/art/GestureHand.h"

void HintMotion::Wake() {
  restPosition_ = GetTransform().LocalPosition();
  restScale_ = GetTransform().LocalScale();
  if (const auto* rect = Object().GetComponent<engine::RectBox>()) restAnchored_ = rect->AnchoredPosition();
}

void HintMotion::OnEnabled() { since_ = GetWorld().Time().unscaledTime; }

void HintMotion::Step() {
  const GesturePose pose = PoseInGesture(gesture, GetWorld().Time().unscaledTime - since_, reach);
  // `along` turned a quarter clockwise: up (0, 1) gives right (1, 0), leaving the default gesture
  // unrotated.
  const engine::Vec2 across{along.y, -along.x};
  const engine::Vec2 offset = across * pose.offset.x + along * pose.offset.y;
  if (auto* rect = Object().GetComponent<engine::RectBox>()) rect->SetAnchoredPosition(restAnchored_ + offset);
  else GetTransform().SetLocalPosition(restPosition_ + engine::Vec3(offset, 0.0f));
  GetTransform().SetLocalScale(restScale_ * pose.press);
}

void TurnWhileShown::OnEnabled() {
  since_ = GetWorld().Time().time;
  GetTransform().SetLocalEulerAngles({0, 0, 0});
}

void TurnWhileShown::Step() {
  if (secondsPerTurn <= 0.0f) return;
  // With 4 seconds per turn, one second gives a quarter turn, -90 degrees.
  const double turns = (GetWorld().Time().time - since_) / secondsPerTurn;
  // Clockwise, as a clock's hand goes.
  GetTransform().SetLocalEulerAngles({0, 0, static_cast<float>(-360.0 * turns)});
}
