#pragma once

#include <memory>
#include <vector>

#include "engine/scene_object.h"
#include "engine/texture.h"

class GameController;
class UIManager;

// What the eye painting needs of the main scene: the pattern panels with one button per
// pattern, the Next buttons, the rubbing hint, the paintable face with its counter, and
// the game controller's pattern lists.
void BuildPaintPanels(engine::SceneObject& canvas, UIManager& ui, GameController& game);

// A row of buttons along the bottom of the screen, hidden until shown, each showing its
// picture and passing its own index to `handler` on `target`; the buttons are named
// "<name>Pattern<index>".
engine::SceneObject& PatternPanel(engine::SceneObject& canvas, engine::SceneObject& target, const char* name,
                                  const char* handler, const std::vector<std::shared_ptr<engine::Texture>>& pictures);

// The hint shown while a brush or a tool waits to be rubbed; the activities that use it
// share the one, built by whichever asks first.
void RubbingHint(engine::SceneObject& canvas, UIManager& ui);
