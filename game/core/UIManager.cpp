/*
 * Drives the main scene from title to payout. Start fills the title from the settings store and
 * either stays there or goes on to PlayButtonPressed, which spawns the level. Activitystart and
 * ActivityDone then walk currentactivity along the strip, with a loading overlay and a counted ad
 * break at each start. The finish panel draws a reward, pays it once under the guard of paid_, and
 * reloads the scene. Buttons and delayed calls are matched by name to the table in Messages, so a
 * renamed method needs its entry kept in step.
 */
#include "game/core/UIManager.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/settings_store.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/core/Attempt.h"
#include "game/core/CameraMoves.h"
#include "game/core/CoinBalance.h"
#include "game/core/GalleryController.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "game/services/RemoteConfigController.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsEvents.h"
#include "game/services/analytics/AnalyticsManager.h"

engine::Ref<UIManager> UIManager::instance;

namespace {

// The stored day counts from zero, so 0 reads as day 1; adding a long long keeps the largest int
// from overflowing.
std::string DayLabel(int titleday) { return "DAY  " + std::to_string(titleday + 1LL); }

std::string AdBreakEvent(bool shown) {
  const LevelManager& levels = *LevelManager::Instance;
  return analytics_events::InterstitialAtAdBreak(shown, levels.CurrentDay, levels.CurrentActivityNum);
}

std::string NextButtonAdEvent(bool shown) {
  return analytics_events::InterstitialOnNextButton(shown, LevelManager::Instance->CurrentDay);
}

// Without a remote config this is false, which leaves the breaks at activity starts on and the
// next-button ads off.
bool AdsOnNextButtonOnly() {
  RemoteConfigController* remote = RemoteConfigController::Instance.Get();
  return remote && remote->adOnNextButton;
}

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) { object->SetActive(shown); }

}  // namespace

// The tables are chained: these entries sit on the dress-up table, which sits on the catalogue's,
// which sits on Component's. The static is built on the first call and shared after that.
const engine::MessageTable& UIManager::Messages() const {
  // Each activity's own buttons answer through the catalogue's table below this one.
  static const engine::MessageTable table(&DressUpMessages(&activity_catalogue::UiHandlers(&Component::Messages())), {
      engine::Message("PlayButtonPressed", &UIManager::PlayButtonPressed),
      engine::Message("Activitystart", &UIManager::Activitystart),
      engine::Message("ActivityDone", &UIManager::ActivityDone),
      engine::Message("ShowInterstitial", &UIManager::ShowInterstitial),
      engine::Message("ShowAddDirectly", &UIManager::ShowAddDirectly),
      engine::Message("ShowInGameLoading", &UIManager::ShowInGameLoading),
      engine::Message("AdOnNextButton", &UIManager::AdOnNextButton),
      engine::Message("HomeButton", &UIManager::HomeButton),
      engine::Message("Home", &UIManager::Home),
      engine::Message("Delay", &UIManager::Delay),
      engine::Message("BonusItemManager", &UIManager::BonusItemManager),
      engine::Message("BonusNoThanks", &UIManager::BonusNoThanks),
      engine::Message("LevelFinisher", &UIManager::LevelFinisher),
      engine::Message("FinishPanelManager", &UIManager::FinishPanelManager),
      engine::Message("UnlockPanelManager", &UIManager::UnlockPanelManager),
      engine::Message("OnUpdateValue", &UIManager::OnUpdateValue),
      engine::Message("OnCompletedLoading", &UIManager::OnCompletedLoading),
      engine::Message("StartItemfill", &UIManager::StartItemfill),
      engine::Message("finshPressed", &UIManager::finshPressed),
      engine::Message("CoinsClaim", &UIManager::CoinsClaim),
      engine::Message("ShopOpen", &UIManager::ShopOpen),
      engine::Message("ShopClose", &UIManager::ShopClose),
      // The complete button several activities share.
      engine::Message("StencilActivityCompleted", &UIManager::StencilActivityCompleted),
      engine::Message("HaidBraiActivityDone", &UIManager::HaidBraiActivityDone),
      engine::Message("PanelOpenSound", &UIManager::PanelOpenSound),
      engine::Message("GallayPanalOpenSound", &UIManager::GallayPanalOpenSound),
      engine::Message("LoadVirtualPetScene", &UIManager::LoadVirtualPetScene),
      engine::Message("GalleryManager", &UIManager::GalleryManager),
      // Coins and rewards.
      engine::Message("freeWatchRewardOpen", &UIManager::freeWatchRewardOpen),
      engine::Message("FreeWatchAdRewardClose", &UIManager::FreeWatchAdRewardClose),
      engine::Message("Claim", &UIManager::Claim),
      engine::Message("Multiplier", &UIManager::Multiplier),
      engine::Message("OnSceneEndReward", &UIManager::OnSceneEndReward),
      engine::Message("Claim2XCoins", &UIManager::Claim2XCoins),
  });
  return table;
}

