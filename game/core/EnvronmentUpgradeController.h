#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/texture.h"

// Runs the pet room: five decor slots, each a row of thumbnail buttons whose choice is
// shown in the room and remembered in the settings store, and the category bar that
// opens a slot's row and frames its part of the room.
class EnvronmentUpgradeController : public engine::Component {
 public:
  using Objects = std::vector<engine::Ref<engine::SceneObject>>;
  using Textures = std::vector<std::shared_ptr<engine::Texture>>;

  static engine::Ref<EnvronmentUpgradeController> instance;

  Objects rightDecor, leftDecor, windows;
  Textures walls, floors;
  engine::Ref<engine::SceneObject> activeRightDecor, activeLeftDecor, activeWindow;
  std::shared_ptr<engine::Texture> activeWall, activeFloor;
  std::shared_ptr<engine::Material> wallMaterial, floorMaterial;
  Objects rightDecorSelectionButtons, leftDecorSelectionButtons, windowsSelectionButtons, wallsSelectionButtons,
      floorsSelectionButtons;
  // The window slot keeps its button in currentSelectedFloor and the floor slot in
  // currentSelectedWindow; saved scenes and callers know them by these names.
  engine::Ref<engine::SceneObject> currentSelectedRightDecor, currentSelectedLeftDecor, currentSelectedFloor,
      currentSelectedWall, currentSelectedWindow;

  engine::Ref<engine::SceneObject> mainCamera;
  engine::Ref<engine::SceneObject> selectedSelectionButton;
  std::shared_ptr<engine::Texture> categoryUnselectedSprite, categorySelectedSprite;
  Objects selectionPanels;
  engine::Ref<engine::SceneObject> selectedPanel;

  void SelectRightDecor(int index);
  void SelectLeftDecor(int index);
  void SelectWindowDecor(int index);
  void SelectWallDecor(int index);
  void SelectFloorDecor(int index);
  void EnvironmentEnabler();
  void PropsCategorySelect(int index);
  void CloseEnvironmentSelection();

  static constexpr int kSlots = 5;

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
  void Start() override;
};
