#pragma once

#include "engine/scene_object.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"

// The end of a level on the main canvas: the three head accessory offers with their
// items, refusal and apply button, and the dress-up panel with its tab strip, its seven
// pages of items and their next and apply buttons.
void BuildBonusOffers(engine::SceneObject& canvas, UIManager& ui, engine::SceneObject& uiObject,
                      const GameController& game);
void BuildDressUpPanel(engine::SceneObject& canvas, UIManager& ui, engine::SceneObject& uiObject, GameController& game);
