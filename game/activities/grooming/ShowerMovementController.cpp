/*
 * Adds spray, sound and rising tub water to the common tool drag. BeforePick starts them from the
 * pointer's state, and OnLifted stops spray and sound; a tool that is not a shower head only hides
 * the hint.
 */
#include "game/activities/grooming/ShowerMovementController.h"

#include "engine/settings_store.h"
#include "engine/world.h"
#include "game/activities/grooming/PedicureWaterLink.h"
#include "game/core/UIManager.h"

bool ShowerMovementController::Frozen() {
  // A shower frozen while it sounds is silenced here, without waiting for the finger to lift.
  if (!CanMove && shower) showerSound->Stop();
  return !CanMove;
}

void ShowerMovementController::BeforePick(const engine::InputState& input) {
  if (input.PointerDown()) {
    if (shower) showerParticles->Play();
    UIManager::instance->InfinityIndication->SetActive(false);
  }
  if (!shower || !input.PointerHeld() || !TouchInputActive()) return;
  // The shower's own source plays only while the player has sound effects on.
  if (!showerSound->IsPlaying() && GetWorld().Settings().GetInt("Sound") == 0) showerSound->Play();
  if (!teethShower) RaiseTubWater();
}

void ShowerMovementController::RaiseTubWater() {
  PedicureWaterLink* tub = PedicureWaterLink::live.Get();
  if (!tub) return;
  engine::Transform& water = tub->water->transform;
  // The first water's x decides for both, so `downWater` stops growing with it. Each call adds
  // 0.01: from 0.5 to full size takes about 50 calls.
  if (water.LocalScale().x >= 1.0f) return;
  engine::Transform& downWater = tub->downWater->transform;
  water.SetLocalScale(water.LocalScale() + engine::Vec3(0.01f));
  downWater.SetLocalScale(downWater.LocalScale() + engine::Vec3(0.01f));
}

void ShowerMovementController::OnLifted() {
  if (!shower) return;
  showerParticles->Stop();
  showerSound->Stop();
}
