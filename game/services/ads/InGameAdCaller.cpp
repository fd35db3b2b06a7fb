/*
 * Ties a countdown to the panel's visibility: enabling the panel starts the routine, disabling it
 * stops the routine, and a count that reaches its end asks AdsManager for the interstitial and
 * deactivates the panel.
 */
#include "game/services/ads/InGameAdCaller.h"

#include <string>

#include "engine/singleton.h"
#include "game/services/ads/AdsManager.h"

engine::Ref<InGameAdCaller> InGameAdCaller::instance;

void InGameAdCaller::Wake() { engine::ClaimSingleton(instance, *this); }

void InGameAdCaller::OnEnabled() {
  panel = &Object();
  const InGameAdPlacements defaults;
  Counter = (placements ? *placements : defaults).countdownFrom;
  ShowCount(Counter);
  // Shown again mid-count, the count starts over: one chain, never two.
  if (countdown_) StopRoutine(countdown_);
  countdown_ = StartRoutine(CountDown());
}

void InGameAdCaller::OnDisabled() {
  // A count whose screen went away asks for no ad.
  if (countdown_) StopRoutine(countdown_);
  countdown_ = 0;
}

void InGameAdCaller::ShowCount(int value) {
  if (engine::TextLabel* label = Count.Get()) label->text = std::to_string(value);
}

engine::Routine InGameAdCaller::CountDown() {
  const InGameAdPlacements defaults;
  const int stepMilliseconds = (placements ? *placements : defaults).countdownStepMilliseconds;
  // From 3 the label reads 3, 2, 1, 0 with one wait before each change, and the ad is requested as
  // 0 appears, with no further wait.
  do {
    co_await engine::RealSeconds(stepMilliseconds / 1000.0);
    ShowCount(Counter - 1);
    --Counter;
  } while (Counter > 0);
  // Cleared first, so that an OnDisabled set off by SetActive below finds no routine to stop.
  countdown_ = 0;
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowInterstitial();
  if (engine::SceneObject* own = panel.Get()) own->SetActive(false);
}
