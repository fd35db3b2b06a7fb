/*
 * Registers a template whose root gets one LoadCleaningScene component and no children or
 * settings.
 */
#include "game/scenes/activities/SoapBathTemplate.h"

#include "game/core/LoadCleaningScene.h"

void RegisterLoadCleaningSceneTemplate(engine::World& world) {
  world.Templates().Register("LoadCleaningScene",
                             [](engine::SceneObject& root) { root.AddComponent<LoadCleaningScene>(); });
}
