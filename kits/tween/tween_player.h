#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/messages.h"
#include "engine/ref.h"
#include "kits/tween/ease.h"
#include "kits/tween/motion.h"

namespace tween {

class Tween;

// What a tween player moves, and how it reads its `to` and `from` values.
enum class PlayerKind {
  LocalMove,     // local position: x, y, z
  Move,          // world position: x, y, z
  LocalTurn,     // local rotation, Euler degrees: x, y, z
  Turn,          // world rotation, Euler degrees: x, y, z
  Scale,         // local scale: x, y, z
  AnchoredMove,  // the RectBox's anchored position: x, y
  Resize,        // the RectBox's size delta: x, y
  Fade,          // alpha (x) of the UiGroup, else the image or label, else the sprite
  Tint,          // colour (x, y, z, w as r, g, b, a) of the image or label, else the sprite
};

// A tween set up in scene data, for panels that pop open and buttons that pulse. It plays
// when enabled (unless playOnEnable is off) and by name through its messages "Play",
// "Restart" and "Kill". Enabling it again replays the tween from its first start, and
// disabling it pauses the tween. Play on enable begins at the player's next step, so the
// fields may still be set after the player is added or enabled.
class TweenPlayer : public engine::Component {
 public:
  PlayerKind kind = PlayerKind::Scale;
  engine::Vec4 to{1.0f};
  // Written when play begins; without it the tween starts from what the target shows.
  std::optional<engine::Vec4> from;
  float duration = 1.0f;
  Ease ease = kDefaultEase;
  int flashes = kDefaultFlashes;
  float delay = 0.0f;
  int loops = 1;
  LoopStyle loopStyle = LoopStyle::Restart;
  bool relative = false;
  bool realTime = false;
  bool playOnEnable = true;
  // Empty: the player's own object.
  engine::Ref<engine::SceneObject> target;

  // Goes on with a paused tween, replays a finished one, or starts one.
  void Play();
  // Plays from the beginning, whatever the tween is doing.
  void Restart();
  void Kill();
  bool IsPlaying() const;

  const engine::MessageTable& Messages() const override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void Step() override;

 private:
  void Begin();
  // A tween of this player's kind on its target; null, with an error line, when the
  // target lacks what the kind moves.
  Tween* Make(const engine::Vec4& value, float seconds);

  engine::Ref<Motion> tween_;
  bool playPending_ = false;
};

}  // namespace tween
