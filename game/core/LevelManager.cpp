#include "game/core/LevelManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "engine/settings_store.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/core/CoinBalance.h"
#include "game/core/GameController.h"
#include "game/core/IPetLevelState.h"
#include "game/core/UIManager.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsEvents.h"
#include "game/services/analytics/AnalyticsManager.h"

engine::Ref<LevelManager> LevelManager::Instance;

namespace {
// The random day after the thirtieth completed day is drawn from the first thirty.
constexpr int kOrderedDays = 30;
constexpr int kRewardBeforeTheDraw = 100;
// Far more days than anyone plays (a day a minute for years), far from overflowing.
constexpr int kMostDaysPlayed = 1000000000;

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

const engine::MessageTable& LevelManager::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("SpawnActivity", &LevelManager::SpawnActivity),
      engine::Message("SpawnLevel", &LevelManager::SpawnLevel),
      engine::Message("CheckAndPlayNextActivity", &LevelManager::CheckAndPlayNextActivity),
      engine::Message("Adds", &LevelManager::Adds),
  });
  return table;
}

void LevelManager::Wake() {
  if (!engine::ClaimSingleton(Instance, *this, true)) return;
  // A spawn or advance asked for in one load of the main scene belongs to that load:
  // leaving the scene (home within a second of play) must not spawn into the next.
  engine::Ref<LevelManager> self(this);
  GetWorld().Scenes().loaded.push_back([self](engine::Scene&) {
    if (LevelManager* manager = self.Get()) manager->ForgetPendingWork();
  });
  if (DAY.size() < static_cast<size_t>(kOrderedDays))
    engine::DebugLog::Error("The calendar holds " + std::to_string(DAY.size()) +
                            " days, fewer than thirty; random days are drawn from the days it has");
}

void LevelManager::ForgetPendingWork() {
  CancelCall("SpawnActivity");
  if (advance_) StopRoutine(advance_);
  advance_ = 0;
  currentactivity.Reset();
  resuming_ = false;
}

void LevelManager::Start() {
  // A game that ended at its finish panel still owes the reward of the level it completed.
  coins::PayOwed(GetWorld());
  SetLevelState();
}

const calendar::Levels* LevelManager::CurrentLevelRecord() const {
  if (CurrentDay < 0 || CurrentDay >= static_cast<int>(DAY.size())) return nullptr;
  const auto& levels = DAY[static_cast<size_t>(CurrentDay)].Level;
  if (CurrentLevel < 0 || CurrentLevel >= static_cast<int>(levels.size())) return nullptr;
  return &levels[static_cast<size_t>(CurrentLevel)];
}

int LevelManager::RandomDay(int limit) {
  const int days = static_cast<int>(DAY.size());
  return GetWorld().Rng().Range(0, std::max(1, std::min(limit, days)));
}

void LevelManager::RepairStoredPosition() {
  auto& store = GetWorld().Settings();
  // The count of days played only ever grows by one a day: below 0 or near the largest
  // whole number it was written by something else, and adding the next day would overflow.
  if (_titleLevel < 0 || _titleLevel > kMostDaysPlayed) {
    const int repaired = std::clamp(_titleLevel, 0, kMostDaysPlayed);
    engine::DebugLog::Error("Stored count of days played " + std::to_string(_titleLevel) +
                            " is out of range; repaired to " + std::to_string(repaired));
    _titleLevel = repaired;
    store.SetInt("titleday", _titleLevel);
  }
  const int days = static_cast<int>(DAY.size());
  if (days == 0) return;
  if (CurrentDay < 0 || CurrentDay >= days) {
    engine::DebugLog::Error("Stored day " + std::to_string(CurrentDay) + " is outside the calendar of " +
                            std::to_string(days) + " days; a random day is played instead");
    CurrentDay = RandomDay(days);
    CurrentLevel = 0;
    store.SetInt("Day", CurrentDay);
    store.SetInt("Level", 0);
  }
  const int levels = static_cast<int>(DAY[static_cast<size_t>(CurrentDay)].Level.size());
  // Level equal to the count is a finished day, which the roll-over below repairs.
  if (CurrentLevel < 0 || CurrentLevel > levels) {
    engine::DebugLog::Error("Stored level " + std::to_string(CurrentLevel) + " is outside day " +
                            std::to_string(CurrentDay) + "; the day starts again from its first level");
    CurrentLevel = 0;
    store.SetInt("Level", 0);
  }
}

