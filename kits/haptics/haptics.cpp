/*
 * Keeps one bounded, process-wide history of haptic pulses behind a single mutex. A pulse with a
 * known type is stamped with the calling thread's world time, if it has a world, and appended to
 * the queue. Readers receive copies or counts taken under that same lock.
 */
#include "kits/haptics/haptics.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <string>

#include "engine/debug_log.h"
#include "engine/world.h"

namespace haptics {

namespace {

// Built on first use, so a pulse given during another file's static initialisation still finds a
// live mutex.
std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}

std::deque<PulseRecord>& Storage() {
  static std::deque<PulseRecord> pulses;
  return pulses;
}

}  // namespace

const char* HapticTypeName(HapticType type) {
  switch (type) {
    case HapticType::Selection: return "Selection";
    case HapticType::Success: return "Success";
    case HapticType::Warning: return "Warning";
    case HapticType::Failure: return "Failure";
    case HapticType::LightImpact: return "LightImpact";
    case HapticType::MediumImpact: return "MediumImpact";
    case HapticType::HeavyImpact: return "HeavyImpact";
    case HapticType::RigidImpact: return "RigidImpact";
    case HapticType::SoftImpact: return "SoftImpact";
  }
  // Reached by a number cast to the enum that matches no case; Pulse takes this null as its sign
  // to reject the type.
  return nullptr;
}

void Pulse(HapticType type) {
  if (!HapticTypeName(type)) {
    engine::DebugLog::Error("Haptics: unknown pulse type " + std::to_string(static_cast<int>(type)));
    return;
  }
  PulseRecord record{type};
  // The world is thread-local, so a pulse from a worker thread carries no game time.
  if (const engine::World* world = engine::World::CurrentOrNull()) {
    record.gameTime = world->Time().time;
    record.frame = world->Time().frameCount;
  }
  const std::lock_guard lock(Mutex());
  // Checked and pushed under one lock, so the queue never exceeds kCapacity: pulse 4097 drops the
  // first.
  if (Storage().size() == PulseLog::kCapacity) Storage().pop_front();
  Storage().push_back(record);
}

std::vector<PulseRecord> PulseLog::Entries() {
  const std::lock_guard lock(Mutex());
  return {Storage().begin(), Storage().end()};
}

size_t PulseLog::Count() {
  const std::lock_guard lock(Mutex());
  return Storage().size();
}

size_t PulseLog::Count(HapticType type) {
  const std::lock_guard lock(Mutex());
  return static_cast<size_t>(
      std::count_if(Storage().begin(), Storage().end(), [type](const PulseRecord& p) { return p.type == type; }));
}

void PulseLog::Clear() {
  const std::lock_guard lock(Mutex());
  Storage().clear();
}

}  // namespace haptics
