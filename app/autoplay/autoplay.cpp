#include "app/autoplay/autoplay.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/activity_player.h"
#include "app/autoplay/consent_player.h"
#include "app/autoplay/contact_sheet.h"
#include "app/autoplay/day_summary.h"
#include "app/autoplay/gallery_visit.h"
#include "app/autoplay/pet_room_visit.h"
#include "app/autoplay/player_catalogue.h"
#include "app/autoplay/scripted_finger.h"
#include "app/autoplay/timeline.h"
#include "engine/renderer.h"
#include "engine/runner.h"
#include "engine/settings_store.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"

namespace {

// Generous limits in game seconds: a stall is a failure, not a hang.
constexpr double kSalonOpens = 90.0;
constexpr double kSomethingHappens = 60.0;
// The finish panel draws its reward a moment after it opens; a player reads it first.
constexpr double kReadingTheReward = 2.5;
constexpr double kWatchingAVideo = 15.0;
// The shop's tools, and what their locked skins cost: the first 100 coins, each next one 50
// more. A spending player buys the cheapest skin left, one a visit, each tool in turn.
constexpr const char* kShopTools[] = {"PaintBrush", "HairBrush", "SoapBottle", "Scissor", "Shower"};
constexpr int kShopToolCount = static_cast<int>(std::size(kShopTools));
constexpr int kFirstSkinPrice = 100;
constexpr int kSkinPriceStep = 50;
constexpr int kLocksTried = 6;
// The ages the player gives the consent dialog, picked by the seed.
constexpr int kYoungestAge = 18;
constexpr int kAgeSpread = 50;
constexpr int kDaysBetweenGalleryVisits = 5;

bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveInHierarchy(); }

bool PlayWaits() {
  UIManager* ui = UIManager::instance.Get();
  return ui && Shown(ui->TitlePanel) && Shown(ui->PlayButton) && !Shown(ui->GamePlayPanel);
}

bool FinishShown() {
  UIManager* ui = UIManager::instance.Get();
  return ui && Shown(ui->finishPanel) && ui->ClaimButton && ui->ClaimButton->IsInteractable();
}

// The levels left of the planned days, from where the saved progress stands.
int LevelsPlanned(const LevelManager& levels, int days) {
  if (levels.DAY.empty()) return 0;
  int planned = 0;
  for (int d = 0; d < days; ++d) {
    const size_t day = static_cast<size_t>(levels.CurrentDay + d) % levels.DAY.size();
    planned += static_cast<int>(levels.DAY[day].Level.size()) - (d == 0 ? levels.CurrentLevel : 0);
  }
  return planned;
}

class Autoplay {
 public:
  Autoplay(engine::World& world, const AutoplayOptions& options)
      : world_(world), options_(options), runner_(world), finger_(world, runner_, options.seed), timeline_(world), summary_(world),
        players_(ScriptedPlayers(timeline_)), consent_(kYoungestAge + static_cast<int>(options.seed % kAgeSpread)) {
    world.Scenes().loaded.push_back([loads = loads_](engine::Scene&) { ++*loads; });
    if (options.shots) {
      sheet_ = std::make_shared<ContactSheet>(world, options.dataDirectory);
      // The world outlives this run, so its frame hook holds the sheet only weakly.
      world.AddSystem(engine::FramePhase::EndOfFrame, [weak = std::weak_ptr<ContactSheet>(sheet_)] {
        if (auto sheet = weak.lock()) sheet->Watch();
      });
    }
  }

  ~Autoplay() {
    if (sheet_ && sheet_->Write()) timeline_.Note("contact sheet saved: " + (options_.dataDirectory / "contact-sheet.png").string());
    timeline_.NoteAdsShown();
  }

