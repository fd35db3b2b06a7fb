#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace haptics {

// The feel of a pulse, from the lightest tick of a picker to a firm knock.
enum class HapticType {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact,
};

const char* HapticTypeName(HapticType type);

struct PulseRecord {
  HapticType type = HapticType::MediumImpact;
  double gameTime = 0.0;  // of the world running at the time
  int64_t frame = -1;     // -1: no world was running
};

// Gives one haptic pulse. The desktop has nothing to shake, so a pulse is only
// recorded; a phone build would hand it to the motor here. Any thread may pulse.
void Pulse(HapticType type = HapticType::MediumImpact);

// The latest pulses given since the last Clear, so tests can feel what the player felt;
// a long session pulses without end, so only the most recent kCapacity are kept.
class PulseLog {
 public:
  static constexpr size_t kCapacity = 4096;

  static std::vector<PulseRecord> Entries();
  static size_t Count();
  static size_t Count(HapticType type);
  static void Clear();
};

}  // namespace haptics
