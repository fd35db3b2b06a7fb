#pragma once

#include "engine/component.h"

// The level's dirty face is made with the scene, before the cat's skin tone for the day
// is drawn. Once every other start has run, this paints it again on the tone the cat wears,
// so a grey or white cat is not shown a ginger face to wash.
class DirtyFaceTone : public engine::Component {
 public:
  int ExecutionOrder() const override { return 1000; }

 protected:
  void Start() override;
};