  int Run() {
    if (!GetPastConsent()) return Stop("the consent dialog could not be answered");
    if (!finger_.WaitFor([&] { return SalonOpen(); }, kSalonOpens))
      return Stop("the salon never opened");
    const int planned = LevelsPlanned(*LevelManager::Instance, options_.days);
    timeline_.Note("plan: " + std::to_string(planned) + " level(s) over " + std::to_string(options_.days) + " day(s)");
    int finished = 0;
    while (finished < planned) {
      if (!finger_.WaitFor([&] { return OnScreen() || FinishShown() || PlayWaits() || !Unknown().empty(); },
                           kSomethingHappens))
        return Stop("nothing happened for a minute");
      if (PlayWaits()) {
        if (WantsToShop()) Shop();
        if (WantsToDecorate() && !Decorate()) return Stop("the pet room could not be visited");
        if (WantsToSeeTheGallery()) {
          galleryLookedAt_ = claimed_;
          if (!VisitGallery(finger_, timeline_, options_.dataDirectory)) return Stop("the gallery could not be visited");
        }
        timeline_.Note("pressing play on the title");
        finger_.Press("PlayButton");
      } else if (FinishShown()) {
        Claim(++finished);
        if (WantsToShop() || WantsToDecorate() || WantsToSeeTheGallery()) GoHome();
      } else if (ActivityPlayer* player = OnScreen()) {
        summary_.LevelStarts();
        timeline_.Note("playing " + player->Name());
        if (!player->Play(finger_)) return Stop(player->Name() + " could not be played to its end");
      } else {
        return Stop("there is no scripted player for " + Unknown());
      }
    }
    // A plan of one level ends before the title comes round again.
    if (WantsToDecorate() && !(finger_.WaitFor(PlayWaits, kSomethingHappens) && Decorate()))
      return Stop("the pet room could not be visited");
    if (!VisitTheGallery()) return Stop("the gallery could not be visited");
    timeline_.Note("all " + std::to_string(planned) + " planned level(s) finished");
    return 0;
  }

 private:
  bool SalonOpen() const { return world_.ActiveScene().Name() == "MainScene" && UIManager::instance; }

  // The facade asks once per device, before the salon opens; a later run goes straight on.
  bool GetPastConsent() {
    if (!finger_.WaitFor([&] { return consent_.IsAsked() || SalonOpen(); }, kSalonOpens)) return true;
    if (!consent_.IsAsked()) return true;
    const int age = consent_.Answer(finger_);
    if (age < 0) return false;
    timeline_.Note("consent given: age " + std::to_string(age));
    return true;
  }

  ActivityPlayer* OnScreen() {
    for (auto& player : players_)
      if (player->IsOnScreen()) return player.get();
    return nullptr;
  }

  // The name of a spawned activity that no player knows; empty when there is none.
  std::string Unknown() {
    LevelManager* levels = LevelManager::Instance.Get();
    engine::SceneObject* current = levels ? levels->currentactivity.Get() : nullptr;
    return current && !OnScreen() ? current->Name() : std::string();
  }

  void Claim(int level) {
    ++claimed_;
    finger_.Seconds(kReadingTheReward);
    const std::filesystem::path picture = options_.dataDirectory / ("finish-level-" + std::to_string(level) + ".png");
    if (world_.Module<engine::Renderer>().CaptureToPng(picture)) timeline_.Note("finish screen saved: " + picture.string());
    if (sheet_) sheet_->Take("finish of level " + std::to_string(level));
    const int loadsBefore = *loads_;
    if (!(options_.spend && TryDoubling(loadsBefore))) {
      timeline_.Note("claiming the reward of level " + std::to_string(level));
      finger_.Press(UIManager::instance->ClaimButton->Object().Name());
      // Claiming pays out and reloads the salon for the next level.
      if (!finger_.WaitFor([&] { return *loads_ > loadsBefore && UIManager::instance; }, 10.0))
        timeline_.Note("the salon did not reload after the claim");
    }
    if (const std::string summary = summary_.LevelEnded(); !summary.empty()) timeline_.Note(summary);
  }

  // The double pays through a rewarded ad; with none to watch the reward stays single.
  bool TryDoubling(int loadsBefore) {
    timeline_.Note("asking for a video to double the reward");
    finger_.Press("Claim2XButton");
    // The video runs its few seconds to the reward before the salon reloads.
    if (finger_.WaitFor([&] { return *loads_ > loadsBefore && UIManager::instance; }, kWatchingAVideo)) {
      timeline_.Note("reward doubled: coins " + std::to_string(world_.Settings().GetInt("coins")));
      return true;
    }
    timeline_.Note("no video to watch: the reward stays single");
    return false;
  }

