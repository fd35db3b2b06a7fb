#pragma once

#include "engine/component.h"

// The board that lists the disease's treatments. It slides in and out with the side
// boards, and its Zoom button brings it up large in the middle of the screen and back.
class TaskBoardManager : public engine::Component {
 public:
  static engine::Ref<TaskBoardManager> instance;
  bool isZoomed = false;

  void Zoom();
  void BoardIn();
  void BoardOut();

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;

 private:
  void MoveTo(engine::Vec2 position);
};
