#pragma once

#include "engine/audio.h"
#include "game/activities/grooming/SoapBathLinks.h"

// The cleaning scene's interface: its Done button, which finishes the bath and hands back
// to the salon four seconds later, and its home button.
class UiManagerCleaning : public CleaningUiLink {
 public:
  static engine::Ref<UiManagerCleaning> instance;
  static constexpr double kBackToTheSalon = 4.0;

  engine::Ref<engine::SceneObject> doneButton;
  engine::Ref<engine::AudioSource> levelCompleteSound;

  void DoneButton();
  void HomeButton();

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;

 private:
  void ShowAdUnlessSwitchedOff();
  engine::Routine SceneSwitch();
};
