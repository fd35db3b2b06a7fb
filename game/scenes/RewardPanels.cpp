/*
 * Builds the coin rewards and wires them to the UI manager, partly by storing references in it and
 * partly by buttons that call its methods by name. The title panel, finish panel and title coin
 * counter are read from the manager, so they must be set before this runs. The coin pile is made
 * before the double-coins button, which passes it along as its argument.
 */
#include "game/scenes/RewardPanels.h"

#include <string>

#include "engine/particles.h"
#include "game/core/RewardPanelController.h"
#include "game/core/UIManager.h"
#include "game/core/coinReward.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/PanelLook.h"

namespace {

using engine::Color;
using engine::SceneObject;
using scenekit::Box;

constexpr int kWatchAdButtons = 3;
constexpr int kCoinsInPile = 10;
const Color kCoinGold{1.0f, 0.8f, 0.2f, 1.0f};

// The free-coins panel: its first child is the card that pops open, holding the ad
// buttons, of which only the next one to watch can be pressed.
void FreeRewardPanel(SceneObject& canvas, UIManager& ui) {
  SceneObject& panel = scenekit::Panel(canvas, "FreeRewardPanel", Box::Fill(), {0, 0, 0, 0.4f}, false);
  auto& rewards = panel.AddComponent<RewardPanelController>();
  ui.FreeRewardPanel = &panel;
  SceneObject& card = scenekit::Panel(panel, "FreeRewardCard", Box::At({0, 0}, {900, 900}), {1, 0.97f, 0.98f, 1});
  scenekit::PopOpen(card);
  scenekit::Label(card, "FreeRewardText", "Watch a video for free coins!", Box::At({0, 250}, {800, 120}), 52);
  // The buttons stand at x -280, 0 and 280, each 240 wide, which leaves 40 between them.
  for (int i = 0; i < kWatchAdButtons; ++i) {
    engine::Button& watch = scenekit::Button(card, "WatchAd" + std::to_string(i), "VIDEO",
                                             Box::At({-280.0f + 280.0f * static_cast<float>(i), -60}, {240, 220}),
                                             nullptr, "", {}, scenekit::kGoColour);
    watch.Object().SetTag("FreeCoins");
    // A click sends the panel two messages: the first carries the pressed button's object, the
    // second has no argument.
    watch.onClick.AddPersistentListener(&panel, "OnButtonPressed", engine::Ref<SceneObject>(&watch.Object()));
    watch.onClick.AddPersistentListener(&panel, "OnRewardButtonPressed");
    watch.SetInteractable(i == ui.ActiveAdButton);
    ui.WatchAd.emplace_back(&watch);
  }
  // The first button is the starting reward button. Taking the front needs a filled list, so the
  // button count must stay at least 1.
  rewards.rewardButton = &ui.WatchAd.front()->Object();
  scenekit::Button(card, "FreeRewardClose", "X", Box::At({390, 390}, {110, 110}), &ui.Object(),
                   "FreeWatchAdRewardClose");
  scenekit::Button(*ui.TitlePanel, "FreeCoinsButton", "FREE", {{1, 0}, {1, 0}, {-120, 320}, {160, 160}},
                   &ui.Object(), "freeWatchRewardOpen", {}, kCoinGold);
}

void CashEffect(engine::Scene& scene, UIManager& ui) {
  SceneObject& cash = scene.CreateObject("CashPrefab");
  cash.transform.SetLocalPosition({5, 28, 60});
  auto& effect = cash.AddComponent<engine::ParticleEffect>();
  effect.playOnWake = false;
  effect.loop = false;
  effect.duration = 1.0f;
  // With no steady emission, all 60 pieces come from the burst. Neither looping nor playing on
  // wake, the effect waits until it is started.
  effect.emissionRate = 0.0f;
  effect.burstCount = 60;
  effect.startColor = kCoinGold;
  effect.startSize = 0.5f;
  effect.startLifetime = 1.5f;
  ui.CashPrefab = &cash;
}

// The pile sits so that the coins' flight, a fixed offset from its centre, ends on the
// title's coin; the coins wait there tilted and shrunk to nothing.
SceneObject& CoinPile(SceneObject& canvas, UIManager& ui) {
  SceneObject& holder = scenekit::Panel(canvas, "CoinReward", Box::Fill());
  auto& burst = holder.AddComponent<coinReward>();
  // Anchored to the canvas's lower left corner, so the pile's centre lies 305 to the right of it
  // and 100 up.
  SceneObject& pile = scenekit::Panel(holder, "PileOfCoins", {{0, 0}, {0, 0}, {305, 100}, {600, 400}}, Color::Clear,
                                      false);
  for (int i = 0; i < kCoinsInPile; ++i) {
    // The colour has to be visible: Panel adds an Image only then, and the next line uses it
    // unchecked.
    SceneObject& coin = scenekit::Panel(pile, "Coin" + std::to_string(i), Box::At({0, 0}, {90, 90}), Color::White);
    coin.GetComponent<engine::Image>()->raycastTarget = false;
    coin.AddComponent<IconLook>().picture = "icons/coin";
    coin.transform.SetLocalScale(engine::Vec3(0.0f));
    // Steps of 36 degrees spread ten coins over the full turn, from 0 to 324; another coin count
    // needs another step.
    coin.transform.SetLocalEulerAngles({0, 0, 36.0f * static_cast<float>(i)});
  }
  burst.pileOfCoins = &pile;
  burst.counter = ui.TitleCoins;
  return holder;
}

}  // namespace

void BuildRewardPanels(engine::Scene& scene, SceneObject& canvas, UIManager& ui) {
  FreeRewardPanel(canvas, ui);
  CashEffect(scene, ui);
  SceneObject& coins = CoinPile(canvas, ui);
  // Beside Claim: the video that doubles the reward.
  scenekit::IconButton(*ui.finishPanel, "Claim2XButton", "icons/video", "x2", Box::At({250, -600}, {300, 170}),
                       &ui.Object(), "Claim2XCoins", engine::Ref<SceneObject>(&coins), art::palette::Sunshine);
}