void UIManager::Wake() {
  if (!engine::ClaimSingleton(instance, *this)) return;
}

void UIManager::SetLabel(const Label& label, const std::string& text) { label->text = text; }

void UIManager::RefreshCoinLabels() {
  for (const Label* label : {&FinishCoins, &TitleCoins, &TitleCoins2, &TitleCoins3}) coins::Show(*label);
}

void UIManager::Start() {
  auto& store = GetWorld().Settings();
  // A throw from one step is logged and skips the steps after it, the reset of HomeButtonState
  // included; what ran before it stands.
  try {
    unlockday = store.GetInt("UnlockDay");
    RefreshCoinLabels();
    const std::string day = DayLabel(store.GetInt("titleday"));
    SetLabel(Days, day);
    SetLabel(Days2, day);

    const int storedDay = store.GetInt("Day");
    const int storedLevel = store.GetInt("Level");
    auto* calendarHolder = levelManagerPrefab.PrototypeComponent<LevelManager>();
    if (!calendarHolder) throw engine::MissingObject("levelManagerPrefab carries no calendar");
    // Read from the prefab's prototype, not the running LevelManager. A day past the calendar
    // throws in at(), and so does a negative one, since the cast turns it into a huge index.
    const auto& markers = calendarHolder->DAY.at(static_cast<size_t>(storedDay)).Level.at(0).Activities;
    for (size_t i = 0; i < markers.size(); ++i) GetWorld().Templates().Instantiate(EyePrefab, &Levels->transform);
    // The markers count the first level's activities, so a later level may be past them.
    for (int i = 0; i < storedLevel && i < Levels->ChildCount(); ++i) Levels->Child(i)->Child(0)->SetActive(true);

    LevelManager& levels = *LevelManager::Instance;
    SetLabel(DialogueText, levels.DAY.at(static_cast<size_t>(storedDay)).Level.at(static_cast<size_t>(storedLevel)).levelDialogue);

    // Back from an activity that had a scene of its own: the title is skipped and the flag
    // cleared, so that the next load of this scene is treated as an ordinary one.
    if (levels.isNewSceneLoaded) {
      Show(TitlePanel, false);
      Show(GamePlayPanel, false);
      engine::DebugLog::Info(" now new scene is true ");
      StartRoutine(GameController::instance->ActivityDelayer());
      levels.isNewSceneLoaded = false;
      // With CurrentActivityNum at 2 the strip position becomes 3: Activitystart then ticks items
      // 0 to 2 and lights item 3.
      levels.ResumeAfterOwnScene();
      // The strip is built afresh: what was played before, the scene of its own included,
      // shows done, and the activity that comes next is the current one.
      currentactivity = levels.CurrentActivityNum + 1;
    }
    // Home writes 1 to keep the reloaded scene on the title; with another value play starts at
    // once. Clearing it afterwards limits the effect to a single load.
    if (store.GetInt("HomeButtonState") != 1) PlayButtonPressed();
    store.SetInt("HomeButtonState", 0);
  } catch (const std::exception& error) {
    engine::DebugLog::Error(std::string("UIManager start: ") + error.what());
  }
}

