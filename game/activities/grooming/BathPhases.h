#pragma once

#include "game/activities/framework/PhasedActivity.h"

// The names of the bath's phases, in their order; its player's table uses them too.
namespace soap_bath_phases {
inline constexpr const char* kSoap = "Soap";
inline constexpr const char* kShower = "Shower";
inline constexpr const char* kDone = "Done";
}  // namespace soap_bath_phases

// Paces the soap bath: soaping until the shower is taken, showering until the bubbles
// are burst, then Done. It sits beside the bath's interface, which stays on while the bath
// itself is switched off, and whose Done hands back to the salon.
class BathPhases : public PhasedActivity {
 public:
  static engine::Ref<BathPhases> instance;
  static constexpr ActivityEnding kEnding = ActivityEnding::OwnScene;

  void OnShowerTaken();
  // The shower's bursts so far: they fill the shower phase's meter.
  void OnBursts(int bursts);
  void OnBubblesBurst();
  // Done was pressed: false when it is not on offer.
  bool OnDone();

 protected:
  void Wake() override;
  void Start() override;

 private:
  std::vector<Phase> PhaseTable();
};
