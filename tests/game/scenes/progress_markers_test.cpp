/*
 * Reads the progress rows on the title and in the activity strip as a player would, and compares
 * them with stored or played progress. Marks turns a row's children into a list of Mark values,
 * checking on the way that the pictures exist and the slots do not overlap. The tests boot the
 * main scene, bring it to a known point and compare that list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui_image.h"
#include "engine/ui_rect.h"
#include "game/core/UIManager.h"
#include "tests/support/main_scene_game.h"

namespace {

using engine::SceneObject;
using testing_support::MainSceneGame;
using testing_support::TestActivity;

enum class Mark { Empty, Current, Done };

// A null part, an inactive parent, a missing Image or an Image without a sprite all count as not
// drawn.
bool Drawn(const SceneObject* part) {
  const auto* image = part ? part->GetComponent<engine::Image>() : nullptr;
  return part && part->ActiveInHierarchy() && image && image->sprite;
}

// What a player sees on each slot of a row, left to right; every slot and every mark on
// show must be a drawn picture, not a flat square of colour.
std::vector<Mark> Marks(const SceneObject& row, const char* tick) {
  std::vector<std::pair<float, Mark>> seen;
  for (int i = 0; i < row.ChildCount(); ++i) {
    const SceneObject& slot = *row.Child(i);
    EXPECT_TRUE(Drawn(&slot)) << slot.Path();
    const SceneObject* done = slot.FindChild(tick);
    const SceneObject* current = slot.FindChild("Current");
    Mark mark = Mark::Empty;
    // The tick is looked at first because it may sit inside Current, as with the path
    // "Current/Done": it then shows only while Current is active too, and the other order would
    // report a ticked slot as Current.
    if (done && done->ActiveInHierarchy()) mark = Mark::Done;
    else if (current && current->ActiveInHierarchy()) mark = Mark::Current;
    if (mark == Mark::Done) {
      EXPECT_TRUE(Drawn(done)) << slot.Path();
    } else if (mark == Mark::Current) {
      EXPECT_TRUE(Drawn(current)) << slot.Path();
    }
    seen.emplace_back(slot.GetComponent<engine::RectBox>()->AnchoredPosition().x, mark);
  }
  std::vector<Mark> marks;
  for (size_t i = 0; i < seen.size(); ++i) {
    // The gap is signed, so this also fails when the children do not run left to right.
    if (i > 0) {
      EXPECT_GE(seen[i].first - seen[i - 1].first, 84.0f) << "slots " << i - 1 << " and " << i << " overlap";
    }
    marks.push_back(seen[i].second);
  }
  return marks;
}

TEST(ProgressMarkersTest, TheTitleTicksTheLevelsPlayedAndMarksTheNextOne) {
  MainSceneGame play({{"TestActivity", "TestActivity", "TestActivity"}, {"TestActivity"}, {"TestActivity"}});
  play.game.Settings().SetInt("HomeButtonState", 1);
  play.game.Settings().SetInt("Level", 1);
  play.Boot();
  play.game.Frames(2);
  // Level 1 counts from zero: slot 0 is ticked, slot 1 is current, slot 2 is empty.
  EXPECT_EQ(Marks(*UIManager::instance->Levels, "Done"), (std::vector{Mark::Done, Mark::Current, Mark::Empty}));
}

TEST(ProgressMarkersTest, TheStripTicksEachActivityDoneAndMarksTheOneBeingPlayed) {
  MainSceneGame play({{"TestActivity", "TestActivity", "TestActivity"}});
  play.Boot();
  ASSERT_TRUE(play.game.Runner().RunUntil([] { return static_cast<bool>(TestActivity::instance); }, 5.0));
  play.game.Frames(2);
  const SceneObject& strip = *UIManager::instance->ActivityCount;
  EXPECT_EQ(Marks(strip, "Current/Done"), (std::vector{Mark::Current, Mark::Empty, Mark::Empty}));
  ASSERT_TRUE(play.Press("TestDoneButton"));
  ASSERT_TRUE(play.game.Runner().RunUntil([] { return UIManager::instance->currentactivity == 1; }, 5.0));
  play.game.Frames(2);
  EXPECT_EQ(Marks(strip, "Current/Done"), (std::vector{Mark::Done, Mark::Current, Mark::Empty}));
}

}  // namespace
