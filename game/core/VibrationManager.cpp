#include "game/core/VibrationManager.h"

#include "engine/settings_store.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "kits/haptics/haptics.h"

engine::Ref<VibrationManager> VibrationManager::instance;

void VibrationManager::Wake() {
  if (!engine::ClaimSingleton(instance, *this, true)) return;
  // The settings panels apply the stored switch only when they start; read it now so a
  // player who turned vibration off feels nothing before then.
  isVibrate = GetWorld().Settings().GetInt("vibration") != 1;
}

void VibrationManager::Vibrate() {
  if (isVibrate) haptics::Pulse(haptics::HapticType::MediumImpact);
}
