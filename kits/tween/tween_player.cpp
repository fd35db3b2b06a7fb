/*
 * Lets a component play one tween described by its fields. Begin builds the tween through Make and
 * keeps a handle to it; Play, Restart and Kill then act on that handle, whether called from code
 * or by message. The fields are read only when a tween is built, so changes to them show after a
 * Kill and a new Play, not on a plain Restart. Enabling only marks a pending start, which the next
 * Step carries out.
 */
#include "kits/tween/tween_player.h"

#include <string>

#include "engine/debug_log.h"
#include "engine/scene_object.h"
#include "engine/sprite_renderer.h"
#include "engine/ui_graphic.h"
#include "engine/ui_group.h"
#include "engine/ui_rect.h"
#include "kits/tween/colour_tweens.h"
#include "kits/tween/transform_tweens.h"
#include "kits/tween/ui_tweens.h"

namespace tween {

namespace {

engine::Color AsColor(const engine::Vec4& v) { return {v.x, v.y, v.z, v.w}; }

}  // namespace

// The table is built on the first call and shared by all players; it extends the base component's
// messages.
const engine::MessageTable& TweenPlayer::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("Play", &TweenPlayer::Play),
      engine::Message("Restart", &TweenPlayer::Restart),
      engine::Message("Kill", &TweenPlayer::Kill),
  });
  return table;
}

void TweenPlayer::OnEnabled() { playPending_ = playOnEnable; }

// The flag is cleared first, so one enabling gives one start. Restart rather than Play makes a
// tween paused by OnDisabled begin again from its start.
void TweenPlayer::Step() {
  if (!playPending_ || !playOnEnable) return;
  playPending_ = false;
  Restart();
}

// Dropping the pending flag cancels a start that no Step has carried out yet.
void TweenPlayer::OnDisabled() {
  playPending_ = false;
  if (Motion* tween = tween_.Get()) tween->Pause();
}

// The tween belongs to the runner and doesn't kill itself on completion, so it has to be ended
// here.
void TweenPlayer::OnDestroyed() { Kill(); }

// Without a live tween it builds one, a finished one starts over, and a paused one goes on from
// where it stopped.
void TweenPlayer::Play() {
  Motion* tween = tween_.Get();
  if (!tween) Begin();
  else if (tween->IsComplete()) tween->Restart();
  else tween->Resume();
}

void TweenPlayer::Restart() {
  if (Motion* tween = tween_.Get()) tween->Restart();
  else Begin();
}

void TweenPlayer::Kill() {
  if (Motion* tween = tween_.Get()) tween->Kill();
  tween_.Reset();
}

bool TweenPlayer::IsPlaying() const {
  const Motion* tween = tween_.Get();
  return tween && tween->IsPlaying();
}

void TweenPlayer::Begin() {
  if (from) {
    // A tween of zero length completed at once writes `from` immediately and then kills itself.
    // This must come before the main tween starts, which captures that value as its own start;
    // `from` is thus visible during the delay too.
    if (Tween* jump = Make(*from, 0.0f)) jump->Complete();
  }
  Tween* tween = Make(to, duration);
  if (!tween) return;
  // Auto-kill is off so that the finished tween stays reachable for Play and Restart.
  tween_ = &tween->Curve(ease, flashes)
                .StartAfter(delay)
                .Repeat(loops, loopStyle)
                .Relative(relative)
                .RealTime(realTime)
                .AutoKill(false);
}

Tween* TweenPlayer::Make(const engine::Vec4& value, float seconds) {
  // A destroyed target ends tweens without a word, and so it stops its player.
  if (target.LifeFlagPtr() && !target) return nullptr;
  // A target that was never set means the player's own object.
  engine::SceneObject& object = target ? *target : Object();
  engine::Transform& transform = object.transform;
  const engine::Vec3 vector(value);
  const engine::Vec2 flat(value);
  const engine::Color color = AsColor(value);
  // Logs both paths and gives null, on which Begin stops without a tween.
  const auto missing = [&](const char* what) -> Tween* {
    engine::DebugLog::Error("TweenPlayer on '" + Object().Path() + "': '" + object.Path() + "' has no " + what);
    return nullptr;
  };
  switch (kind) {
    case PlayerKind::LocalMove: return &tween::MoveLocal(transform, vector, seconds);
    case PlayerKind::Move: return &tween::Move(transform, vector, seconds);
    case PlayerKind::LocalTurn: return &tween::TurnLocal(transform, vector, seconds);
    case PlayerKind::Turn: return &tween::Turn(transform, vector, seconds);
    case PlayerKind::Scale: return &tween::Scale(transform, vector, seconds);
    case PlayerKind::AnchoredMove:
      if (auto* box = object.GetComponent<engine::RectBox>()) return &tween::MoveAnchored(*box, flat, seconds);
      return missing("RectBox");
    case PlayerKind::Resize:
      if (auto* box = object.GetComponent<engine::RectBox>()) return &tween::Resize(*box, flat, seconds);
      return missing("RectBox");
    case PlayerKind::Fade:
      // The first component found wins, so an object with both a group and a graphic fades as a
      // group. Only x is used, as the opacity.
      if (auto* group = object.GetComponent<engine::UiGroup>()) return &tween::Fade(*group, value.x, seconds);
      if (auto* graphic = object.GetComponent<engine::UiGraphic>()) return &tween::Fade(*graphic, value.x, seconds);
      if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) return &tween::Fade(*sprite, value.x, seconds);
      return missing("group, image, label or sprite to fade");
    case PlayerKind::Tint:
      if (auto* graphic = object.GetComponent<engine::UiGraphic>()) return &tween::Tint(*graphic, color, seconds);
      if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) return &tween::Tint(*sprite, color, seconds);
      return missing("image, label or sprite to tint");
  }
  return nullptr;
}

}  // namespace tween
