/*
 * Runs the pet room's slots from member pointers, so one Select serves object and texture slots
 * alike. It checks the index, answers the press, swaps the shown item, moves the mark from the old
 * button to the new one and stores the index. The tables at the end bind each slot to its
 * controller fields and settings key.
 */
#include "game/core/DecorSlot.h"

#include <algorithm>
#include <string>

#include "engine/debug_log.h"
#include "engine/settings_store.h"
#include "engine/world.h"
#include "game/core/Feedback.h"

int DecorSlot::Choices(const Controller& room) const {
  // The shorter list sets the count: 6 items with 4 buttons give 4 choices, so an accepted index
  // fits both lists.
  const size_t items = objects ? (room.*objects).size() : (room.*textures).size();
  return static_cast<int>(std::min(items, (room.*buttons).size()));
}

void DecorSlot::Select(Controller& room, int index) const {
  // Checked before anything moves, so the room shown always matches the key stored.
  if (index < 0 || index >= Choices(room)) {
    engine::DebugLog::Error("Pet room: no item " + std::to_string(index) + " to choose for " + key);
    return;
  }
  feedback::Sound(&SoundManager::SelectionSound);
  feedback::Pulse();
  if (objects) {
    // The old item goes off before the new one comes on, so choosing the item already shown leaves
    // it on.
    if (engine::SceneObject* old = (room.*shown).Get()) old->SetActive(false);
    room.*shown = (room.*objects)[index];
    if (engine::SceneObject* item = (room.*shown).Get()) item->SetActive(true);
  } else {
    room.*shownTexture = (room.*textures)[index];
    // The member needs this-> because the local of the same name is already in scope in its own
    // initializer.
    if (engine::Material* material = (room.*this->material).get()) material->SetMainTexture(room.*shownTexture);
  }
  // Nothing marked yet is nothing to unmark.
  if (engine::SceneObject* old = (room.*current).Get())
    if (engine::SceneObject* mark = old->Child(0)) mark->SetActive(false);
  room.*current = (room.*buttons)[index];
  if (engine::SceneObject* button = (room.*current).Get())
    if (engine::SceneObject* mark = button->Child(0)) mark->SetActive(true);
  room.GetWorld().Settings().SetInt(key, index);
}

namespace decor_slots {
using C = EnvronmentUpgradeController;
const DecorSlot kRight{"activeRightDecorIndex", &C::rightDecorSelectionButtons, &C::currentSelectedRightDecor,
                       &C::rightDecor, &C::activeRightDecor};
const DecorSlot kLeft{"activeLeftDecorIndex", &C::leftDecorSelectionButtons, &C::currentSelectedLeftDecor,
                      &C::leftDecor, &C::activeLeftDecor};
const DecorSlot kWindow{"activeWindowIndex", &C::windowsSelectionButtons, &C::currentSelectedFloor, &C::windows,
                        &C::activeWindow};
// The two nulls stand for the object fields; a null objects pointer is what sends Choices and
// Select to the textures.
const DecorSlot kWall{"activeWallIndex", &C::wallsSelectionButtons, &C::currentSelectedWall, nullptr, nullptr,
                      &C::walls, &C::activeWall, &C::wallMaterial};
const DecorSlot kFloor{"activeFloorIndex", &C::floorsSelectionButtons, &C::currentSelectedWindow, nullptr, nullptr,
                       &C::floors, &C::activeFloor, &C::floorMaterial};
const DecorSlot* const kInBarOrder[C::kSlots] = {&kRight, &kLeft, &kWindow, &kWall, &kFloor};
}  // namespace decor_slots
