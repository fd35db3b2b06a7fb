/*
 * Gathers this frame's fingers, from the object's Selectable or straight from the tracker, and
 * passes them on to the translators beside it.
 */
#include "kits/touch/finger_updater.h"

#include "engine/world.h"
#include "kits/touch/fingers.h"
#include "kits/touch/manual_translator.h"
#include "kits/touch/selectable.h"

namespace touch {

void FingerUpdater::Step() {
  std::vector<const Finger*> fingers;
  if (const Selectable* selectable = GetComponent<Selectable>()) {
    fingers = selectable->FollowedFingers();
  } else {
    // These pointers reach into the tracker's own list, so they must not be kept past this frame.
    for (const Finger& finger : Fingers::Of(GetWorld()).All()) fingers.push_back(&finger);
  }
  if (fingers.empty()) return;
  for (ManualTranslator* translator : Object().GetComponents<ManualTranslator>())
    if (translator->Enabled()) translator->Translate(fingers);
}

}  // namespace touch