void UIManager::PlayButtonPressed() {
  auto& store = GetWorld().Settings();
  SoundManager& sound = *SoundManager::instance;
  // Restarts the ad count, so the first two activity starts after a press of play pass without a
  // break.
  store.SetInt("AdsManage", 1);
  Show(Dialogue, false);
  sound.PlaySingle(sound.playbtn);
  Show(TitlePanel, false);
  Show(GamePlayPanel, true);
  // A stored 0 means music is on. The clip must be set before playback starts, or the title's
  // music would go on.
  if (store.GetInt("Music") == 0) {
    sound.BackgroundmusicSource->clip = sound.IngameBG;
    sound.PlayBackgroundMusic();
  }
  LevelManager::Instance->SpawnLevel();
  SetLabel(InGameDays, DayLabel(store.GetInt("titleday")));
  sound.BackgroundmusicSource->volume = 0.2f;
  sound.PlayVoiceline(sound.playVoiceline);
  RefreshCoinLabels();
}

// Brings the whole strip up to currentactivity, so it also suits a strip just built. In each item
// the first child marks it as reached and that child's own first child is the tick for done.
void UIManager::Activitystart() {
  auto& store = GetWorld().Settings();
  const LevelManager& levels = *LevelManager::Instance;
  const auto& level = levels.DAY.at(static_cast<size_t>(store.GetInt("Day"))).Level.at(static_cast<size_t>(store.GetInt("Level")));
  for (int done = 0; done < currentactivity && done < ActivityCount->ChildCount(); ++done) {
    engine::SceneObject& item = *ActivityCount->Child(done);
    item.Child(0)->SetActive(true);
    item.Child(0)->Child(0)->SetActive(true);
  }
  // Past the last activity nothing is lit and no loading overlay or ad follows. With four
  // activities, position 4 ends up in the else branch.
  if (currentactivity < static_cast<int>(level.Activities.size())) {
    engine::SceneObject* item = ActivityCount->Child(currentactivity);
    if (!item) throw std::out_of_range("no strip item " + std::to_string(currentactivity));
    item->Child(0)->SetActive(true);
    ShowLoadingForActivity();
  } else {
    engine::DebugLog::Info(" not have next activity ");
  }
}

// Compares the level manager's spawn serial with the one kept in marker. The markers start at -1,
// so serial 0 still passes the first time; with marker at 4, a call during spawn 5 returns true
// and stores 5, and the next one in that spawn is refused. Without a level manager the serial
// counts as 0.
bool UIManager::FirstForThisSpawn(int& marker, const char* what) {
  const LevelManager* levels = LevelManager::Instance.Get();
  const int spawn = levels ? levels->SpawnSerial() : 0;
  if (spawn == marker) {
    engine::DebugLog::Warning(std::string(what) + " already ran for this activity; the second call is ignored");
    return false;
  }
  marker = spawn;
  return true;
}

void UIManager::ActivityDone() {
  // Once per spawned activity: a done button pressed twice would tick the strip past the
  // activity that is still on and bring the every-third-start interstitial early.
  if (!FirstForThisSpawn(doneSpawn_, "ActivityDone")) return;
  // The tick goes on the activity just finished, so it must come before the increment;
  // Activitystart then reads the new position.
  engine::SceneObject* item = ActivityCount->Child(currentactivity);
  if (!item) throw std::out_of_range("no strip item " + std::to_string(currentactivity));
  item->Child(0)->Child(0)->SetActive(true);
  ++currentactivity;
  Activitystart();
}

void UIManager::ShowLoadingForActivity() {
  auto& store = GetWorld().Settings();
  // The count runs 1, 2, 3: the first two starts store the next number, the third resets it to 1
  // and asks for an ad. The default is 1 because 0 is divisible by three and would bring the ad on
  // the very first start.
  const int count = store.GetInt("AdsManage", 1);
  Show(InGameLoading, true);
  if (count % 3 != 0) {
    store.SetInt("AdsManage", count + 1);
  } else {
    store.SetInt("AdsManage", 1);
    // The two seconds let the loading overlay stand before the ad is requested. The string must
    // match the name in Messages.
    CallLater("ShowInterstitial", 2.0);
  }
}

// Gives way when ads belong to the next button. Otherwise the analytics event goes out whether or
// not an ad is ready, with the flag telling which.
void UIManager::ShowInterstitial() {
  if (AdsOnNextButtonOnly()) return;
  AdsManager& ads = *AdsManager::Instance;
  if (ads.CheckInterstitialIsAvailable()) {
    AnalyticsManager::TriggerFirebaseEvent(AdBreakEvent(true));
    ads.ShowInterstitial();
  } else {
    AnalyticsManager::TriggerFirebaseEvent(AdBreakEvent(false));
  }
}

