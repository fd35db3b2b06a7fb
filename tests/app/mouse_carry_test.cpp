/*
 * Boots the main scene up to the first eye painting and then scribbles on the eye, once through
 * MouseTouch and once as a plain finger. The count of what is still to be painted tells the two
 * apart: a mouse brings the brush under the pointer, while a finger moves it by its own motion and
 * leaves the eye untouched. Both tests share one fixture, so they differ only in how the press
 * arrives.
 */
#include <gtest/gtest.h>

#include "app/autoplay/scripted_finger.h"
#include "app/window/mouse_touch.h"
#include "engine/camera.h"
#include "game/activities/makeover/EyePaintingLayer1.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/EyePaintingTemplates.h"
#include "kits/paint/change_counter.h"
#include "tests/support/main_scene_game.h"

namespace {

using engine::Vec2;
using testing_support::MainSceneGame;

bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveInHierarchy(); }
// The count falls as paint lands, so a smaller number means progress.
int StillToPaint() { return GameController::instance->FACE->GetComponent<paint::ChangeCounter>()->Count(); }

// The first eye painting of a level, its pattern picked, waiting for the brush.
struct PaintingReady {
  // finger and mouse are built from the world inside play, so play has to stay declared before
  // them.
  MainSceneGame play{{{"EyePaintingLayer1"}}};
  ScriptedFinger finger{play.game.World(), play.game.Runner()};
  MouseTouch mouse{&play.game.World().Script()};

  PaintingReady() {
    RegisterEyePaintingTemplates(play.game.World());
    play.Boot();
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(finger.WaitFor([] { return UIManager::instance && Shown(UIManager::instance->PaintLayer1Panel); }, 5.0));
    EXPECT_TRUE(play.Press("PaintLayer1PanelPattern1"));
    play.game.Frames(2);
    // The mouse takes over input only after the pattern is picked. The world is handed the address
    // of a member, so this object must stay where it is while frames run.
    play.game.World().SetInputSource(&mouse);
  }

  // The left eye, where the player looks to paint.
  Vec2 Eye() {
    const auto& camera = *GameController::instance->maincamera->GetComponent<engine::Camera>();
    // The offset is in world units from the position of FACE; the camera turns the sum into the
    // screen point to press.
    const engine::Vec3 eye = GameController::instance->FACE->transform.Position() + engine::Vec3(0.68f, 0.24f, 0.0f);
    const engine::Vec3 screen = camera.WorldToScreenPoint(eye);
    return {screen.x, screen.y};
  }

  // Little circles round the point, as a player colours in one spot.
  template <class Press, class Move, class Release>
  void Scribble(Vec2 at, Press press, Move move, Release release) {
    press(at);
    play.game.Frames(1);
    for (int i = 0; i < 40; ++i) {
      // The circle has a radius of 12 and advances 0.6 radians a step, so 40 steps make nearly
      // four turns. Each move gets a frame of its own, so the game sees the path and not just its
      // end.
      move(at + Vec2(12.0f * std::cos(i * 0.6f), 12.0f * std::sin(i * 0.6f)));
      play.game.Frames(1);
    }
    release(at);
    play.game.Frames(2);
  }
};

TEST(MouseCarryTest, AMousePressOnTheEyeBringsTheBrushThereAndPaints) {
  PaintingReady level;
  const int before = StillToPaint();
  const Vec2 eye = level.Eye();
  level.Scribble(eye, [&](Vec2 p) { level.mouse.Press(p); }, [&](Vec2 p) { level.mouse.MoveTo(p); },
                 [&](Vec2 p) { level.mouse.Release(p); });
  EXPECT_LT(StillToPaint(), before) << "the spot under the pointer is painted";
}

TEST(MouseCarryTest, AFingerOnTheEyeKeepsTheBrushAtItsDistanceAsOnAPhone) {
  PaintingReady level;
  const int before = StillToPaint();
  const Vec2 eye = level.Eye();
  // These events go straight into the script that the mouse also feeds, bypassing MouseTouch.
  auto& script = level.play.game.World().Script();
  level.Scribble(eye, [&](Vec2 p) { script.Down(0, p); }, [&](Vec2 p) { script.Move(0, p); },
                 [&](Vec2 p) { script.Up(0, p); });
  EXPECT_EQ(StillToPaint(), before) << "the brush moved by the finger's motion, away from the eye";
}

}  // namespace
