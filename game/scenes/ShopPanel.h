#pragma once

#include "engine/scene_object.h"

class GameController;
class UIManager;

// The tool shop on the main canvas and the title's button that opens it: a tab and a
// page of skins for each of the five tools, lock overlays with their prices, the
// free-coins ad button and the not-enough-coins popup. The skins and materials are the
// game controller's, so what the shop shows is what the tools wear.
void BuildShopPanel(engine::SceneObject& canvas, UIManager& ui, const GameController& game);
