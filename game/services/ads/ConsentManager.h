#pragma once

#include "engine/component.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"

// The age and consent dialog the facade shows before ads start: the player picks an
// age on a slider, and consents once it is above 0.
class ConsentManager : public engine::Component {
 public:
  int _userAge = 0;
  engine::Ref<engine::TextLabel> ageCounter;
  engine::Ref<engine::Button> continueButton;
  engine::Ref<engine::SceneObject> consentDialogue;

  void OnSliderValueChange(float value);
  void OnConsentButtonPressed();
  void OnPrivacyPolicyButtonClicked();
  void OnTermsOfUserButtonClicked();

  const engine::MessageTable& Messages() const override;

 protected:
  void Start() override;
};