void UIManager::ShowAddDirectly() {
  ShowInterstitial();
  Show(InGameLoading, true);
}

void UIManager::ShowInGameLoading() { ShowAddDirectly(); }

// The counterpart of ShowInterstitial: the same remote switch lets one of the two act and silences
// the other.
void UIManager::AdOnNextButton() {
  if (!AdsOnNextButtonOnly()) return;
  AdsManager& ads = *AdsManager::Instance;
  if (ads.CheckInterstitialIsAvailable()) {
    ads.ShowInterstitial();
    AnalyticsManager::TriggerFirebaseEvent(NextButtonAdEvent(true));
  } else {
    AnalyticsManager::TriggerFirebaseEvent(NextButtonAdEvent(false));
  }
}

// Unlike Home, this leaves HomeButtonState alone, so the reloaded scene normally goes straight
// back into play, from activity 0. It also loads the scene without waiting for the ad to close.
void UIManager::HomeButton() {
  Attempt("Home button sound", [] { SoundManager::instance->PlaySingle(SoundManager::instance->btnsound); });
  AdsManager* ads = AdsManager::Instance.Get();
  if (ads && !AdsOnNextButtonOnly() && ads->CheckInterstitialIsAvailable()) ads->ShowInterstitial();
  if (LevelManager* levels = LevelManager::Instance.Get()) levels->CurrentActivityNum = 0;
  GetWorld().Scenes().Load("MainScene");
}

void UIManager::Home() {
  // Written before the branches, since both end in a reload whose Start reads it.
  GetWorld().Settings().SetInt("HomeButtonState", 1);
  AdsManager* ads = AdsManager::Instance.Get();
  if (ads && ads->CheckInterstitialIsAvailable()) {
    Show(InGameLoading, true);
    Attempt("Home sound", [] { SoundManager::instance->PlaySingle(SoundManager::instance->btnsound); });
    // The title must come back however the ad ends: completed, skipped or failed.
    engine::World* world = &GetWorld();
    // Captures the world and not this component, so the callback does not rely on the UIManager
    // still existing when the ad ends.
    auto leave = [world](const std::string&) { world->Scenes().Load("MainScene"); };
    ads->ShowInterstitial(leave, leave, leave);
  } else {
    Attempt("Home sound", [] { SoundManager::instance->PlaySingle(SoundManager::instance->btnsound); });
    Show(InGameLoading, true);
    // With no ad to wait for, the overlay stays up for three seconds before Delay loads the scene.
    CallLater("Delay", 3.0);
  }
}

void UIManager::Delay() { GetWorld().Scenes().Load("MainScene"); }

void UIManager::BonusItemManager() {
  GameController& game = *GameController::instance;
  auto pose = [&](const ObjectRef& panel, engine::Vec3 position, engine::Vec3 rotation) {
    Show(panel, true);
    MoveCamera(game.maincamera, position, rotation, 2.0f);
  };
  // A bonus taken for a video is one of the kind offered.
  if (activityNo >= 0 && activityNo < static_cast<int>(BonusItems.size())) BonusItemIndex = activityNo;
  // The number picks the panel and the camera pose that frames it; crowns and headbands share one
  // pose. Other values open nothing.
  switch (activityNo) {
    case 2: pose(HatsSelectionPanel, {0.66f, 25.11f, 79.11f}, {8.676f, -178.049f, 0.636f}); break;
    case 1: pose(CrownSelectionPanel, {1.17f, 27.68f, 73.9f}, {8.676f, -177.019f, 0.636f}); break;
    case 0: pose(HeadBandSelectionPanel, {1.17f, 27.68f, 73.9f}, {8.676f, -177.019f, 0.636f}); break;
    default: break;
  }
}

void UIManager::BonusNoThanks() {
  CloseBonusOffers();
  Attempt("No-thanks sound", [] { SoundManager::instance->PlaySingle(SoundManager::instance->nothanks); });
  GameController::instance->LevelFinisher();
}

void UIManager::LevelFinisher() { GameController::instance->LevelFinisher(); }

void UIManager::FinishPanelManager() {
  // Rearms the payout for this finish panel. It must happen before the routine starts, because the
  // routine tests the flag after its wait.
  paid_ = false;
  StartRoutine(FinishPanelRoutine());
}

