#pragma once

#include "engine/component.h"

// What a scene of its own offers while its contents are still to come: the overlay that
// covers its entry and the way back to the salon. Each scene's own interface manager
// takes this over as the scene is built.
class OwnSceneInterface : public engine::Component {
 public:
  static engine::Ref<OwnSceneInterface> instance;
  engine::Ref<engine::SceneObject> InGameLoading;
  // Coming back finishes the activity that came here, so the salon goes on with the next.
  bool resumesLevel = false;

  void HomeButton();

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
};
