/*
 * Opens a locked nail item in two messages: ButtonClicked stores the item's ad icon, then
 * OnRewardAd asks for the ad, so the icon must arrive first. Step switches the scroll view back on
 * at each pointer-up.
 */
#include "game/activities/grooming/NailActivity.h"

#include <string>

#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/services/ads/AdsManager.h"
#include "kits/touch/finger_down_spawner.h"

const engine::MessageTable& NailActivity::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("ButtonClicked", &NailActivity::ButtonClicked),
      engine::Message("OnRewardAd", &NailActivity::OnRewardAd),
  });
  return table;
}

void NailActivity::Step() {
  if (GetWorld().Input().PointerUp() && scrollRect) scrollRect->SetEnabled(true);
}

void NailActivity::ButtonClicked(engine::Ref<engine::SceneObject> adIcon) { _adIconObject = adIcon; }

void NailActivity::OnRewardAd() {
  // Copied now, so pressing another item before the ad reports back does not change which one
  // opens.
  const engine::Ref<engine::SceneObject> badge = _adIconObject;
  AdsManager::Instance->ShowRewardAd([badge](const std::string&) {
    engine::SceneObject* icon = badge.Get();
    if (!icon) return;
    icon->SetActive(false);
    // The item hands out pieces from now on; nothing of it is saved.
    Attempt("Unlocking the nail item", [&] {
      // The spawner is looked for on the icon's direct parent only; no parent and no spawner end
      // in the same throw.
      engine::SceneObject* item = icon->transform.Parent() ? &icon->transform.Parent()->Object() : nullptr;
      auto* spawner = item ? item->GetComponent<touch::FingerDownSpawner>() : nullptr;
      if (!spawner) throw engine::MissingObject(icon->Name() + " sits on no item that hands out pieces");
      spawner->SetEnabled(true);
    });
  });
}
