/*
 * Switches InfinityIndication off once the plucker is picked up, and logs the tool's name.
 */
#include "game/activities/grooming/PluckerCollisionControllerPaw.h"

#include "engine/debug_log.h"
#include "game/core/UIManager.h"

void PluckerCollisionControllerPaw::OnPicked(engine::SceneObject& tool) {
  UIManager::instance->InfinityIndication->SetActive(false);
  engine::DebugLog::Info(tool.Name() + " name of the mvable object ");
}
