#include "game/scenes/activities/ToothCleaningPanels.h"

#include "game/core/UIManager.h"
#include "game/scenes/SceneKit.h"

void BuildToothCleaningPanels(engine::SceneObject& canvas, UIManager& ui) {
  if (!ui.InfinityIndication)
    ui.InfinityIndication = &scenekit::Hint(canvas, "InfinityIndication", "~", {{0.5f, 0}, {0.5f, 0}, {0, 700}, {300, 160}});
  if (!ui.SwipeUpIndication)
    ui.SwipeUpIndication = &scenekit::Hint(canvas, "SwipeUpIndication", "^", {{0.5f, 0}, {0.5f, 0}, {0, 700}, {220, 220}});
}
