/*
 * Remembers the pressed lock icon and asks for a rewarded ad; the ad service's callback then hides
 * that icon.
 */
#include "game/activities/grooming/HairSpray.h"

#include <string>

#include "game/services/ads/AdsManager.h"

const engine::MessageTable& HairSpray::Messages() const {
  static const engine::MessageTable table(&Component::Messages(),
                                          {engine::Message("OnRewardAd", &HairSpray::OnRewardAd)});
  return table;
}

void HairSpray::OnRewardAd(engine::Ref<engine::SceneObject> adIcon) {
  adIcon_ = adIcon;
  // The callback may outlive this component, so it holds a Ref and tests it before touching the
  // icon.
  const engine::Ref<HairSpray> self(this);
  AdsManager::Instance->ShowRewardAd([self](const std::string&) {
    if (HairSpray* spray = self.Get())
      if (engine::SceneObject* icon = spray->adIcon_.Get()) icon->SetActive(false);
  });
}
