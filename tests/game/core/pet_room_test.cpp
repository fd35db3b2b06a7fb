/*
 * Opens the pet room, presses its buttons and checks that what is shown, marked, stored and played
 * agrees. The five slots are described once in kSlots through pointers to the room's own fields,
 * so the same helpers serve slots of objects and slots of textures. Open builds the sound services
 * when there are none and loads the scene; Reopen drops them and restarts on the same settings,
 * which is how the tests prove that a choice or purchase lasts. Room::instance and its buttons
 * belong to the loaded scene and must be fetched again after a reopening.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/debug_log.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "game/core/EnvronmentUpgradeController.h"
#include "game/core/PropInfoHandler.h"
#include "game/core/UIManagerVirtualPet.h"
#include "game/scenes/VirtualPetScene.h"
#include "kits/haptics/haptics.h"
#include "tests/game/core/sound_rig.h"
#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"
#include "tests/support/ui_driver.h"

namespace {

using engine::DebugLog;
using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using testing_support::ExpectErrorLines;
using testing_support::PressButton;
using testing_support::TestWorld;
using Room = EnvronmentUpgradeController;

bool Shown(const Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }
// The mark is the button's first child. ActiveSelf ignores the parents, so marks can be checked
// while the panel around them is closed.
bool Marked(const Ref<SceneObject>& button) { return button && button->Child(0)->ActiveSelf(); }

// One decor slot as the tests see it: its category button, its fields and its key.
struct Slot {
  const char* category;
  const char* key;
  // Pointers to members name a field without tying the table to one room; they are applied to the
  // current room at each use and so stay valid after a reopening. A slot sets either items, or
  // textures together with material.
  Room::Objects Room::*buttons;
  Ref<SceneObject> Room::*current;
  Room::Objects Room::*items;  // null for the texture slots
  Room::Textures Room::*textures;
  std::shared_ptr<engine::Material> Room::*material;
};
// The order matters: entry i belongs to selection panel i and camera view i, and tests pick slots
// by number, such as 2 for the window and 3 for the wall.
const Slot kSlots[] = {
    {"RightDecorCategory", "activeRightDecorIndex", &Room::rightDecorSelectionButtons, &Room::currentSelectedRightDecor,
     &Room::rightDecor, nullptr, nullptr},
    {"LeftDecorCategory", "activeLeftDecorIndex", &Room::leftDecorSelectionButtons, &Room::currentSelectedLeftDecor,
     &Room::leftDecor, nullptr, nullptr},
    // The window and the floor keep their buttons in each other's field.
    {"WindowCategory", "activeWindowIndex", &Room::windowsSelectionButtons, &Room::currentSelectedFloor, &Room::windows,
     nullptr, nullptr},
    {"WallCategory", "activeWallIndex", &Room::wallsSelectionButtons, &Room::currentSelectedWall, nullptr, &Room::walls,
     &Room::wallMaterial},
    {"FloorCategory", "activeFloorIndex", &Room::floorsSelectionButtons, &Room::currentSelectedWindow, nullptr,
     &Room::floors, &Room::floorMaterial},
};

// One camera view for each slot, in the order of kSlots: the local position, then the Euler angles
// in degrees.
constexpr Vec3 kViews[][2] = {
    {{15.19f, 0.1f, -8.19f}, {15.108f, 180, 0}}, {{-16.9f, 2.1f, -1.3f}, {15.108f, 180, 0}},
    {{-1, 4.02f, -1.3f}, {0, 180, 0}},          {{-1, 14.6f, 48}, {0, 180, 0}},
    {{-1, 70.4f, 21.8f}, {90, 180, 0}},
};
// The view that closing the selection returns to, laid out like the entries above.
constexpr Vec3 kRoomView[2] = {{0.23f, -5.73f, 11.08f}, {16.831f, 180, 0}};

// The room as a player opens it, with the salon's sound and haptics services alive.
class PetRoomTest : public testing::Test {
 protected:
  // Both logs are shared by the whole process, so entries of an earlier test would otherwise be
  // counted here.
  void SetUp() override {
    DebugLog::Clear();
    haptics::PulseLog::Clear();
  }

  void Open() {
    // Built after the test has had its chance to store settings, since the sound switch is read in
    // this block.
    if (!rig_) {
      rig_ = std::make_unique<sound_rig::SoundRig>(game.World());
      rig_->sound.SelectionSound = engine::AudioClip::Make("SelectionSound", 0.4f);
      rig_->sound.UnlockSound = engine::AudioClip::Make("UnlockSound", 0.4f);
      RegisterVirtualPetScene(game.World(), 5);
      // The sound switch as the settings panels apply it.
      if (game.Settings().GetInt("Sound") == 1) rig_->sound.StopEfxWithVolume();
    }
    game.World().Scenes().Load("VIrtual Pet");
    game.Seconds(1.1);  // the entry overlay goes
    ASSERT_TRUE(Room::instance);
    ASSERT_FALSE(Shown(UIManagerVirtualPet::instance->InGameLoading));
  }

  // Quits and starts again on the same saved data.
  void Reopen() {
    // The rig was built on the old world, so it has to go before the restart. Open then builds a
    // new one.
    rig_.reset();
    game.Restart();
    Open();
  }

  Room& room() { return *Room::instance; }
  Ref<SceneObject> Button(const Slot& slot, int i) { return (room().*slot.buttons)[static_cast<size_t>(i)]; }
  size_t Plays(const char* clip) { return rig_->Plays(clip); }

  // What the slot shows: its shown object's index among its items, or its texture's.
  int ShownIndex(const Slot& slot) {
    // Stays -1 when nothing matches, which fails the comparison with a real index. Object slots
    // are also checked for two items shown at once.
    int shown = -1;
    if (slot.items) {
      for (size_t i = 0; i < (room().*slot.items).size(); ++i)
        if (Shown((room().*slot.items)[i])) {
          EXPECT_EQ(shown, -1) << slot.key << ": one item at a time";
          shown = static_cast<int>(i);
        }
    } else {
      const auto texture = (room().*slot.material)->MainTexture();
      for (size_t i = 0; i < (room().*slot.textures).size(); ++i)
        if ((room().*slot.textures)[i] == texture) shown = static_cast<int>(i);
    }
    return shown;
  }

  // Checks that four records of one choice agree: the visible item, the remembered button, the
  // mark on each button and the stored index. A mark left on the old button fails here.
  void ExpectShowing(const Slot& slot, int index) {
    EXPECT_EQ(ShownIndex(slot), index) << slot.key;
    EXPECT_EQ(room().*slot.current, Button(slot, index)) << slot.key;
    for (size_t i = 0; i < (room().*slot.buttons).size(); ++i)
      EXPECT_EQ(Marked((room().*slot.buttons)[i]), static_cast<int>(i) == index) << slot.key << " button " << i;
    EXPECT_EQ(game.Settings().GetInt(slot.key), index) << slot.key;
  }

  // The argument includes inactive children, so a lock is still found after its purchase has
  // hidden it. The result is dereferenced unchecked: ask only for items that have a lock, which
  // item 0 does not.
  PropInfoHandler& LockOf(const Slot& slot, int i) {
    return *Button(slot, i)->GetComponentInChildren<PropInfoHandler>(true);
  }

  // Declared before rig_ and therefore destroyed after it, so the rig does not outlive the world
  // it was built on.
  TestWorld game;
  std::unique_ptr<sound_rig::SoundRig> rig_;
};

TEST_F(PetRoomTest, AFreshRoomShowsTheFirstItemOfEverySlotMarkedAndNoPanel) {
  Open();
  // Nothing is stored in a new game and a missing index reads as 0, so the first item is expected.
  for (const Slot& slot : kSlots) ExpectShowing(slot, 0);
  for (const Ref<SceneObject>& panel : room().selectionPanels) EXPECT_FALSE(Shown(panel));
  EXPECT_EQ(UIManagerVirtualPet::instance->coinsText->text, "0");
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 0u);
}

TEST_F(PetRoomTest, EachChoiceIsShownMarkedStoredAndRestoredOnReopening) {
  Open();
  for (const Slot& slot : kSlots) {
    ASSERT_TRUE(PressButton(game, slot.category)) << slot.category;
    game.Seconds(1.1);
    // Item 1 can be chosen without any coins, so no purchase is needed here.
    ASSERT_TRUE(PressButton(game, Button(slot, 1)->Name())) << slot.key;
    game.Frames(1);
    ExpectShowing(slot, 1);
  }
  // One reopening after all five choices also shows that no slot has written over another's key.
  Reopen();
  for (const Slot& slot : kSlots) ExpectShowing(slot, 1);
}

TEST_F(PetRoomTest, TheRestorePlaysTheSelectionSoundOnceAndPulsesOncePerSlotWhenVibrationIsOn) {
  // Both switches are stored inverted: 0 is on and 1 is off. With sound off the play is still
  // recorded, at volume 0, so the play count is the same in each case.
  struct Case {
    int sound, vibration;
    float heardAt;
    size_t pulses;
  };
  for (const Case c : {Case{0, 0, 1.0f, 5}, Case{1, 1, 0.0f, 0}, Case{0, 1, 1.0f, 0}}) {
    SCOPED_TRACE("Sound " + std::to_string(c.sound) + ", vibration " + std::to_string(c.vibration));
    game.Settings().SetInt("Sound", c.sound);
    game.Settings().SetInt("vibration", c.vibration);
    haptics::PulseLog::Clear();
    Reopen();
    // Five slots are restored and each asks for the sound, yet only the first play is recorded.
    // The pulses are not held back in this way, hence five.
    EXPECT_EQ(Plays("SelectionSound"), 1u) << "later plays wait for the first to end";
    for (const engine::PlayRecord& play : rig_->mixer.Plays().Entries()) {
      if (play.clip == "SelectionSound") {
        EXPECT_FLOAT_EQ(play.volume, c.heardAt);
      }
    }
    EXPECT_EQ(haptics::PulseLog::Count(), c.pulses);
  }
}

TEST_F(PetRoomTest, ACategoryShowsItsPanelMarksItsButtonAndFramesItsSlot) {
  Open();
  SceneObject* previous = nullptr;
  for (int i = 0; i < Room::kSlots; ++i) {
    SCOPED_TRACE(kSlots[i].category);
    ASSERT_TRUE(PressButton(game, kSlots[i].category));
    game.Seconds(1.05);
    SceneObject& tab = *game.World().FindObject(kSlots[i].category);
    EXPECT_EQ(room().selectedSelectionButton.Get(), &tab);
    EXPECT_EQ(tab.GetComponent<engine::Image>()->sprite, room().categorySelectedSprite);
    // A tab's first child is its unselected look and the second its selected one; a selection
    // swaps them along with the sprite.
    EXPECT_FALSE(tab.Child(0)->ActiveSelf());
    EXPECT_TRUE(tab.Child(1)->ActiveSelf());
    if (previous) {
      EXPECT_EQ(previous->GetComponent<engine::Image>()->sprite, room().categoryUnselectedSprite);
      EXPECT_TRUE(previous->Child(0)->ActiveSelf());
      EXPECT_FALSE(previous->Child(1)->ActiveSelf());
    }
    previous = &tab;
    for (int p = 0; p < Room::kSlots; ++p) EXPECT_EQ(Shown(room().selectionPanels[p]), p == i);
    EXPECT_EQ(room().selectedPanel, room().selectionPanels[i]);
    const engine::Transform& camera = room().mainCamera->transform;
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(camera.LocalPosition()[axis], kViews[i][0][axis], 1e-3f);
    // Straight down, yaw and roll trade places; the view direction is what counts.
    if (i < 4)
      for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(camera.LocalEulerAngles()[axis], kViews[i][1][axis], 1e-2f);
    else
      EXPECT_NEAR(camera.Forward().y, -1.0f, 1e-3f);
  }
  // One click for each of the five category presses.
  EXPECT_EQ(Plays("btnsound"), 5u);
  ASSERT_TRUE(PressButton(game, "CloseButton"));
  game.Seconds(1.05);
  const engine::Transform& camera = room().mainCamera->transform;
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(camera.LocalPosition()[axis], kRoomView[0][axis], 1e-3f);
    EXPECT_NEAR(camera.LocalEulerAngles()[axis], kRoomView[1][axis], 1e-2f);
  }
  EXPECT_TRUE(Shown(room().selectionPanels[4])) << "closing leaves the panel open";
}

TEST_F(PetRoomTest, ACategoryOutsideThePanelsIsRefusedBeforeAnythingIsHidden) {
  ExpectErrorLines({"no category"});
  Open();
  // Opening a category first gives the refusal something to lose: panel 3, its tab and the camera
  // position must all survive.
  ASSERT_TRUE(PressButton(game, "WallCategory"));
  game.Seconds(1.05);
  const Vec3 before = room().mainCamera->transform.LocalPosition();
  // One below the range, one past its end, and a value far outside.
  for (int bad : {-1, Room::kSlots, 99}) {
    DebugLog::Clear();
    // Sent by name because no button carries such an index.
    room().Object().Send("PropsCategorySelect", bad);
    game.Seconds(1.05);
    EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "no category " + std::to_string(bad)));
    EXPECT_TRUE(Shown(room().selectionPanels[3])) << bad;
    EXPECT_EQ(room().selectedSelectionButton->Name(), "WallCategory") << bad;
    EXPECT_EQ(room().mainCamera->transform.LocalPosition(), before) << bad;
  }
}

TEST_F(PetRoomTest, LocksAreBoughtOnlyWithMoreCoinsThanThePrice) {
  const Slot& wall = kSlots[3];
  struct Case {
    int coins;
    bool bought;
  };
  Open();
  // Price and key are copied out because each Reopen below replaces the lock they come from.
  const int price = LockOf(wall, 2).amount;
  const std::string key = LockOf(wall, 2).Key();
  // The price itself is not enough. With price + 1 coins the purchase goes through and leaves 1;
  // with price or less the coins stay as they were.
  for (const Case c : {Case{price - 1, false}, Case{price, false}, Case{price + 1, true}}) {
    SCOPED_TRACE(c.coins);
    // The settings survive a reopening, so the lock's key is removed to start each case unsold.
    game.Settings().DeleteKey(key);
    game.Settings().SetInt("coins", c.coins);
    Reopen();
    ASSERT_TRUE(PressButton(game, wall.category));
    game.Seconds(1.05);
    EXPECT_EQ(LockOf(wall, 2).amountText->text, std::to_string(price));
    const size_t unlockSounds = Plays("UnlockSound");
    haptics::PulseLog::Clear();
    ASSERT_TRUE(PressButton(game, Button(wall, 2)->Name()));
    game.Frames(1);
    // The press sounds and pulses whether or not the purchase succeeds, so neither tells the two
    // outcomes apart.
    EXPECT_EQ(Plays("UnlockSound"), unlockSounds + 1);
    EXPECT_EQ(haptics::PulseLog::Count(), 1u);
    EXPECT_EQ(game.Settings().GetInt(key), c.bought ? 1 : 0);
    const int left = c.bought ? c.coins - price : c.coins;
    EXPECT_EQ(game.Settings().GetInt("coins"), left);
    EXPECT_EQ(UIManagerVirtualPet::instance->coinsText->text, std::to_string(left));
    EXPECT_EQ(LockOf(wall, 2).Object().ActiveSelf(), !c.bought);
    ExpectShowing(wall, 0);  // buying does not choose the item
    if (!c.bought) continue;
    Reopen();
    ASSERT_TRUE(PressButton(game, wall.category));
    game.Frames(1);
    EXPECT_FALSE(LockOf(wall, 2).Object().ActiveSelf()) << "bought for good";
    EXPECT_EQ(game.Settings().GetInt("coins"), left);
  }
}

TEST_F(PetRoomTest, ALockWithoutAPriceSellsNothing) {
  ExpectErrorLines({"has no price"});
  game.Settings().SetInt("coins", 500);
  Open();
  const Slot& right = kSlots[0];
  ASSERT_TRUE(PressButton(game, right.category));
  game.Seconds(1.05);
  // With 500 coins both prices would pass a plain comparison: 0 would give the item away, and -50
  // would raise the coins to 550.
  for (int price : {0, -50}) {
    SCOPED_TRACE(price);
    PropInfoHandler& lock = LockOf(right, 2);
    lock.amount = price;
    DebugLog::Clear();
    ASSERT_TRUE(PressButton(game, Button(right, 2)->Name()));
    game.Frames(1);
    EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "has no price (" + std::to_string(price) + ")"));
    EXPECT_EQ(game.Settings().GetInt(lock.Key()), 0);
    EXPECT_EQ(game.Settings().GetInt("coins"), 500);
    EXPECT_TRUE(lock.Object().ActiveSelf());
  }
}

TEST_F(PetRoomTest, EveryLockHasAKeyOfItsOwn) {
  Open();
  // The set drops duplicates, so equal sizes below mean that no two locks share a key. Sharing one
  // would unlock both items with a single purchase.
  std::set<std::string> keys;
  size_t locks = 0;
  for (const Slot& slot : kSlots) {
    EXPECT_FALSE(Button(slot, 0)->GetComponentInChildren<PropInfoHandler>(true)) << slot.key << ": the first is free";
    for (const Ref<SceneObject>& button : room().*slot.buttons)
      if (auto* lock = button->GetComponentInChildren<PropInfoHandler>(true)) {
        ++locks;
        keys.insert(lock->Key());
        EXPECT_GE(lock->amount, 1);
      }
  }
  EXPECT_EQ(keys.size(), locks);
  // Without any lock the comparison above would hold trivially.
  EXPECT_GT(locks, 0u);
}

TEST_F(PetRoomTest, AStoredIndexThatIsNoItemShowsTheFirstAndTheOtherSlotsStillRestore) {
  for (const Slot& bad : kSlots)
    for (int value : {-1, 4, 99}) {
      SCOPED_TRACE(std::string(bad.key) + " = " + std::to_string(value));
      // The other slots are set to 1 and not 0, so that a restore broken off at the bad slot shows
      // as a wrong index in those after it.
      for (const Slot& slot : kSlots) game.Settings().SetInt(slot.key, 1);
      game.Settings().SetInt(bad.key, value);
      DebugLog::Clear();
      Reopen();
      EXPECT_TRUE(DebugLog::Contains(LogLevel::Warning, std::string(bad.key) + " " + std::to_string(value)));
      for (const Slot& slot : kSlots) ExpectShowing(slot, &slot == &bad ? 0 : 1);
    }
}

TEST_F(PetRoomTest, AChoiceWithoutAButtonChangesNothing) {
  ExpectErrorLines({"to choose for activeWallIndex"});
  Open();
  const Slot& wall = kSlots[3];
  // A room whose last wall has lost its button.
  (room().*wall.buttons).pop_back();
  // After the removal the size equals the index of the lost button. Its texture is still in the
  // list, so the refusal has to look at the buttons.
  const int missing = static_cast<int>((room().*wall.buttons).size());
  room().Object().Send("SelectWallDecor", missing);
  game.Frames(1);
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "no item " + std::to_string(missing) + " to choose for activeWallIndex"));
  ExpectShowing(wall, 0);
}

TEST_F(PetRoomTest, TheFirstChoiceAndCategoryOfARoomWithNothingMarkedYetGoOn) {
  Open();
  const Slot& window = kSlots[2];
  // These two are what a choice and a category normally unmark and hide first. With both null
  // there is nothing to undo, and the new selection must still be carried out.
  room().*window.current = nullptr;
  room().selectedPanel = nullptr;
  ASSERT_TRUE(PressButton(game, window.category));
  game.Seconds(1.05);
  EXPECT_TRUE(Shown(room().selectionPanels[2]));
  EXPECT_NEAR(room().mainCamera->transform.LocalPosition().y, kViews[2][0].y, 1e-3f);
  ASSERT_TRUE(PressButton(game, Button(window, 1)->Name()));
  game.Frames(1);
  EXPECT_EQ(ShownIndex(window), 1);
  EXPECT_TRUE(Marked(Button(window, 1)));
  EXPECT_EQ(game.Settings().GetInt(window.key), 1);
}

TEST_F(PetRoomTest, HomeGoesBackToTheSalon) {
  game.World().Scenes().Register("MainScene", 2, [](engine::Scene&) {});
  Open();
  ASSERT_TRUE(PressButton(game, "HomeButton"));
  game.Frames(1);
  EXPECT_EQ(game.World().ActiveScene().Name(), "MainScene");
}

}  // namespace
