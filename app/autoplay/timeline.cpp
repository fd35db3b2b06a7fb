/*
 * Prints a running log of the game by comparing its state at the end of each frame with what was
 * last seen. The constructor hooks the watch into scene loading, analytics and the end of the
 * frame; Look then notes differences in ads, activity, coins and saved progress. Notes from the
 * players go through the same Note, so all lines share one clock and one stream.
 */
#include "app/autoplay/timeline.h"

#include <map>

#include "engine/settings_store.h"
#include "game/core/LevelManager.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "sdk/ads_client.h"

// The constructor fills this by position, so a field added or moved here needs the same change in
// its braces.
struct Timeline::Watch {
  engine::World& world;
  std::FILE* out;
  std::string activity;
  int coins = 0;
  std::string progress;
  // Shared ownership keeps the ad alive after it leaves the screen, so its format can still be
  // read for the closing line.
  std::shared_ptr<sdk::FullScreenAd> ad;
  bool rewardNoted = false;
  std::map<sdk::AdFormat, int> adsShown;

  void Note(const std::string& what) const {
    std::fprintf(out, "[%8.2f s] %s\n", world.Time().time, what.c_str());
    // Flushed line by line, so what was noted is already out if the run stops abruptly.
    std::fflush(out);
  }

  void LookAtAds() {
    sdk::AdsClient& ads = world.Module<sdk::AdsClient>();
    const std::shared_ptr<sdk::FullScreenAd> now = ads.AdOnScreen();
    // When one ad directly follows another, a single look prints the closing and then the showing,
    // and the reward flag starts afresh.
    if (now != ad) {
      if (ad) Note(std::string("ad closed: ") + sdk::AdFormatName(ad->Format()));
      if (now) {
        Note(std::string("ad shown: ") + sdk::AdFormatName(now->Format()));
        ++adsShown[now->Format()];
      }
      ad = now;
      rewardNoted = false;
    }
    if (ad && !rewardNoted && ads.RewardGiven()) {
      rewardNoted = true;
      Note("reward earned");
    }
  }

  // Once a frame, after everything in it has happened.
  void Look() {
    LookAtAds();
    std::string now;
    if (LevelManager* levels = LevelManager::Instance.Get())
      if (engine::SceneObject* current = levels->currentactivity.Get()) now = current->Name();
    // An empty name stands for no activity. A change from one activity to another prints the end
    // of the first before the spawn of the second.
    if (now != activity) {
      if (!activity.empty()) Note("activity ended: " + activity);
      if (!now.empty()) Note("activity spawned: " + now);
      activity = now;
    }
    engine::SettingsStore& store = world.Settings();
    if (store.GetInt("coins") != coins) {
      coins = store.GetInt("coins");
      Note("coins: " + std::to_string(coins));
    }
    const std::string saved = "day " + std::to_string(store.GetInt("Day")) + ", level " +
                              std::to_string(store.GetInt("Level")) + ", title day " +
                              std::to_string(store.GetInt("titleday"));
    // The remembered text starts out empty, so the first look prints the progress the run began
    // with.
    if (saved != progress) {
      progress = saved;
      Note("saved progress: " + saved);
    }
  }
};

Timeline::Timeline(engine::World& world, std::FILE* out) : watch_(std::make_shared<Watch>(Watch{world, out, {}, 0, {}, nullptr, false, {}})) {
  // Taken up front so that the starting balance is not reported as a change.
  watch_->coins = world.Settings().GetInt("coins");
  // The hooks hold the watch weakly: once the timeline is gone they say nothing.
  const std::weak_ptr<Watch> weak = watch_;
  world.Scenes().loaded.push_back([weak](engine::Scene& scene) {
    if (auto watch = weak.lock()) watch->Note("scene loaded: " + scene.Name());
  });
  AnalyticsManager::callObservers.push_back([weak](const std::string& name) {
    if (auto watch = weak.lock()) watch->Note("analytics event: " + name);
  });
  world.AddSystem(engine::FramePhase::EndOfFrame, [weak] {
    if (auto watch = weak.lock()) watch->Look();
  });
}

Timeline::~Timeline() = default;

void Timeline::Note(const std::string& what) { watch_->Note(what); }

void Timeline::NoteAdsShown() {
  // Indexing the map adds a zero for a format that was not shown, so each count has a value to
  // print.
  auto& shown = watch_->adsShown;
  Note("ads shown: " + std::to_string(shown[sdk::AdFormat::Interstitial]) + " interstitial(s), " +
       std::to_string(shown[sdk::AdFormat::Rewarded]) + " rewarded, " + std::to_string(shown[sdk::AdFormat::AppOpen]) +
       " app open");
}
