/*
 * Holds the player's age between the slider and the consent button, then hands it to the ad
 * facade. The slider handler updates the label, the stored age and the button together, and the
 * press reads only the stored age. The handlers are registered by name in the message table on top
 * of the base component's entries. Both link buttons share one helper that reads a string from the
 * facade.
 */
#include "game/services/ads/ConsentManager.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/debug_log.h"
#include "engine/world.h"
#include "game/services/ads/AdsManager.h"

namespace {
// "{0}" as the slider's value reads: whole numbers without a point.
std::string Number(float value) {
  char text[32];
  // The %g format drops trailing zeros and the point, so 7.0 reads "7" and 7.5 reads "7.5".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// The pointer to member says which link to open, so the lookup of the facade and its missing case
// are written once.
void Open(engine::World& world, const std::string AdsManager::*link) {
  AdsManager* ads = AdsManager::Instance.Get();
  if (!ads) {
    engine::DebugLog::Warning("ConsentManager: no ad facade to take the link from");
    return;
  }
  world.Platform().OpenLink(ads->*link);
}
}  // namespace

const engine::MessageTable& ConsentManager::Messages() const {
  static const engine::MessageTable table(
      &Component::Messages(),
      {engine::Message("OnSliderValueChange", &ConsentManager::OnSliderValueChange),
       engine::Message("OnConsentButtonPressed", &ConsentManager::OnConsentButtonPressed),
       engine::Message("OnPrivacyPolicyButtonClicked", &ConsentManager::OnPrivacyPolicyButtonClicked),
       engine::Message("OnTermsOfUserButtonClicked", &ConsentManager::OnTermsOfUserButtonClicked)});
  return table;
}

// No age yet, no consent: the button stays dead until the slider has moved above 0.
void ConsentManager::Start() {
  if (engine::Button* button = continueButton.Get()) button->SetInteractable(_userAge > 0);
}

void ConsentManager::OnSliderValueChange(float value) {
  if (engine::TextLabel* label = ageCounter.Get()) label->text = Number(value) + " Year(s) old";
  // The cast drops the fraction: 12.9 is stored as 12.
  _userAge = static_cast<int>(value);
  if (engine::Button* button = continueButton.Get()) button->SetInteractable(value > 0.0f);
}

void ConsentManager::OnConsentButtonPressed() {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->OnConsentUser(true, _userAge);
  else engine::DebugLog::Warning("ConsentManager: no ad facade to tell of the consent");
  // The dialogue closes even when no facade was there to receive the consent.
  if (engine::SceneObject* dialogue = consentDialogue.Get()) dialogue->SetActive(false);
}

void ConsentManager::OnPrivacyPolicyButtonClicked() { Open(GetWorld(), &AdsManager::privacyPolicyLink); }

void ConsentManager::OnTermsOfUserButtonClicked() { Open(GetWorld(), &AdsManager::termOfUseLink); }
