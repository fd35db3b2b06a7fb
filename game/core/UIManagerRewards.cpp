// The interface's coin and reward handlers: the free-coins panel of the title, the two
// rewarded doubles of the level's reward and the bonus item taken for an ad.
#include <stdexcept>

#include "engine/particles.h"
#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/core/CoinBalance.h"
#include "game/core/Feedback.h"
#include "game/core/GameController.h"
#include "game/core/RewardPanelController.h"
#include "game/core/RewardedAd.h"
#include "game/core/UIManager.h"
#include "game/core/coinReward.h"
#include "game/services/analytics/AnalyticsEvents.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "kits/tween/tween_player.h"

namespace {
// Added to the free-coins reward after each claim: a claim that paid 200 is followed by an offer
// of 400.
constexpr int kFreeCoinsStep = 200;
}  // namespace

void UIManager::ShowStoredCoins() { RefreshCoinLabels(); }

// The tween player sits on the panel's first child, so that child has to stay first. Without it or
// its player this throws inside the Attempt.
void UIManager::SetFreeRewardAnimation(bool playing) {
  Attempt("The free-coins panel's animation", [&] {
    engine::SceneObject* card = FreeRewardPanel->Child(0);
    auto* open = card ? card->GetComponent<tween::TweenPlayer>() : nullptr;
    if (!open) throw engine::MissingObject("the free-coins panel's first child has no tween player");
    open->SetEnabled(playing);
  });
}

void UIManager::freeWatchRewardOpen() {
  AnalyticsManager::TriggerFirebaseEvent(analytics_events::kRewardPanelOpen);
  feedback::Sound(&SoundManager::PanelOpen);
  feedback::Pulse();
  SetFreeRewardAnimation(true);
  Attempt("Opening the free-coins panel", [&] {
    TouchInput->SetActive(false);
    FreeRewardPanel->SetActive(true);
    PlayButton->SetActive(false);
  });
}

void UIManager::FreeWatchAdRewardClose() {
  Attempt("The touch input", [&] {
    if (!TouchInput->ActiveSelf()) TouchInput->SetActive(true);
  });
  feedback::Sound(&SoundManager::PanelClose);
  feedback::Pulse();
  SetFreeRewardAnimation(false);
  Attempt("Closing the free-coins panel", [&] {
    FreeRewardPanel->SetActive(false);
    // The card is left switched on under the hidden panel, so the next opening shows it again.
    if (engine::SceneObject* card = FreeRewardPanel->Child(0)) card->SetActive(true);
    PlayButton->SetActive(true);
  });
}

void UIManager::Claim(std::string) { StartRoutine(ClaimRoutine()); }

// Pays the current amount, passes the offer on to the next button and plays the effects. The
// amount for the next claim is raised only after the payment and the second wait, so the order of
// these steps decides what is paid.
engine::Routine UIManager::ClaimRoutine() {
  co_await engine::Seconds(0.1);
  Attempt("The play button", [&] { PlayButton->SetActive(true); });
  coins::Add(GetWorld(), currentRewardamount);
  // The buttons form a ring with one of them pressable. With three buttons and number 2 watched,
  // (2 + 1) % 3 makes 0 the next. With a single button it is switched off and then on again.
  Attempt("The next free-coins button", [&] {
    if (WatchAd.empty()) throw std::out_of_range("there are no free-coins buttons");
    // A stored number that no longer fits the list starts over at the first button.
    if (ActiveAdButton < 0 || static_cast<size_t>(ActiveAdButton) >= WatchAd.size()) ActiveAdButton = 0;
    engine::Button& watched = *WatchAd[static_cast<size_t>(ActiveAdButton)];
    watched.SetInteractable(false);
    watched.Object().SetActive(true);
    ActiveAdButton = (ActiveAdButton + 1) % static_cast<int>(WatchAd.size());
    TouchInput->SetActive(true);
    WatchAd[static_cast<size_t>(ActiveAdButton)]->SetInteractable(true);
  });
  Attempt("Closing the free-coins panel", [&] { FreeRewardPanel->SetActive(false); });
  if (RewardPanelController* panel = RewardPanelController::Instance.Get()) panel->Object().SetActive(false);
  Attempt("The cash effect", [&] {
    auto* cash = CashPrefab->GetComponent<engine::ParticleEffect>();
    if (!cash) throw engine::MissingObject("CashPrefab has no particle effect");
    cash->Play();
  });
  Attempt("The coin burst", [&] { coinReward::Instance->CountCoins(); });
  feedback::Sound(&SoundManager::CoinsCollection);
  // Leaves time for the coins to fly before the title labels are written.
  co_await engine::Seconds(2.3);
  currentRewardamount += kFreeCoinsStep;
  feedback::Sound(&SoundManager::MultiplierSound);
  for (const Label* label : {&TitleCoins, &TitleCoins2, &TitleCoins3}) coins::Show(*label);
}

