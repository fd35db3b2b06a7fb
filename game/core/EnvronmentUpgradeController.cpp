/*
 * Drives the pet room. On start it shows the coins, finds the main camera and replays the stored
 * choices through DecorSlot::Select, the same path the select handlers take. The category bar
 * works apart from that: it changes the pressed button's look, opens one panel and glides the
 * camera to that category's view. The controller's fields remember the lit button and the open
 * panel, so the next press knows what to undo.
 */
#include "game/core/EnvronmentUpgradeController.h"

#include <string>

#include "engine/camera.h"
#include "engine/debug_log.h"
#include "engine/settings_store.h"
#include "engine/singleton.h"
#include "engine/ui_canvas.h"
#include "engine/ui_image.h"
#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/core/DecorSlot.h"
#include "game/core/Feedback.h"
#include "game/core/UIManagerVirtualPet.h"
#include "kits/tween/transform_tweens.h"

namespace {

struct CameraPose {
  engine::Vec3 position, rotation;
};

// Each category's view of its part of the room, by the category's index.
constexpr CameraPose kCategoryViews[] = {
    {{15.19f, 0.1f, -8.19f}, {15.108f, 180.0f, 0.0f}},
    {{-16.9f, 2.1f, -1.3f}, {15.108f, 180.0f, 0.0f}},
    {{-1.0f, 4.02f, -1.3f}, {0.0f, 180.0f, 0.0f}},
    {{-1.0f, 14.6f, 48.0f}, {0.0f, 180.0f, 0.0f}},
    {{-1.0f, 70.4f, 21.8f}, {90.0f, 180.0f, 0.0f}},  // straight down on the floor
};
// The pose the camera returns to when the selection is closed.
constexpr CameraPose kRoomView{{0.23f, -5.73f, 11.08f}, {16.831f, 180.0f, 0.0f}};

// The order the room restores its slots in.
const DecorSlot* const kRestoreOrder[] = {&decor_slots::kLeft, &decor_slots::kFloor, &decor_slots::kRight,
                                          &decor_slots::kWall, &decor_slots::kWindow};

// Both tweens take one second and use local space, so a pose is relative to the camera's parent.
// With no camera the rest of a category press still takes effect.
void Glide(const engine::Ref<engine::SceneObject>& camera, const CameraPose& pose) {
  engine::SceneObject* view = camera.Get();
  if (!view) {
    engine::DebugLog::Error("Pet room: no camera to move");
    return;
  }
  tween::MoveLocal(view->transform, pose.position, 1.0f);
  tween::TurnLocal(view->transform, pose.rotation, 1.0f);
}

// A category button's two looks: child 0 normal, child 1 selected.
void ShowCategoryLook(engine::SceneObject& button, const std::shared_ptr<engine::Texture>& sprite, bool selected) {
  // Each part is optional: a button without an image or a second child changes only what it has.
  if (auto* image = button.GetComponent<engine::Image>()) image->sprite = sprite;
  if (engine::SceneObject* normal = button.Child(0)) normal->SetActive(!selected);
  if (engine::SceneObject* chosen = button.Child(1)) chosen->SetActive(selected);
}

}  // namespace

engine::Ref<EnvronmentUpgradeController> EnvronmentUpgradeController::instance;

const engine::MessageTable& EnvronmentUpgradeController::Messages() const {
  // Built on the first call and shared by later ones, with the component's own table as its base.
  static const engine::MessageTable table(
      &Component::Messages(),
      {
          engine::Message("SelectRightDecor", &EnvronmentUpgradeController::SelectRightDecor),
          engine::Message("SelectLeftDecor", &EnvronmentUpgradeController::SelectLeftDecor),
          engine::Message("SelectWindowDecor", &EnvronmentUpgradeController::SelectWindowDecor),
          engine::Message("SelectWallDecor", &EnvronmentUpgradeController::SelectWallDecor),
          engine::Message("SelectFloorDecor", &EnvronmentUpgradeController::SelectFloorDecor),
          engine::Message("EnvironmentEnabler", &EnvronmentUpgradeController::EnvironmentEnabler),
          engine::Message("PropsCategorySelect", &EnvronmentUpgradeController::PropsCategorySelect),
          engine::Message("CloseEnvironmentSelection", &EnvronmentUpgradeController::CloseEnvironmentSelection),
      });
  return table;
}