  int NextSkinPrice() const { return kFirstSkinPrice + kSkinPriceStep * (nextSkin_ / kShopToolCount); }
  bool WantsToShop() const {
    return options_.spend && nextSkin_ < kShopToolCount * kLocksTried && world_.Settings().GetInt("coins") >= NextSkinPrice();
  }

  // The shop is on the title: home first, then wait for the title's play button.
  void GoHome() {
    // The loading overlay covers the home button while the next level comes in.
    if (!finger_.WaitFor([] {
          UIManager* ui = UIManager::instance.Get();
          return ui && Shown(ui->GamePlayPanel) && !Shown(ui->InGameLoading);
        }, 10.0))
      return;
    timeline_.Note("going home to the title");
    finger_.Press("HomeButton");
    finger_.WaitFor(PlayWaits, kSomethingHappens);
  }

  // The gallery is on the title: after the last level the player goes home to look at it.
  bool VisitTheGallery() {
    if (!PlayWaits()) GoHome();
    return finger_.WaitFor(PlayWaits, kSomethingHappens) && VisitGallery(finger_, timeline_, options_.dataDirectory);
  }

  bool WantsToDecorate() const { return options_.decorate && !decorated_ && claimed_ > 0; }

  // A player who visits the rooms also looks in on the gallery every few days, to see
  // the pictures the days have unlocked.
  bool WantsToSeeTheGallery() const {
    return options_.decorate && claimed_ > 0 && claimed_ % kDaysBetweenGalleryVisits == 0 && galleryLookedAt_ != claimed_;
  }

  bool Decorate() {
    decorated_ = true;
    if (!VisitPetRoom(finger_, timeline_, options_.dataDirectory)) return false;
    return finger_.WaitFor([&] { return SalonOpen(); }, kSomethingHappens);
  }

  void Shop() {
    const int before = world_.Settings().GetInt("coins");
    timeline_.Note("opening the shop with " + std::to_string(before) + " coins");
    finger_.Press("ShopButton");
    // A tool with fewer locked skins has none at that place: the next one is tried.
    while (nextSkin_ < kShopToolCount * kLocksTried && before >= NextSkinPrice()) {
      const int price = NextSkinPrice();
      const std::string tool = kShopTools[nextSkin_ % kShopToolCount];
      const std::string lock = tool + "Lock" + std::to_string(nextSkin_ / kShopToolCount);
      ++nextSkin_;
      if (!finger_.Press(tool + "Tab") || !finger_.Press(lock)) continue;
      finger_.Frames(2);
      const int after = world_.Settings().GetInt("coins");
      if (after == before - price) timeline_.Note("bought a skin (" + lock + "): coins " + std::to_string(after));
      else timeline_.Note("could not buy the skin " + lock);
      break;
    }
    finger_.Press("ShopCloseButton");
    finger_.Frames(2);
  }

  int Stop(const std::string& why) {
    timeline_.Note("autoplay stopped: " + why);
    return 1;
  }

  engine::World& world_;
  AutoplayOptions options_;
  engine::Runner runner_;
  ScriptedFinger finger_;
  Timeline timeline_;
  DaySummary summary_;
  std::vector<std::unique_ptr<ActivityPlayer>> players_;
  // Scenes loaded so far; shared with the world's listener, which may outlive this run.
  std::shared_ptr<int> loads_ = std::make_shared<int>(0);
  // The place of the next skin to buy in the order the shop is gone through.
  int nextSkin_ = 0;
  bool decorated_ = false;
  int claimed_ = 0;
  int galleryLookedAt_ = 0;
  std::shared_ptr<ContactSheet> sheet_;
  ConsentPlayer consent_;
};

}  // namespace

int RunAutoplay(engine::World& world, const AutoplayOptions& options) { return Autoplay(world, options).Run(); }