void LevelManager::RollOverFinishedDay() {
  const int days = static_cast<int>(DAY.size());
  // Past the calendar's length there is no next day in order, only a random one, as when
  // a level is completed there; a stored finished day must never leave nothing to play.
  if (_titleLevel < days) CurrentDay += 1;
  if (_titleLevel >= days || CurrentDay >= days) CurrentDay = RandomDay(days);
  CurrentLevel = 0;
  _titleLevel += 1;
  auto& store = GetWorld().Settings();
  store.SetInt("Day", CurrentDay);
  store.SetInt("Level", 0);
  store.SetInt("titleday", _titleLevel);
}

int LevelManager::LevelsOf(int day) const { return static_cast<int>(DAY.at(static_cast<size_t>(day)).Level.size()); }

// A finished day rolls over; an empty level is passed by.
void LevelManager::SettleOnPlayableLevel() {
  size_t positions = DAY.size();
  for (const calendar::Days& day : DAY) positions += day.Level.size();
  for (size_t tried = 0; tried < positions; ++tried) {
    if (CurrentLevel >= LevelsOf(CurrentDay)) {
      RollOverFinishedDay();
      continue;
    }
    if (!CurrentLevelRecord()->Activities.empty()) return;
    // An empty level would leave the player on a gameplay panel with nothing in it.
    engine::DebugLog::Error("Level " + std::to_string(CurrentLevel) + " of day " + std::to_string(CurrentDay) +
                            " has no activities; it is skipped");
    CurrentLevel += 1;
    GetWorld().Settings().SetInt("Level", CurrentLevel);
  }
  engine::DebugLog::Error("No level of the calendar has an activity: there is nothing to play");
}

void LevelManager::SetLevelState() {
  auto& store = GetWorld().Settings();
  CurrentDay = store.GetInt("Day");
  CurrentLevel = store.GetInt("Level");
  _titleLevel = store.GetInt("titleday");
  if (DAY.empty()) {
    engine::DebugLog::Error("The calendar has no days: there is nothing to play");
    return;
  }
  RepairStoredPosition();
  try {
    SettleOnPlayableLevel();
    const calendar::Levels& level = DAY.at(static_cast<size_t>(CurrentDay)).Level.at(static_cast<size_t>(CurrentLevel));
    for (const engine::Template& activity : level.Activities) {
      engine::DebugLog::Info("My Log: activities count");
      engine::SceneObject* prototype = activity.Prototype();
      if (!prototype) continue;
      for (const auto& component : prototype->Components()) {
        auto* state = dynamic_cast<IPetLevelState*>(component.get());
        if (!state) continue;
        engine::DebugLog::Info("My Log: inside activities state");
        state->SetPetInitialState();
        if (activity.Name().find("FaceCleaningController") != std::string::npos) {
          auto* face = GameController::instance->FACE2->GetComponent<engine::SkinnedMeshRenderer>();
          if (face) face->MaterialInstance(0)->SetMainTexture(dirtyFaceTexture);
        }
        break;
      }
    }
  } catch (const std::out_of_range& error) {
    engine::DebugLog::Error(std::string("SetLevelState: ") + error.what());
  }
}

void LevelManager::SpawnLevel() {
  const calendar::Levels* level = CurrentLevelRecord();
  if (!level) {
    engine::DebugLog::Error("SpawnLevel: level " + std::to_string(CurrentLevel) + " of day " +
                            std::to_string(CurrentDay) + " is not in the calendar");
    return;
  }
  // The strip is the interface's; without one the level is still played.
  if (UIManager* ui = UIManager::instance.Get()) {
    Attempt("The activity strip", [&] {
      for (size_t i = 0; i < level->Activities.size(); ++i)
        GetWorld().Templates().Instantiate(ui->Activtyobj, &ui->ActivityCount->transform);
      ui->Activitystart();
    });
  }
  CallLater("SpawnActivity", 1.0);
}

bool LevelManager::Spawn() {
  if (engine::SceneObject* previous = currentactivity.Get()) GetWorld().Destroy(*previous);
  currentactivity.Reset();
  const calendar::Levels* level = CurrentLevelRecord();
  if (!level || CurrentActivityNum < 0 || CurrentActivityNum >= static_cast<int>(level->Activities.size())) {
    engine::DebugLog::Error("No activity " + std::to_string(CurrentActivityNum) + " in level " +
                            std::to_string(CurrentLevel) + " of day " + std::to_string(CurrentDay));
    return false;
  }
  engine::SceneObject* spawned =
      GetWorld().Templates().Instantiate(level->Activities[static_cast<size_t>(CurrentActivityNum)]);
  if (!spawned) return false;
  currentactivity = spawned;
  ++spawnSerial_;
  return true;
}

