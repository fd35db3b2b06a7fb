#pragma once

#include "engine/audio.h"
#include "engine/component.h"

// What the visit shows over the scene: the Done button, the overlay that covers its
// entry and the hints that point at the next tool, each hidden until its moment.
class UIManangerMedicine : public engine::Component {
 public:
  static engine::Ref<UIManangerMedicine> instance;
  engine::Ref<engine::SceneObject> doneButton;
  engine::Ref<engine::AudioSource> levelCompleteSound;
  engine::Ref<engine::SceneObject> InGameLoading;
  engine::Ref<engine::SceneObject> Thermometerindication;
  engine::Ref<engine::SceneObject> MedicineIndication;
  engine::Ref<engine::SceneObject> Towelindication;
  engine::Ref<engine::SceneObject> waterIndication;
  engine::Ref<engine::SceneObject> Slideuphandindication;
  engine::Ref<engine::SceneObject> SpoonIndication;
  engine::Ref<engine::SceneObject> StethoscopeIndication;
  engine::Ref<engine::SceneObject> EyeDropIndication;
  engine::Ref<engine::SceneObject> WaterSwipUp;

  void DoneButton();
  void HomeButton();
  engine::Routine SceneSwitch();

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
};

// The hint objects, as the tools and the flow name them.
using MedicineHint = engine::Ref<engine::SceneObject> UIManangerMedicine::*;

// The home button pauses the listener on its way out; the visit hears again as it opens.
void UnpauseListener(engine::World& world);

// Shows or hides one hint of the live interface; a missing interface or hint is a
// missing object, so the step that wanted it is logged and skipped.
void ShowMedicineHint(MedicineHint hint, bool shown);
