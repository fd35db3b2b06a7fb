#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui_text.h"

// The coin burst: the coins of a pile pop up, fly to the coin counter and vanish, and
// the counter's icon pulses as they land; a few seconds later the pile is made ready for
// the next burst.
class coinReward : public engine::Component {
 public:
  static engine::Ref<coinReward> Instance;

  engine::Ref<engine::SceneObject> pileOfCoins;
  engine::Ref<engine::TextLabel> counter;
  std::vector<engine::Vec2> initialPos;
  std::vector<engine::Vec3> initialRotation;
  int coinsAmount = 0;

  void CountCoins();

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
  void Start() override;

 private:
  // One pass over the coins: each pops to `scale`, flies to the counter (or back to where
  // it was piled), turns, and shrinks away.
  void FlyCoins(float scale, bool toCounter);
  engine::Routine ResetPile();
};
