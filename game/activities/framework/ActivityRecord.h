#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/messages.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "game/activities/framework/PlayerTable.h"

class GameController;
class UIManager;

// How an activity hands back to the level when it is finished.
enum class ActivityEnding {
  Salon3D,    // GameController::activityEnd: the camera comes back from the close-up
  CloseUp2D,  // GameController::activityEnd2D: the 2D close-up camera is put away
  OwnScene,   // it loads a scene of its own, which hands back to "MainScene" itself
};

// What the main scene gives an activity to build its panels on.
struct PanelSite {
  engine::Scene& scene;
  engine::SceneObject& canvas;
  UIManager& ui;
  GameController& game;
};

// Everything the rest of the game needs to know about one activity, kept beside the
// activity's own files. The calendar resolves its names against these records, the
// scene catalogue registers their templates, the main scene builds their panels, the
// interface answers their buttons and the autoplay plays them by their tables.
struct ActivityRecord {
  // The template's name, which is the name the calendar uses.
  std::string name;
  // Registers the template (and any scene of its own) in the world.
  std::function<void(engine::World&)> registerTemplate;
  // Builds what the activity shows on the main scene's interface; may be empty.
  std::function<void(const PanelSite&)> buildPanels;
  // Handlers the interface answers by name for this activity's buttons; each receives
  // the `UIManager` component the button called.
  std::vector<engine::MessageEntry> uiHandlers;
  // How the scripted player plays it, phase by phase; empty when another player does.
  PlayerTable player;
  ActivityEnding ending = ActivityEnding::Salon3D;
  // For an activity whose spawn leaves the salon at once: the scene its phases run in.
  // Its player follows it there, and passes by the spawn that comes with the return.
  std::string ownScene;
};

// A button handler of the interface that takes nothing, or the pressed button's index.
engine::MessageEntry UiHandler(std::string name, std::function<void()> handler);
engine::MessageEntry UiPick(std::string name, std::function<void(int)> handler);