void UIManager::ShowLevelReward() {
  Attempt("The level's reward label", [&] { SetLabel(ActivityCoins, std::to_string(ActivityCoinsEarned)); });
}

engine::Routine UIManager::FinishPanelRoutine() {
  Attempt("Finish coins", [&] { RefreshCoinLabels(); });
  ShowLevelReward();
  if (GalleryController* gallery = GalleryController::instance.Get())
    Attempt("The finish picture", [&] { gallery->UpdateFinishPanel(); });
  Show(finishPanel, true);
  if (GetWorld().Settings().GetInt("Music") == 0) {
    Attempt("Finish music", [] {
      SoundManager& sound = *SoundManager::instance;
      sound.StopPlaySingle();
      sound.BackgroundmusicSource->clip = sound.titleBGM;
      sound.PlayBackgroundMusic();
    });
  }
  co_await engine::Seconds(2.0);
  // The reward becomes 100 or 150 two seconds after the panel opens; until then the label shows
  // the earlier amount. A press during the wait sets paid_, and the redraw is skipped.
  ActivityCoinsEarned = GetWorld().Rng().Range(1, 3) == 1 ? 100 : 150;
  if (!paid_) coins::Redraw(GetWorld(), ActivityCoinsEarned);
  // The label shows what a press pays, before the draw as after it.
  ShowLevelReward();
}

void UIManager::UnlockPanelManager() {
  auto& store = GetWorld().Settings();
  if (store.GetInt("titleday") >= 6) {
    Show(UnlockItemParent, false);
    return;
  }
  Attempt("Unlock sound", [] { SoundManager::instance->PlaySingle(SoundManager::instance->UnlockItemSound); });
  ActiveItemIndex = unlockday;
  const int level = store.GetInt("Level");
  // Level 0 counts as a full share, and the others as a fraction: with 2 parts level 1 gives 0.5,
  // with 3 parts levels 1 and 2 give about 0.33 and 0.67. The full case is exactly 1.0, which
  // OnCompletedLoading relies on.
  auto share = [level](float parts) { return level == 0 ? 1.0f : static_cast<float>(level) / parts; };
  switch (ActiveItemIndex) {
    case 0: totalLevelCount = 1; percentage = static_cast<float>(level + 1); break;
    case 1:
    case 2: totalLevelCount = 2; percentage = share(2.0f); break;
    case 3:
    case 4: totalLevelCount = 3; percentage = share(3.0f); break;
    case 5: Show(UnlockItemParent, false); return;
    default: return;
  }
  ItemFill->sprite = ITEMSFILL.at(static_cast<size_t>(ActiveItemIndex));
}

void UIManager::OnUpdateValue() {
  // The text comes from percentage and the bar from loadValue, so the two can differ while the bar
  // is moving. The cast cuts off decimals: 0.667 shows as 66.
  SetLabel(PercentageText, std::to_string(static_cast<int>(percentage * 100.0f)) + " % ");
  auto* image = fillbar->GetComponent<engine::Image>();
  if (!image) throw engine::MissingObject("fillbar has no image");
  image->SetFillAmount(loadValue);
}

void UIManager::OnCompletedLoading() {
  // An exact comparison works because a full share is set to 1.0 directly, not summed up. Call
  // this once per fill, as each call at 1.0 moves the track on by one.
  if (percentage != 1.0f) return;
  const TexturePtr& item = ITEMS.at(static_cast<size_t>(ActiveItemIndex));
  UnlockPanelItem->sprite = item;
  SetLabel(itemName, item ? item->Name() : std::string());
  // ActiveItemIndex keeps pointing at the item just earned; the stored number selects the next one
  // when UnlockPanelManager runs again.
  ++unlockday;
  GetWorld().Settings().SetInt("UnlockDay", unlockday);
  Show(UnlockPanel, true);
}

void UIManager::StartItemfill() {}

