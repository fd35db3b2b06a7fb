/*
 * Remembers the spawn serial when switched on and switches its object off at the first late step
 * that finds another.
 */
#include "game/core/CelebrationSpan.h"

#include "engine/scene_object.h"
#include "game/core/LevelManager.h"

namespace {
int RunningSpawn() {
  const LevelManager* levels = LevelManager::Instance.Get();
  return levels ? levels->SpawnSerial() : 0;
}
}  // namespace

void CelebrationSpan::OnEnabled() { spawn_ = RunningSpawn(); }

void CelebrationSpan::LateStep() {
  if (RunningSpawn() != spawn_) Object().SetActive(false);
}
