/*
 * Plays the coin burst and resets it. Start records where each coin lies, CountCoins sends the
 * coins to the counter, and ResetPile later uses the record to put them back under a hidden pile.
 */
#include "game/core/coinReward.h"

#include "engine/ui_rect.h"
#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/core/CoinBalance.h"
#include "kits/tween/transform_tweens.h"
#include "kits/tween/ui_tweens.h"

engine::Ref<coinReward> coinReward::Instance;

namespace {
// A fixed anchored position: moving the counter label does not move the coins' target.
const engine::Vec2 kCounterPosition{450.0f, 1730.0f};
}  // namespace

const engine::MessageTable& coinReward::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("CountCoins", &coinReward::CountCoins),
  });
  return table;
}

void coinReward::Wake() { Instance = this; }

void coinReward::Start() {
  coinsAmount = coins::Balance(GetWorld());
  // One entry per child, in child order. A coin without a RectBox still gets a zero position, or
  // the later indices would shift.
  Attempt("Remembering the coin pile", [&] {
    for (const auto& coin : pileOfCoins->Children()) {
      const auto* box = coin->GetComponent<engine::RectBox>();
      initialPos.push_back(box ? box->AnchoredPosition() : engine::Vec2(0.0f));
      initialRotation.push_back(coin->transform.LocalEulerAngles());
    }
  });
}

void coinReward::CountCoins() {
  pileOfCoins->SetActive(true);
  FlyCoins(1.0f, true);
  // Starts at 1.2 seconds, just before the first coin lands at 0.5 + 0.8 = 1.3.
  Attempt("The coin counter pulse", [&] {
    engine::SceneObject* icon = counter->Object().Parent()->Child(0);
    if (!icon) throw engine::MissingObject("the coin counter's parent has no first child");
    tween::Scale(icon->transform, 1.1f, 0.1f)
        .Repeat(10, tween::LoopStyle::BackAndForth)
        .Curve(tween::Ease::InOutSine)
        .StartAfter(1.2f);
  });
  StartRoutine(ResetPile());
}

void coinReward::FlyCoins(float scale, bool toCounter) {
  const auto& pile = pileOfCoins->Children();
  for (size_t i = 0; i < pile.size(); ++i) {
    engine::SceneObject& coin = *pile[i];
    // Staggers the coins: number 3 pops at 0.3 seconds, flies and turns from 0.8 and shrinks from
    // 1.8 to 2.1.
    const float d = 0.1f * static_cast<float>(i);
    // A coin added after Start has no record and goes back to zero.
    const bool known = i < initialPos.size();
    tween::Scale(coin.transform, scale, 0.3f).Curve(tween::Ease::OutBack).StartAfter(d);
    if (auto* box = coin.GetComponent<engine::RectBox>()) {
      const engine::Vec2 target = toCounter ? kCounterPosition : known ? initialPos[i] : engine::Vec2(0.0f);
      tween::MoveAnchored(*box, target, 0.8f).Curve(tween::Ease::InBack).StartAfter(d + 0.5f);
    }
    const engine::Vec3 upright = toCounter || !known ? engine::Vec3(0.0f) : initialRotation[i];
    tween::TurnLocal(coin.transform, upright, 0.5f).Curve(tween::Ease::Flash).StartAfter(d + 0.5f);
    tween::Scale(coin.transform, 0.0f, 0.3f).Curve(tween::Ease::OutBack).StartAfter(d + 1.5f);
  }
}

engine::Routine coinReward::ResetPile() {
  // Coin i is done at 0.1 * i + 1.8 seconds, so three seconds cover 13 coins.
  co_await engine::Seconds(3.0);
  Attempt("Putting the coins back on the pile", [&] {
    // Hidden first, so the way back is not seen.
    pileOfCoins->SetActive(false);
    FlyCoins(0.0f, false);
  });
}