// Pays and locks the buttons but loads no scene; that is left to the calling routine. It does not
// test paid_ either, so a caller must have claimed the flag first. A reward of 150 with multiplier
// 1 pays 150.
void UIManager::PayAndLeave(int multiplierAmount) {
  Attempt("Finish button", [&] {
    SoundManager::instance->PlaySingle(SoundManager::instance->btnsound);
    Show(InGameLoading, true);
    ClaimButton->SetInteractable(false);
    Show(NothanksButton, false);
    VibrationManager::instance->Vibrate();
  });
  coins::Claim(GetWorld(), ActivityCoinsEarned * multiplierAmount);
  Attempt("Coin labels", [&] { RefreshCoinLabels(); });
}

void UIManager::finshPressed() {
  if (paid_) return;
  // Set before the routine starts, and shared with CoinsClaim, so pressing both buttons still pays
  // once.
  paid_ = true;
  StartRoutine(FinishPressedRoutine());
}

engine::Routine UIManager::FinishPressedRoutine() {
  // Payment comes before the wait, so the coins are already claimed when the scene is reloaded.
  PayAndLeave(1);
  co_await engine::Seconds(1.0);
  GetWorld().Scenes().Load("MainScene");
  Attempt("Title panel", [&] { Show(TitlePanel, true); });
}

void UIManager::CoinsClaim() {
  if (paid_) return;
  paid_ = true;
  // The coin animation takes 2.3 s; the buttons must not take a second press meanwhile.
  Attempt("Claim buttons", [&] {
    ClaimButton->SetInteractable(false);
    Show(NothanksButton, false);
  });
  Attempt("Claim sound", [] { SoundManager::instance->PlaySingle(SoundManager::instance->CoinsCollection); });
  StartRoutine(FinishPanelShown(1));
}

// Pays 2.3 seconds after the press and reloads one second later, 3.3 seconds in all.
engine::Routine UIManager::FinishPanelShown(int multiplierAmount) {
  co_await engine::Seconds(2.3);
  PayAndLeave(multiplierAmount);
  co_await engine::Seconds(1.0);
  GetWorld().Scenes().Load("MainScene");
  Attempt("Title panel", [&] { Show(TitlePanel, true); });
}

void UIManager::ShopOpen() {
  AnalyticsManager::TriggerFirebaseEvent(analytics_events::kShopPanelOpen);
  SoundManager::instance->PlaySingle(SoundManager::instance->PanelOpen);
}

void UIManager::ShopClose() { SoundManager::instance->PlaySingle(SoundManager::instance->PanelClose); }

void UIManager::PanelOpenSound() { SoundManager::instance->PlaySingle(SoundManager::instance->PanelOpen); }

void UIManager::GallayPanalOpenSound() { SoundManager::instance->PlaySingle(SoundManager::instance->PanelOpen); }

void UIManager::LoadVirtualPetScene() { GetWorld().Scenes().Load("VIrtual Pet"); }

void UIManager::GalleryManager() {
  AnalyticsManager::TriggerFirebaseEvent(analytics_events::kGalleryPanelOpen);
  auto& store = GetWorld().Settings();
  // From a stored titleday of 6 the whole gallery is open. Before that, Day gives the number of
  // leading entries: 3 shows entries 0 to 2, and a negative value counts as 0. Entries beyond that
  // are left as they are, not hidden.
  const size_t shown = store.GetInt("titleday") >= 6 ? GalleryObj.size()
                                                     : static_cast<size_t>(std::max(0, store.GetInt("Day")));
  for (size_t i = 0; i < shown && i < GalleryObj.size(); ++i) Show(GalleryObj[i], true);
}

void UIManager::IndicaionColorChanger(engine::Ref<engine::SceneObject> obj, std::string colorName) {
  static const std::map<std::string, engine::Color> named = {
      {"red", engine::Color::Red},     {"green", engine::Color::Green},   {"blue", engine::Color::Blue},
      {"white", engine::Color::White}, {"black", engine::Color::Black},   {"yellow", engine::Color::Yellow},
      {"cyan", engine::Color::Cyan},   {"magenta", engine::Color::Magenta}, {"clear", engine::Color::Clear},
  };
  auto* image = obj ? obj->GetComponent<engine::Image>() : nullptr;
  if (!image) {
    engine::DebugLog::Info(" Image color does not chnge ");
    return;
  }
  // Names must match exactly, in lower case; an unknown one leaves the image's colour unchanged
  // without a message.
  auto found = named.find(colorName);
  if (found != named.end()) image->color = found->second;
}
