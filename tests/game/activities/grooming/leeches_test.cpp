/*
 * Plays the whole leech removal in the booted main scene with a scripted finger, from the
 * activity's arrival to its complete button. Each test builds a LeechVisit, which registers the
 * template, boots the game and waits for the controller, then lays the glass on a leech and
 * carries the plucker's jaws over it to the tray. The glass sets canPick on the leech it covers,
 * and the plucker takes a leech only while that is set. Scene objects are looked up afresh through
 * the controller's static instance, so the helpers work only once the constructor has finished.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/scripted_finger.h"
#include "engine/audio.h"
#include "engine/sprite_renderer.h"
#include "game/activities/grooming/CloseUpGestures.h"
#include "game/activities/grooming/LeechesActivtyController.h"
#include "game/activities/grooming/LeechesCollisionDetection.h"
#include "game/activities/grooming/MagnifierGlassController.h"
#include "game/activities/grooming/PluckerController.h"
#include "game/activities/grooming/PluckerDetection.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/LeechesTemplate.h"
#include "tests/support/main_scene_game.h"

namespace {

using closeup_gestures::HoldOver;
using engine::SceneObject;
using engine::Vec3;
using testing_support::MainSceneGame;
using namespace leech_phases;

// An unset reference counts as not shown, and so does an active object under an inactive parent.
bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// The leech removal as the first activity of a level, with a cat of the given skin tone.
class LeechVisit {
 public:
  explicit LeechVisit(int tone = 0)
      : play({{"LeechesActivtyController", "TestActivity"}}), finger(play.game.World(), play.game.Runner()) {
    // The template has to be known before the boot, because the level plan names this activity as
    // its first.
    RegisterLeechesTemplate(play.game.World());
    play.Boot();
    // GameController exists only after the boot, and the tone must be in place before the activity
    // arrives and picks its sprites, so the assignment sits between the two.
    GameController::instance->skinToneIndex = tone;
    EXPECT_TRUE(play.game.Runner().RunUntil([] { return static_cast<bool>(LeechesActivtyController::instance); }, 3.0));
    play.game.Frames(1);
  }

  // The finger is built from this game's world and runner, so the game must be declared first.
  MainSceneGame play;
  ScriptedFinger finger;

  LeechesActivtyController& Leeches() { return *LeechesActivtyController::instance; }
  // The index counts the leeches still on the cat. A taken leech moves under the tray, and those
  // after it shift down by one.
  SceneObject& Leech(int i) { return *Leeches().leeches->Child(i); }
  SceneObject& Jaws() { return *Leeches().plucker->FindChild("Jaws"); }
  PluckerDetection& Plucking() { return *Jaws().GetComponent<PluckerDetection>(); }
  Vec3 TrayAt() { return Leeches().canvas->FindChild("Tray")->transform.Position(); }
  void Glass(const std::vector<Vec3>& points) { HoldOver(finger, *Leeches().magnifier, *Leeches().magnifier, points); }
  // The finger holds the plucker, but it is the jaws that are brought to the points; the glass is
  // its own working end.
  void Pluck(const std::vector<Vec3>& points) { HoldOver(finger, *Leeches().plucker, Jaws(), points); }
  size_t Slurps() { return play.game.World().Module<engine::AudioMixer>().Plays().Count(SoundManager::instance->lechiSound->name); }
};

TEST(LeechesTest, ALeechIsTakenOnlyWhileTheGlassLiesOverIt) {
  LeechVisit visit;
  SceneObject& first = visit.Leech(0);
  SceneObject& second = visit.Leech(1);

  // Without the glass the plucker takes nothing.
  visit.Pluck({first.transform.Position()});
  EXPECT_FALSE(visit.Plucking().activeLeech);

  // The glass stays where it is let go, over the leech, which the plucker then takes.
  visit.Glass({second.transform.Position()});
  visit.play.game.Frames(2);
  EXPECT_TRUE(second.GetComponent<LeechesCollisionDetection>()->canPick);
  EXPECT_FALSE(first.GetComponent<LeechesCollisionDetection>()->canPick);
  EXPECT_FALSE(Shown(visit.Leeches().magnifier->GetComponent<MagnifierGlassController>()->indication));
  EXPECT_TRUE(Shown(visit.Plucking().indication)) << "the hint has moved on to the plucker";
  const size_t slurps = visit.Slurps();
  // The jaws meet the uncovered leech first. If it were taken, it would end up in the tray and the
  // parent checks below would fail.
  visit.Pluck({first.transform.Position(), second.transform.Position(), visit.TrayAt()});
  EXPECT_EQ(second.Parent(), visit.Leeches().canvas->FindChild("Tray"));
  EXPECT_EQ(first.Parent(), visit.Leeches().leeches.Get());
  EXPECT_EQ(visit.Slurps(), slurps + 1);
  EXPECT_EQ(visit.Leeches().leechesCount, 3);

  // A leech the glass has left is not taken.
  SceneObject& third = visit.Leech(1);
  // The glass first covers the leech and then goes 8 units below it, so canPick has to be
  // withdrawn, not merely never set.
  visit.Glass({third.transform.Position(), third.transform.Position() + Vec3(0.0f, -8.0f, 0.0f)});
  visit.play.game.Frames(2);
  EXPECT_FALSE(third.GetComponent<LeechesCollisionDetection>()->canPick);
  visit.Pluck({third.transform.Position()});
  EXPECT_FALSE(visit.Plucking().activeLeech);
}

TEST(LeechesTest, WhileOneToolIsHeldTheOtherStaysPut) {
  LeechVisit visit;
  auto& glass = *visit.Leeches().magnifier->GetComponent<MagnifierGlassController>();
  auto& plucker = *visit.Leeches().plucker->GetComponent<PluckerController>();
  const engine::Camera& view = closeup_gestures::ActivityView();
  // The finger works in screen coordinates, so the tool's world position goes through the activity
  // camera first.
  visit.finger.Down(engine::Vec2(view.WorldToScreenPoint(visit.Leeches().magnifier->transform.Position())));
  visit.play.game.Frames(2);
  EXPECT_TRUE(glass.currentMoveAbleObject);
  EXPECT_FALSE(plucker.CanMove);
  visit.finger.Up();
  visit.play.game.Frames(1);
  EXPECT_TRUE(plucker.CanMove);

  visit.finger.Down(engine::Vec2(view.WorldToScreenPoint(visit.Leeches().plucker->transform.Position())));
  visit.play.game.Frames(2);
  EXPECT_TRUE(plucker.currentMoveAbleObject);
  EXPECT_FALSE(glass.CanMove);
  visit.finger.Up();
  visit.play.game.Frames(1);
  EXPECT_TRUE(glass.CanMove);
}

TEST(LeechesTest, TheSkinToneShownFromTheSixthOnIsTheSecond) {
  struct Case {
    int index;
    size_t shown;
  };
  // Indices 0 and 3 select their own sprite, while 6 and 9 both fall back to entry 1. Every case
  // needs a new visit, as the tone is set while the activity is being started.
  for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{6, 1}, Case{9, 1}}) {
    LeechVisit visit(c.index);
    LeechesActivtyController& leeches = visit.Leeches();
    EXPECT_EQ(leeches.cat->GetSprite(), leeches.skinTone.at(c.shown)) << "tone " << c.index;
    EXPECT_EQ(leeches.catFur->GetSprite(), leeches.furSkinTone.at(c.shown)) << "tone " << c.index;
  }
}

TEST(LeechesTest, WithNoLeechLeftTheSalonCameraIsBackAndTheButtonEndsIt) {
  LeechVisit visit;
  EXPECT_TRUE(Shown(GameController::instance->MainCamera2DActivity));
  EXPECT_FALSE(Shown(GameController::instance->MainCamera3D));
  // The list shrinks with each leech taken, so the next one is again child 0 and the loop ends
  // when the holder is empty. The position is copied first, because the plucker carries the leech
  // away from it.
  while (visit.Leeches().leeches->ChildCount() > 0) {
    const Vec3 leech = visit.Leech(0).transform.Position();
    visit.Glass({leech});
    visit.Pluck({leech, visit.TrayAt()});
  }
  visit.play.game.Frames(2);
  // Two frames after the last leech are enough for the button and the camera switch.
  EXPECT_TRUE(Shown(UIManager::instance->StencilActivityComplete)) << "no wait in this activity";
  EXPECT_TRUE(Shown(GameController::instance->MainCamera3D));
  EXPECT_FALSE(Shown(GameController::instance->MainCamera2DActivity));
  ASSERT_TRUE(visit.play.Press("StencilActivityComplete"));
  EXPECT_EQ(visit.play.CountEvent("D_0_A_0_Completed"), 1);
}

}  // namespace