void EnvronmentUpgradeController::Wake() { engine::ClaimSingleton(instance, *this); }

void EnvronmentUpgradeController::Start() {
  // A fault here is only logged, so a room without its UI manager still restores its decor below.
  Attempt("Showing the coins", [] { UIManagerVirtualPet::instance->UpdateCoins(); });
  // When no main camera is found, mainCamera keeps the value it already had.
  if (engine::Camera* camera = engine::Camera::Main(GetWorld())) mainCamera = &camera->Object();
  EnvironmentEnabler();
}

void EnvronmentUpgradeController::SelectRightDecor(int index) { decor_slots::kRight.Select(*this, index); }
void EnvronmentUpgradeController::SelectLeftDecor(int index) { decor_slots::kLeft.Select(*this, index); }
void EnvronmentUpgradeController::SelectWindowDecor(int index) { decor_slots::kWindow.Select(*this, index); }
void EnvronmentUpgradeController::SelectWallDecor(int index) { decor_slots::kWall.Select(*this, index); }
void EnvronmentUpgradeController::SelectFloorDecor(int index) { decor_slots::kFloor.Select(*this, index); }

// Restores each slot by selecting its stored index as a press would, so the sound, the pulse, the
// button's mark and the stored key all follow.
void EnvronmentUpgradeController::EnvironmentEnabler() {
  for (const DecorSlot* slot : kRestoreOrder) {
    int index = GetWorld().Settings().GetInt(slot->key);
    // A value this room cannot show (an older room's, or a damaged file) falls back to
    // the first item, so every slot still shows something that matches its key.
    if (index < 0 || index >= slot->Choices(*this)) {
      engine::DebugLog::Warning(std::string("Pet room: stored ") + slot->key + " " + std::to_string(index) +
                                " is not an item of its slot; showing item 0");
      // A stored 7 in a slot of 5 becomes 0, and Select writes that 0 back to the key. In a slot
      // with no choices even 0 is out of range, so Select logs an error and changes nothing.
      index = 0;
    }
    slot->Select(*this, index);
  }
}

void EnvronmentUpgradeController::PropsCategorySelect(int index) {
  // Feedback comes before the check, so a bad index still answers the press but leaves looks,
  // panel and camera alone.
  feedback::Sound(&SoundManager::btnsound);
  feedback::Pulse();
  if (index < 0 || index >= static_cast<int>(selectionPanels.size())) {
    engine::DebugLog::Error("Pet room: no category " + std::to_string(index));
    return;
  }
  // The old button is reset before the new one is lit, so pressing the same category twice leaves
  // it lit.
  if (engine::SceneObject* shown = selectedSelectionButton.Get()) ShowCategoryLook(*shown, categoryUnselectedSprite, false);
  // Cleared in case the UI has no current selection; then no button counts as lit.
  selectedSelectionButton = nullptr;
  // The index names only the panel; the button itself is taken from the UI's current selection.
  if (engine::SceneObject* pressed = GetWorld().Module<engine::UiModule>().CurrentSelection()) {
    ShowCategoryLook(*pressed, categorySelectedSprite, true);
    selectedSelectionButton = pressed;
  }
  // Closed before the new one opens, so choosing the category already open ends with its panel on.
  if (engine::SceneObject* open = selectedPanel.Get()) open->SetActive(false);
  selectedPanel = selectionPanels[static_cast<size_t>(index)];
  if (engine::SceneObject* panel = selectedPanel.Get()) panel->SetActive(true);
  // There are five views, so a sixth panel would open without moving the camera.
  if (index < static_cast<int>(std::size(kCategoryViews))) Glide(mainCamera, kCategoryViews[index]);
}

// Moves only the camera; the open panel and the lit button stay as they are.
void EnvronmentUpgradeController::CloseEnvironmentSelection() { Glide(mainCamera, kRoomView); }
