#pragma once

#include "game/core/EnvronmentUpgradeController.h"

// One decor slot of the pet room, as fields of its controller: what it shows (objects
// switched on and off, or textures put on a material), its buttons, the field that holds
// its marked button and its key. The five select operations are one walk over this.
struct DecorSlot {
  using Controller = EnvronmentUpgradeController;

  const char* key;
  Controller::Objects Controller::*buttons;
  engine::Ref<engine::SceneObject> Controller::*current;
  // Object slots.
  Controller::Objects Controller::*objects = nullptr;
  engine::Ref<engine::SceneObject> Controller::*shown = nullptr;
  // Texture slots.
  Controller::Textures Controller::*textures = nullptr;
  std::shared_ptr<engine::Texture> Controller::*shownTexture = nullptr;
  std::shared_ptr<engine::Material> Controller::*material = nullptr;

  // How many items can be chosen: those that have both an item and a button.
  int Choices(const Controller& room) const;
  void Select(Controller& room, int index) const;
};

namespace decor_slots {
extern const DecorSlot kRight, kLeft, kWindow, kWall, kFloor;
// In the order of the category bar and of the camera's views.
extern const DecorSlot* const kInBarOrder[EnvronmentUpgradeController::kSlots];
}  // namespace decor_slots