// The reward is doubled in place, 150 becoming 300, and finshPressed goes on with the doubled
// figure. That is why the paid_ check has to stand before any change.
void UIManager::Multiplier(std::string) {
  if (paid_) {
    engine::DebugLog::Warning("The level's reward was already claimed; the doubled reward is not paid again");
    return;
  }
  Attempt("The no-thanks button", [&] { NothanksButton->SetActive(false); });
  feedback::Sound(&SoundManager::MultiplierSound);
  feedback::Pulse();
  ActivityCoinsEarned *= 2;
  ShowLevelReward();
  Attempt("The claim button", [&] { ClaimButton->SetInteractable(false); });
  finshPressed();
}

void UIManager::OnSceneEndReward(std::string) {
  Attempt("Closing the bonus panel", [&] { BonusPanel->SetActive(false); });
  CloseBonusOffers();
  // The cast turns a negative index into a huge one, so at() throws for it just as for one past
  // the end. LevelFinisher is called outside this Attempt.
  Attempt("The bonus item", [&] { BonusItems.at(static_cast<size_t>(BonusItemIndex))->SetActive(true); });
  if (GameController* game = GameController::instance.Get()) game->LevelFinisher();
  else engine::DebugLog::Error("The bonus item was taken with no game controller to finish the level");
}

// Refuses before an ad is shown, so nobody watches one for a reward already claimed. The object
// passed in is remembered because its coin burst is played only once the ad has been rewarded.
void UIManager::Claim2XCoins(engine::Ref<engine::SceneObject> reward) {
  if (paid_) {
    engine::DebugLog::Warning("The level's reward was already claimed; no ad for the double");
    return;
  }
  _coinReward = reward;
  // The ad can outlast this interface, so the callback holds a Ref and asks it again instead of
  // capturing this.
  engine::Ref<UIManager> self(this);
  ShowRewardedAd("The doubled level reward", [self](const std::string& s) {
    if (UIManager* ui = self.Get()) ui->OnRewardUserForCoinMultiplier(s);
    else engine::DebugLog::Error("The doubled level reward was earned after its finish panel was gone");
  });
}

void UIManager::OnRewardUserForCoinMultiplier(const std::string&) {
  // The claim button may have been pressed while the ad played; the reward is paid once.
  if (paid_) {
    engine::DebugLog::Warning("The level's reward was already claimed; the doubled reward is not paid again");
    return;
  }
  // Set before the buttons and the finish routine are touched, so another reward call is turned
  // away from here on.
  paid_ = true;
  Attempt("Claim buttons", [&] {
    ClaimButton->SetInteractable(false);
    NothanksButton->SetActive(false);
  });
  feedback::Sound(&SoundManager::CoinsCollection);
  StartRoutine(FinishPanelShown(2));
  // Comes after the finish routine is started, because the burst is decoration: it throws when the
  // remembered object is gone or has no coinReward.
  Attempt("The coin burst", [&] {
    auto* burst = _coinReward->GetComponent<coinReward>();
    if (!burst) throw engine::MissingObject("'" + _coinReward->Name() + "' has no coin burst");
    burst->CountCoins();
  });
}