void LevelManager::SpawnActivity() {
  if (!Spawn()) return;
  AnalyticsManager::TriggerFirebaseEvent(analytics_events::DayStarted(CurrentDay));
  AnalyticsManager::TriggerFirebaseEvent(analytics_events::ActivityStarted(CurrentDay, CurrentActivityNum));
}

void LevelManager::CheckAndPlayNextActivity() {
  if (advance_ && IsRoutineRunning(advance_)) return;
  advance_ = StartRoutine(CheckAndPlayNextActivityRoutine());
}

engine::Routine LevelManager::CheckAndPlayNextActivityRoutine() {
  bool spawnAfterFailure = false;
  bool showLoading = false;
  resuming_ = false;
  try {
    ++endedActivities_;
    if (engine::SceneObject* previous = currentactivity.Get()) GetWorld().Destroy(*previous);
    currentactivity.Reset();
    AdsManager::Instance->CheckInternetConnectionStatus();
    ++CurrentActivityNum;
    const calendar::Levels* level = CurrentLevelRecord();
    if (!level) throw engine::MissingObject("the current level is not in the calendar");
    if (CurrentActivityNum < static_cast<int>(level->Activities.size())) {
      UIManager::instance->InGameLoading->SetActive(true);
      showLoading = true;
    } else {
      const int completedDay = CurrentDay;
      const int completedLevel = CurrentLevel;
      auto& store = GetWorld().Settings();
      const bool medical = std::any_of(level->Activities.begin(), level->Activities.end(),
                                       [](const engine::Template& t) { return t.Name() == "MedicalScene"; });
      if (medical) store.SetInt("CurrentDisease", store.GetInt("CurrentDisease") + 1);
      CurrentActivityNum = 0;
      CurrentLevel += 1;
      const int days = static_cast<int>(DAY.size());
      const bool dayFinished = CurrentLevel >= static_cast<int>(DAY[static_cast<size_t>(CurrentDay)].Level.size());
      if (_titleLevel < days) {
        if (dayFinished) {
          AnalyticsManager::TriggerFirebaseEvent(analytics_events::DayCompleted(CurrentDay));
          CurrentDay += 1;
          CurrentLevel = 0;
          _titleLevel += 1;
          if (_titleLevel >= kOrderedDays || CurrentDay >= days) CurrentDay = RandomDay(kOrderedDays);
        }
      } else if (dayFinished) {
        CurrentDay = RandomDay(days);
        CurrentLevel = 0;
        _titleLevel += 1;
      }
      store.SetInt("Day", CurrentDay);
      store.SetInt("Level", CurrentLevel);
      store.SetInt("titleday", _titleLevel);
      // The finish panel shows the reward before it is drawn; that is what is owed until then.
      coins::Owe(GetWorld(), UIManager::instance ? UIManager::instance->ActivityCoinsEarned : kRewardBeforeTheDraw);
      // The advance and the reward it earned are on disk together, before any completion
      // screen can fail or the game be closed.
      store.Save();
      GameController::instance->LevelComplete(completedDay, completedLevel);
      co_return;
    }
  } catch (const engine::MissingObject& error) {
    engine::DebugLog::Error(std::string("Next activity: ") + error.what());
    spawnAfterFailure = true;
  }
  if (!showLoading && !spawnAfterFailure) co_return;
  co_await engine::Seconds(1.0);
  if (Spawn()) AnalyticsManager::TriggerFirebaseEvent(analytics_events::ActivityStarted(CurrentDay, CurrentActivityNum));
}

void LevelManager::Adds() {
  const int day = CurrentDay + 1;
  const int activity = CurrentActivityNum;
  AdsManager* ads = AdsManager::Instance.Get();
  UIManager* ui = UIManager::instance.Get();
  if (!ads || !ui) return;
  const bool slot = (Contains(daylistone, day) && (activity == 0 || activity == 1)) ||
                    (Contains(daylisttwo, day) && activity == 1) || (Contains(daylistthree, day) && activity == 0) ||
                    (Contains(daylistfour, day) && (activity == 0 || activity == 2));
  if (slot && ads->CheckInterstitialIsAvailable()) ui->ShowAddDirectly();
}
