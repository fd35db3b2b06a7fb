/*
 * Turns a press on a reward button into a rewarded ad and pays by the button's tag.
 * OnButtonPressed has to come first, as it stores the object whose tag, name and lock the later
 * steps read. OnRewardADButtonPressed then picks the reward and hands it to ShowRewardedAd, which
 * runs it once the ad completes. Some rewards go to the UIManager, while the nail and temporary
 * ones come back to this panel, which then closes itself.
 */
#include "game/core/RewardPanelController.h"

#include <functional>

#include "engine/debug_log.h"
#include "game/core/Attempt.h"
#include "game/core/Feedback.h"
#include "game/core/ItemLockStatus_personal.h"
#include "game/core/RewardedAd.h"
#include "game/core/UIManager.h"
#include "kits/tween/tween_player.h"

engine::Ref<RewardPanelController> RewardPanelController::Instance;

namespace {

using Reward = std::function<void(const std::string&)>;

// The interface pays the coin and bonus rewards; the one there when the ad ends, since
// an ad can outlast a scene.
Reward OnInterface(void (UIManager::*pay)(std::string)) {
  return [pay](const std::string& s) {
    UIManager* ui = UIManager::instance.Get();
    if (!ui) {
      engine::DebugLog::Error("A reward was earned with no interface to pay it");
      return;
    }
    (ui->*pay)(s);
  };
}

// Keeps a reference to the panel that asked for the ad rather than reading Instance, which another
// panel may have taken over by then. If that panel is gone when the ad ends, the reward is logged
// and dropped.
Reward OnPanel(engine::Ref<RewardPanelController> panel, void (RewardPanelController::*pay)(std::string)) {
  return [panel, pay](const std::string& s) {
    RewardPanelController* shown = panel.Get();
    if (!shown) {
      engine::DebugLog::Error("A reward was earned after its reward panel was gone");
      return;
    }
    (shown->*pay)(s);
  };
}

}  // namespace

const engine::MessageTable& RewardPanelController::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("OnButtonPressed", &RewardPanelController::OnButtonPressed),
      engine::Message("OnRewardButtonPressed", &RewardPanelController::OnRewardButtonPressed),
      engine::Message("OnRewardADButtonPressed", &RewardPanelController::OnRewardADButtonPressed),
      engine::Message("OnRewardUserForNail", &RewardPanelController::OnRewardUserForNail),
      engine::Message("RewardUserForNail", &RewardPanelController::RewardUserForNail),
      engine::Message("TemporaryRewardUser", &RewardPanelController::TemporaryRewardUser),
  });
  return table;
}

void RewardPanelController::OnEnabled() {
  // The panel enabled last is the one Instance refers to.
  Instance = this;
  SetOpenAnimation(true);
}

void RewardPanelController::OnDisabled() { SetOpenAnimation(false); }

void RewardPanelController::SetOpenAnimation(bool playing) {
  Attempt("The reward panel's open animation", [&] {
    // The tween player is looked up on the first child only, so the order of the panel's children
    // matters.
    engine::SceneObject* card = Object().Child(0);
    auto* open = card ? card->GetComponent<tween::TweenPlayer>() : nullptr;
    if (!open) throw engine::MissingObject("the reward panel's first child has no tween player");
    open->SetEnabled(playing);
  });
}

void RewardPanelController::OnButtonPressed(engine::Ref<engine::SceneObject> clickedObject) {
  buttonPressedGameObject = clickedObject;
}

void RewardPanelController::OnRewardButtonPressed() {
  feedback::Sound(&SoundManager::itemlocked);
  OnRewardADButtonPressed();
}

void RewardPanelController::OnRewardADButtonPressed() {
  engine::SceneObject* pressed = buttonPressedGameObject.Get();
  // Without an earlier OnButtonPressed, or once the pressed object is gone, no ad is asked for.
  if (!pressed) return;
  const std::string& tag = pressed->Tag();
  // Tags and methods do not match by name: "Claim" pays through Multiplier, while "FreeCoins" pays
  // through Claim. "Dirt" still shows the ad but pays nothing here; a tag outside the list stops
  // before the ad.
  Reward reward;
  if (tag == "FreeCoins") reward = OnInterface(&UIManager::Claim);
  else if (tag == "Claim") reward = OnInterface(&UIManager::Multiplier);
  else if (tag == "ItemClaim") reward = OnInterface(&UIManager::OnSceneEndReward);
  else if (tag == "Temporary") reward = OnPanel(this, &RewardPanelController::TemporaryRewardUser);
  else if (tag == "Nail") reward = OnPanel(this, &RewardPanelController::OnRewardUserForNail);
  else if (tag == "Dirt") reward = [](const std::string&) {};
  else {
    engine::DebugLog::Warning("The reward button '" + pressed->Name() + "' has the tag '" + tag +
                              "', which earns nothing; no ad is shown");
    return;
  }
  ShowRewardedAd("The reward of '" + pressed->Name() + "'", std::move(reward));
}

// The delayed call finds its method by name, so RewardUserForNail has to stay in the message table
// although it is private.
void RewardPanelController::OnRewardUserForNail(std::string) { CallLater("RewardUserForNail", 0.2); }

void RewardPanelController::RewardUserForNail() {
  // The button may have gone during the ad or the delay; the panel closes either way.
  Attempt("Hiding the nail's reward button", [&] { buttonPressedGameObject->SetActive(false); });
  Object().SetActive(false);
}

void RewardPanelController::TemporaryRewardUser(std::string) {
  // A missing button or lock skips only the unlocking, and the panel still closes.
  Attempt("Opening the item lock", [&] {
    auto* lock = buttonPressedGameObject->GetComponent<ItemLockStatus_personal>();
    if (!lock) throw engine::MissingObject("the pressed button '" + buttonPressedGameObject->Name() + "' has no lock");
    lock->UnlockItem();
  });
  Object().SetActive(false);
}
