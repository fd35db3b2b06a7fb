#pragma once

#include "engine/component.h"

// A hair colour that waits for a rewarded ad: pressing its lock asks for the ad, and a
// watched ad takes the lock away for the rest of the activity.
class HairSpray : public engine::Component {
 public:
  void OnRewardAd(engine::Ref<engine::SceneObject> adIcon);

  const engine::MessageTable& Messages() const override;

 private:
  engine::Ref<engine::SceneObject> adIcon_;
};
