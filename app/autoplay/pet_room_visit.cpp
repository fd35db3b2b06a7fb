/*
 * Walks through the pet room as a player would and notes each step on the timeline. VisitPetRoom
 * runs the methods of Visit in a fixed order: Open must succeed first, because the others
 * dereference the room's controller without asking. The slots, in the order of the category bar,
 * drive both the free picks and the search for a lock to buy. Only the opening and the return to
 * MainScene decide the result; a purchase that fails is just noted.
 */
#include "app/autoplay/pet_room_visit.h"

#include <climits>
#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/settings_store.h"
#include "game/core/CoinBalance.h"
#include "game/core/DecorSlot.h"
#include "game/core/EnvronmentUpgradeController.h"
#include "game/core/PropInfoHandler.h"
#include "game/core/UIManagerVirtualPet.h"

namespace {

// In game seconds; the way back to the title scene gets the same limit.
constexpr double kRoomOpens = 10.0;
// The camera takes a second to frame a category.
constexpr double kCameraGlide = 1.1;

bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// The lock still over a thumbnail, or null when its item is free to pick.
PropInfoHandler* LockOn(const engine::SceneObject& button) {
  // The panel of another category is hidden, its locks with it.
  auto* lock = button.GetComponentInChildren<PropInfoHandler>(true);
  // ActiveSelf asks about the lock alone. ActiveInHierarchy would be false for each lock under a
  // hidden panel, and BuyTheCheapestLock, which looks through all categories while at most one is
  // open, would take those items for free ones.
  return lock && lock->Object().ActiveSelf() ? lock : nullptr;
}

// A slot and its place on the category bar.
struct Slot {
  // Indexes both kInBarOrder and the controller's selectionPanels, so the two must keep the same
  // order.
  int category;
  // Its buttons and current are pointers to members, applied to a room with .* to reach that
  // slot's own fields.
  const DecorSlot& decor;
};
const std::vector<Slot>& Slots() {
  // Built on the first call and left unchanged afterwards, so references and pointers to its
  // elements stay good.
  static const std::vector<Slot> slots = [] {
    std::vector<Slot> bar;
    for (int i = 0; i < EnvronmentUpgradeController::kSlots; ++i) bar.push_back({i, *decor_slots::kInBarOrder[i]});
    return bar;
  }();
  return slots;
}

int MarkedIndex(const EnvronmentUpgradeController& room, const Slot& slot) {
  const auto& buttons = room.*slot.decor.buttons;
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i] == room.*slot.decor.current) return static_cast<int>(i);
  // No thumbnail is the current one; the opening note then shows -1 for this slot.
  return -1;
}

// The category button that opens a slot's panel: the one bound to its index.
std::string CategoryButton(const EnvronmentUpgradeController& room, int category) {
  const engine::SceneObject* panel = room.selectionPanels[static_cast<size_t>(category)].Get();
  const std::string name = panel ? panel->Name() : std::string();
  // Swaps the last five letters of the panel's name for the button's ending, so FloorPanel would
  // give FloorCategory. The ending is cut without a check, so panel names have to end in Panel.
  return name.substr(0, name.size() - std::string("Panel").size()) + "Category";
}

class Visit {
 public:
  Visit(ScriptedFinger& finger, Timeline& timeline) : finger_(finger), timeline_(timeline) {}

  bool Open() {
    timeline_.Note("opening the pet room");
    if (!finger_.Press("PetRoomButton")) return false;
    return finger_.WaitFor(
        [] {
          UIManagerVirtualPet* ui = UIManagerVirtualPet::instance.Get();
          // The controller alone is not enough: the UI must exist too and its loading screen be
          // gone, or the first presses would come while the room is still covered.
          return EnvronmentUpgradeController::instance && ui && !Shown(ui->InGameLoading);
        },
        kRoomOpens);
  }

  void NoteWhatItOpenedWith() {
    const EnvronmentUpgradeController& room = *EnvronmentUpgradeController::instance;
    for (const Slot& slot : Slots())
      timeline_.Note(std::string("pet room opened with ") + slot.decor.key +
                     " " + std::to_string(MarkedIndex(room, slot)));
  }

