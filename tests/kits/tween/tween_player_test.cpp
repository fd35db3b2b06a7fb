/*
 * Runs TweenPlayer components frame by frame in a test world and compares the state of the moved
 * object with hand-worked values. A player is attached, its fields are filled in straight
 * afterwards, and the frames that follow start its tween, unless `playOnEnable` is off and it
 * waits for a message. Expected numbers rest on the fixed 1/60 s frame: checks inside a duration
 * depend on the curve, and checks past its end on the target value alone.
 */
#include "kits/tween/tween_player.h"

#include <functional>
#include <optional>

#include "engine/sprite_renderer.h"
#include "engine/ui_group.h"
#include "engine/ui_image.h"
#include "engine/ui_rect.h"
#include "engine/ui_text.h"
#include "tests/support/expected_errors.h"
#include "tests/kits/tween/tween_fixture.h"

namespace {

using tween::Ease;
using tween::PlayerKind;
using tween::TweenPlayer;
using tween_testing::TweenTest;

// Holds the player on an object apart from the fixture's cat, so a test can tell the object that
// carries a player from the one it moves.
class TweenPlayerTest : public TweenTest {
 protected:
  engine::SceneObject& panel = play.World().CreateObject("SettingPanel");

  // A player added the way scene data adds one: fields set right after it is attached.
  TweenPlayer& AddPlayer(engine::SceneObject& object, PlayerKind kind, engine::Vec4 to, float duration) {
    // The component is attached before its fields are filled, so the player must not read them
    // until a frame runs. Tests rely on the same gap when they set more fields, such as `delay`,
    // through the returned reference.
    TweenPlayer& player = object.AddComponent<TweenPlayer>();
    player.kind = kind;
    player.to = to;
    player.duration = duration;
    return player;
  }
  float PanelScale() const { return panel.transform.LocalScale().x; }
};

// One frame is 1/18 of the 0.3 s run, so the scale is still well under half. The 21 frames make
// 0.35 s, past the end, where the overshooting curve must have settled on exactly 1.
TEST_F(TweenPlayerTest, APlayerPlaysWhenEnabledAndReplaysFromItsStartWhenEnabledAgain) {
  TweenPlayer& open = AddPlayer(panel, PlayerKind::Scale, engine::Vec4(1.0f), 0.3f);
  open.from = engine::Vec4(0.0f);
  open.ease = Ease::OutBack;
  play.Frames(1);
  EXPECT_LT(PanelScale(), 0.5f);
  EXPECT_TRUE(open.IsPlaying());
  play.Frames(20);
  EXPECT_EQ(PanelScale(), 1.0f);

  open.SetEnabled(false);
  // A value that is neither `from` nor `to` shows two things: a disabled player writes nothing,
  // and enabling it starts again from `from`, since a run starting at 0.7 would not be below 0.5
  // one frame later.
  panel.transform.SetLocalScale(engine::Vec3(0.7f));
  play.Frames(5);
  EXPECT_EQ(PanelScale(), 0.7f);
  open.SetEnabled(true);
  play.Frames(1);
  EXPECT_LT(PanelScale(), 0.5f);
  play.Frames(20);
  EXPECT_EQ(PanelScale(), 1.0f);
}

TEST_F(TweenPlayerTest, DisablingAPlayerPausesItsTween) {
  // No `from` is given, so the run starts at the panel's own x of 0, and 30 linear frames of a 1 s
  // run to 10 give 5.
  AddPlayer(panel, PlayerKind::LocalMove, {10, 0, 0, 0}, 1.0f).ease = Ease::Linear;
  play.Frames(30);
  TweenPlayer& player = *panel.GetComponent<TweenPlayer>();
  player.SetEnabled(false);
  const float x = panel.transform.LocalPosition().x;
  EXPECT_NEAR(x, 5.0f, 1e-3f);
  play.Frames(30);
  EXPECT_EQ(panel.transform.LocalPosition().x, x);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(TweenPlayerTest, MessagesByNamePlayRestartAndKill) {
  // The coin counter's pulse: out and back ten times after a wait.
  TweenPlayer& pulse = AddPlayer(panel, PlayerKind::Scale, engine::Vec4(1.1f), 0.1f);
  // Has to be set before the first frame, or the player would start by itself and the messages
  // would prove nothing.
  pulse.playOnEnable = false;
  pulse.ease = Ease::InOutSine;
  pulse.loops = 10;
  pulse.loopStyle = tween::LoopStyle::BackAndForth;
  pulse.delay = 1.2f;
  play.Frames(10);
  EXPECT_FALSE(pulse.IsPlaying());

  panel.Send("Play");
  // 1.25 s is the 1.2 s wait plus half of the first 0.1 s loop, so the scale is on its way out
  // from 1 to 1.1 when Kill freezes it.
  play.Seconds(1.25);
  EXPECT_GT(PanelScale(), 1.0f);
  panel.Send("Kill");
  const float killedAt = PanelScale();
  play.Frames(10);
  EXPECT_EQ(PanelScale(), killedAt);

  panel.Send("Restart");
  // Covers the wait, ten loops of 0.1 s and a small margin. The run after a kill starts from the
  // scale left behind, so an even number of loops ends at `killedAt` and not at 1.
  play.Seconds(1.2 + 0.1 * 10 + 0.05);
  EXPECT_NEAR(PanelScale(), killedAt, 1e-5f) << "ten loops there and back end where they began";
  EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 0u);
}

TEST_F(TweenPlayerTest, EachKindReachesItsTargetOnWhatItMoves) {
  struct KindCase {
    const char* name;
    PlayerKind kind;
    engine::Vec4 to;
    std::function<void(engine::SceneObject&)> setUp;
    std::function<engine::Vec4(engine::SceneObject&)> read;
    // Needed when `read` reports more than the tweened value, so that `to` alone can't describe
    // the result.
    std::optional<engine::Vec4> expected = {};  // `to` when not stated
  };
  const auto box = [](engine::SceneObject& o) -> engine::RectBox& { return *o.GetComponent<engine::RectBox>(); };
  const auto colorOf = [](engine::Color c) { return engine::Vec4(c.r, c.g, c.b, c.a); };
  const KindCase cases[] = {
      {"local move", PlayerKind::LocalMove, {1, 2, 3, 0}, nullptr,
       [](engine::SceneObject& o) { return engine::Vec4(o.transform.LocalPosition(), 0); }},
      {"world move", PlayerKind::Move, {4, 5, 6, 0},
       [this](engine::SceneObject& o) {
         // The offset parent makes local and world positions differ: writing (4, 5, 6) as a local
         // position would read back as (5, 6, 7) in the world.
         o.SetParent(&cat, false);
         cat.transform.SetLocalPosition({1, 1, 1});
       },
       [](engine::SceneObject& o) { return engine::Vec4(o.transform.Position(), 0); }},
      {"local turn", PlayerKind::LocalTurn, {0, 0, 90, 0}, nullptr,
       [](engine::SceneObject& o) { return engine::Vec4(o.transform.LocalEulerAngles(), 0); }},
      {"scale", PlayerKind::Scale, {2, 2, 2, 0}, nullptr,
       [](engine::SceneObject& o) { return engine::Vec4(o.transform.LocalScale(), 0); }},
      {"anchored move", PlayerKind::AnchoredMove, {450, 1730, 0, 0},
       [](engine::SceneObject& o) { o.AddComponent<engine::RectBox>(); },
       [box](engine::SceneObject& o) { return engine::Vec4(box(o).AnchoredPosition(), 0, 0); }},
      {"resize", PlayerKind::Resize, {300, 40, 0, 0}, [](engine::SceneObject& o) { o.AddComponent<engine::RectBox>(); },
       [box](engine::SceneObject& o) { return engine::Vec4(box(o).SizeDelta(), 0, 0); }},
      {"group fade", PlayerKind::Fade, {0.25f, 0, 0, 0},
       [](engine::SceneObject& o) {
         o.AddComponent<engine::UiGroup>();
         o.AddComponent<engine::Image>();
       },
       [](engine::SceneObject& o) {
         // Packs both alphas into one vector, x for the group and w for the image, so a single
         // comparison shows which of the two was faded.
         const float groupAlpha = o.GetComponent<engine::UiGroup>()->Alpha();
         return engine::Vec4(groupAlpha, 0, 0, o.GetComponent<engine::Image>()->color.a);
       },
       engine::Vec4(0.25f, 0, 0, 1)},  // the group fades; its image keeps its own alpha
      {"image fade", PlayerKind::Fade, {0.25f, 0, 0, 0},
       [](engine::SceneObject& o) { o.AddComponent<engine::Image>(); },
       [](engine::SceneObject& o) { return engine::Vec4(o.GetComponent<engine::Image>()->color.a, 0, 0, 0); }},
      {"sprite fade", PlayerKind::Fade, {0.25f, 0, 0, 0},
       [](engine::SceneObject& o) { o.AddComponent<engine::SpriteRenderer>(); },
       [](engine::SceneObject& o) {
         return engine::Vec4(o.GetComponent<engine::SpriteRenderer>()->GetColor().a, 0, 0, 0);
       }},
      {"label tint", PlayerKind::Tint, {1, 0, 0, 0.5f},
       [](engine::SceneObject& o) { o.AddComponent<engine::TextLabel>(); },
       [colorOf](engine::SceneObject& o) { return colorOf(o.GetComponent<engine::TextLabel>()->color); }},
      {"sprite tint", PlayerKind::Tint, {0, 1, 0, 1},
       [](engine::SceneObject& o) { o.AddComponent<engine::SpriteRenderer>(); },
       [colorOf](engine::SceneObject& o) { return colorOf(o.GetComponent<engine::SpriteRenderer>()->GetColor()); }},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& object = play.World().CreateObject(c.name);
    // Parts such as a RectBox must be there before the player runs, because a player that finds
    // nothing to move logs an error, which the count after the loop would catch.
    if (c.setUp) c.setUp(object);
    AddPlayer(object, c.kind, c.to, 0.5f);
    // 40 frames are about 0.67 s, past the 0.5 s duration, so the curve has no say in the result.
    play.Frames(40);
    const engine::Vec4 expected = c.expected.value_or(c.to);
    const engine::Vec4 got = c.read(object);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expected[i], 1e-3f) << "component " << i;
  }
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(TweenPlayerTest, APlayerMovesItsTargetAndStopsQuietlyWhenTheTargetIsGone) {
  TweenPlayer& mover = AddPlayer(panel, PlayerKind::LocalMove, {0, 3, 0, 0}, 0.2f);
  mover.target = &cat;
  play.Frames(15);
  EXPECT_EQ(cat.transform.LocalPosition().y, 3.0f);
  EXPECT_EQ(panel.transform.LocalPosition().y, 0.0f);

  play.World().Destroy(cat);
  play.Frames(1);
  // Both calls reach a player whose target no longer exists; they must neither log an error nor
  // leave it playing.
  mover.Restart();
  mover.Play();
  play.Frames(15);
  EXPECT_FALSE(mover.IsPlaying());
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(TweenPlayerTest, APlayerSaysWhatItsObjectLacks) {
  // The line names the object holding the player first and the object lacking the part second.
  // They are the same here because no `target` is set.
  testing_support::ExpectErrorLines({"TweenPlayer on 'Bare': 'Bare' has no RectBox"});
  engine::SceneObject& bare = play.World().CreateObject("Bare");
  AddPlayer(bare, PlayerKind::Resize, {1, 1, 0, 0}, 0.2f);
  play.Frames(2);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "'Bare' has no RectBox"));
}

}  // namespace
