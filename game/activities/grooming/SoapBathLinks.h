#pragma once

#include "engine/component.h"

// What the soap drag reaches in the soap bath, which is built on its own: SoapController
// derives from SoapBathLink, soapInformationHandler from SoapInformationLink, and
// UiManagerCleaning from CleaningUiLink, publishing itself in `live` as it wakes (beside
// its own `instance`). While a link finds nothing, the step that uses it does nothing.

// The bath on the soap controller's own object.
class SoapBathLink : public engine::Component {
 public:
  bool isSoapActive = false;    // a soap is held
  bool isShowerActive = false;  // the shower is in use, and soaps stay where they are

  virtual void SoapChange(int index) = 0;
  virtual void ChangeBathTubeParticles() = 0;
};

// On each soap: which one it is, and whether it waits for a rewarded ad.
class SoapInformationLink : public engine::Component {
 public:
  int index = 0;
  bool isUnlocked = false;
  engine::Ref<engine::SceneObject> adIcon;
};

// The cleaning scene's interface.
class CleaningUiLink : public engine::Component {
 public:
  static inline engine::Ref<CleaningUiLink> live;
  engine::Ref<engine::SceneObject> infinityIndicator;  // the hint shown while a soap is held
  engine::Ref<engine::SceneObject> InGameLoading;      // the cover as the scene comes in
};