  void PickInEachCategory() {
    for (const Slot& slot : Slots()) {
      const EnvronmentUpgradeController& room = *EnvronmentUpgradeController::instance;
      OpenCategory(slot.category);
      std::vector<int> free;
      const auto& buttons = room.*slot.decor.buttons;
      // Empty entries, the item already shown and locked items are left out. With four buttons,
      // the second current and the last locked, free holds 0 and 2, and a choice of 1 picks button
      // 2.
      for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] && buttons[i] != room.*slot.decor.current && !LockOn(*buttons[i])) free.push_back(static_cast<int>(i));
      if (free.empty()) {
        timeline_.Note(std::string("nothing else free to pick for ") + slot.decor.key);
        continue;
      }
      Pick(slot, free[static_cast<size_t>(finger_.Choose(static_cast<int>(free.size())))]);
    }
  }

  // The cheapest lock the coins exceed, over every category; then its item is picked.
  void BuyTheCheapestLock() {
    engine::World& world = finger_.World();
    const int coins = coins::Balance(world);
    const Slot* bestSlot = nullptr;
    int bestIndex = -1, bestPrice = INT_MAX;
    for (const Slot& slot : Slots()) {
      const auto& buttons = (*EnvronmentUpgradeController::instance).*slot.decor.buttons;
      for (size_t i = 0; i < buttons.size(); ++i) {
        const PropInfoHandler* lock = buttons[i] ? LockOn(*buttons[i]) : nullptr;
        // Both comparisons are strict. With 100 coins and locks at 100, 60, 40 and 40, the first
        // is passed over, 60 is taken, the first 40 replaces it and the second 40 does not.
        if (lock && lock->amount < coins && lock->amount < bestPrice) {
          bestSlot = &slot;
          bestIndex = static_cast<int>(i);
          bestPrice = lock->amount;
        }
      }
    }
    if (!bestSlot) {
      timeline_.Note("no decor lock the " + std::to_string(coins) + " coins can buy");
      return;
    }
    OpenCategory(bestSlot->category);
    engine::SceneObject& button = *((*EnvronmentUpgradeController::instance).*bestSlot->decor.buttons)[static_cast<size_t>(bestIndex)];
    // Read before the press, since a successful purchase leaves no lock to ask for its key.
    const std::string key = LockOn(button)->Key();
    finger_.Press(button.Name());  // the lock covers the thumbnail, so this buys it
    finger_.Frames(2);
    // The purchase counts only when the setting under the lock's key is 1 and the lock is no
    // longer active over the thumbnail.
    if (world.Settings().GetInt(key) != 1 || LockOn(button)) {
      timeline_.Note("could not buy decor lock " + key);
      return;
    }
    timeline_.Note("bought decor lock: " + key + " for " + std::to_string(bestPrice) + " coins");
    // The first press went to the lock, so the item itself still needs a press of its own.
    Pick(*bestSlot, bestIndex);
  }

  void Leave(const std::filesystem::path& dataDirectory) {
    // The category panel is closed and the camera given its glide before the picture is taken; the
    // home button comes last because it leaves the room.
    finger_.Press("CloseButton");
    finger_.Seconds(kCameraGlide);
    const std::filesystem::path picture = dataDirectory / "pet-room.png";
    if (finger_.World().Module<engine::Renderer>().CaptureToPng(picture))
      timeline_.Note("pet room saved: " + picture.string());
    timeline_.Note("leaving the pet room by its home button");
    finger_.Press("HomeButton");
  }

 private:
  void OpenCategory(int category) {
    finger_.Press(CategoryButton(*EnvronmentUpgradeController::instance, category));
    finger_.Seconds(kCameraGlide);
  }

  void Pick(const Slot& slot, int index) {
    const EnvronmentUpgradeController& room = *EnvronmentUpgradeController::instance;
    finger_.Press((room.*slot.decor.buttons)[static_cast<size_t>(index)]->Name());
    finger_.Frames(2);
    const char* key = slot.decor.key;
    // The number noted is read back from the settings after two frames, so it tells what the game
    // stored and not which index was pressed.
    timeline_.Note(std::string("picked ") + key + " " + std::to_string(finger_.World().Settings().GetInt(key)));
  }

  ScriptedFinger& finger_;
  Timeline& timeline_;
};

}  // namespace

bool VisitPetRoom(ScriptedFinger& finger, Timeline& timeline, const std::filesystem::path& dataDirectory) {
  Visit visit(finger, timeline);
  if (!visit.Open()) {
    timeline.Note("the pet room did not open");
    return false;
  }
  visit.NoteWhatItOpenedWith();
  visit.PickInEachCategory();
  visit.BuyTheCheapestLock();
  visit.Leave(dataDirectory);
  return finger.WaitFor([&] { return finger.World().ActiveScene().Name() == "MainScene"; }, kRoomOpens);
}
