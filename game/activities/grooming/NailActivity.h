#pragma once

#include "engine/component.h"
#include "engine/ui_scroll_view.h"

// The panel of nail pieces. A piece dragged out of it stops the panel scrolling until the
// finger lifts; a locked item opens for a rewarded ad, for the rest of the activity.
class NailActivity : public engine::Component {
 public:
  engine::Ref<engine::ScrollView> scrollRect;
  engine::Ref<engine::SceneObject> _adIconObject;

  void ButtonClicked(engine::Ref<engine::SceneObject> adIcon);
  void OnRewardAd();

  const engine::MessageTable& Messages() const override;

 protected:
  void Step() override;
};
