#pragma once

#include "engine/scene.h"
#include "engine/scene_object.h"

class GameController;
class UIManager;

// What the hair wash shows on the main scene's interface (the clock and gesture hints,
// the brush and colour panels, the Done buttons) and the holder of the front hair that a
// wash leaves on the cat.
void BuildHairCleaningPanels(engine::Scene& scene, engine::SceneObject& canvas, UIManager& ui, GameController& game);

// The spray colours of `art::HairWashColours()` in a strip along the bottom, hidden until
// shown: button i is `buttonPrefix` + i and calls `handler` with i; the last colours are
// locked behind a rewarded ad (a child "AdIcon<i>" that shows while locked).
engine::SceneObject& SprayColourPanel(engine::SceneObject& canvas, engine::SceneObject& target, const char* name,
                                      const char* buttonPrefix, const char* handler);
