/*
 * Reads the feed once on waking, turns it into two lists of posters, and shows them on canvases
 * built in code. An interstitial is built for each showing and destroyed on closing, while the
 * banner strip is built once and then switched on and off. Buttons reach the handlers by name, so
 * the strings given to the listeners must match the message table. The references to the two
 * screens are the state the other methods go by: an interstitial is up exactly while screen_
 * refers to a live object.
 */
#include "game/services/ads/CrossPromotionManager.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/debug_log.h"
#include "engine/singleton.h"
#include "engine/ui_canvas.h"
#include "engine/world.h"
#include "game/scenes/SceneKit.h"
#include "game/services/StoreLink.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/CrossPromotionPosters.h"

using engine::DebugLog;
using scenekit::Box;

engine::Ref<CrossPromotionManager> CrossPromotionManager::Instance;

namespace {

constexpr const char* kPrefix = "CrossPromotion: ";
// The interstitial covers everything, as a network's ad does; the banner sits under it.
constexpr int kInterstitialOrder = 1000;
constexpr int kBannerOrder = 990;
constexpr float kBannerHeight = 170.0f;

// Each screen is an object of its own that survives scene loads, so it has to be destroyed
// explicitly, as closing and OnDestroyed do.
engine::SceneObject& Screen(engine::World& world, const char* name, int order) {
  engine::SceneObject& screen = world.CreateObject(name);
  world.KeepAcrossLoads(screen);
  auto& canvas = screen.AddComponent<engine::Canvas>();
  canvas.SetSortOrder(order);
  canvas.SetReferenceResolution({1080.0f, 1920.0f});
  return screen;
}

engine::Image& PosterImage(engine::SceneObject& parent, const std::shared_ptr<engine::Texture>& picture) {
  engine::SceneObject& poster = scenekit::Panel(parent, "Poster", Box::Fill(), engine::Color::White);
  auto& image = *poster.GetComponent<engine::Image>();
  image.sprite = picture;
  return image;
}

}  // namespace

const engine::MessageTable& CrossPromotionManager::Messages() const {
  static const engine::MessageTable table(
      &Component::Messages(),
      {engine::Message("CloseCrossPromotionInterstitial", &CrossPromotionManager::CloseCrossPromotionInterstitial),
       engine::Message("OpenInterstitialGame", &CrossPromotionManager::OpenInterstitialGame),
       engine::Message("OpenBannerGame", &CrossPromotionManager::OpenBannerGame)});
  return table;
}

void CrossPromotionManager::Wake() {
  // An instance whose claim is refused stops here, so it reads no feed and its poster lists stay
  // empty.
  if (!engine::ClaimSingleton(Instance, *this, true)) return;
  ReadFeed();
}

void CrossPromotionManager::OnDestroyed() {
  // The screens are not created under this object, so without these calls they would stay behind
  // with buttons that point at a destroyed manager.
  if (engine::SceneObject* screen = screen_.Get()) GetWorld().Destroy(*screen);
  if (engine::SceneObject* banner = banner_.Get()) GetWorld().Destroy(*banner);
}

void CrossPromotionManager::ReadFeed() {
  const std::filesystem::path directory = GetWorld().DataDirectory();
  const std::filesystem::path file = directory / feedFile;
  std::error_code error;
  // The overload with an error code reports trouble as false instead of throwing. Having no feed
  // is an ordinary case, hence an info line and not an error.
  if (directory.empty() || !std::filesystem::is_regular_file(file, error)) {
    DebugLog::Info(std::string(kPrefix) + "no feed at " + file.string() + "; no games are promoted");
    return;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // This catches a file that exists but could not be opened. An empty file passes here and is
  // rejected by the JSON parser instead.
  if (!in) {
    DebugLog::Error(std::string(kPrefix) + "cannot read the feed " + file.string() + "; no games are promoted");
    return;
  }
  std::optional<CrossPromotionData> feed = ReadCrossPromotionFeed(text.str(), file.string());
  // The lists stay empty after a rejected feed, which makes both show methods return false.
  if (!feed) return;
  // The records must be in place before the next two lines, which build the posters from them.
  crossPromotionData = std::move(*feed);
  interstitials_ = Posters(crossPromotionData.interstitialGamesList.interstitialDataList, false);
  banners_ = Posters(crossPromotionData.bannerGamesList.bannerDataList, true);
  DebugLog::Info(std::string(kPrefix) + std::to_string(interstitials_.size()) + " interstitial(s) and " +
                 std::to_string(banners_.size()) + " banner(s) from " + file.string());
}

// The screen's shape is measured here, when the feed is read, and the posters are not chosen again
// if it changes later. A square screen counts as portrait.
template <class Data>
std::vector<CrossPromotionManager::Poster> CrossPromotionManager::Posters(const std::vector<Data>& games,
                                                                         bool banner) const {
  const engine::Device& device = GetWorld().Platform();
  const auto orientation = device.ScreenWidth() > device.ScreenHeight() ? cross_promotion::Orientation::Landscape
                                                                        : cross_promotion::Orientation::Portrait;
  const auto kind = banner ? cross_promotion::PosterKind::Banner : cross_promotion::PosterKind::Interstitial;
  std::vector<Poster> posters;
  for (const Data& game : games) {
    // An entry with no picture for this screen's shape has nothing to show on it.
    const std::string& picture =
        orientation == cross_promotion::Orientation::Portrait ? game.portraitImagePath : game.landscapeImagePath;
    if (picture.empty()) {
      DebugLog::Info(std::string(kPrefix) + game.bundleID + " has no " +
                     cross_promotion::OrientationName(orientation) + " picture; not shown");
      continue;
    }
    // The path in the feed only decides whether the game is shown in this shape. The picture
    // itself comes from CachedPoster, which is given the ID, kind and orientation but not that
    // path.
    posters.push_back({game.bundleID, cross_promotion::CachedPoster(GetWorld().DataDirectory(), game.bundleID, kind,
                                                                    orientation)});
  }
  return posters;
}

// --- the interstitial ---

bool CrossPromotionManager::ShowCrossPromotionInterstitialAD(Outcome onComplete, Outcome, Outcome onFailed) {
  // With no posters the answer is false and no callback runs; with one already on screen onFailed
  // is called as well.
  if (interstitials_.empty()) return false;
  if (screen_) {
    if (onFailed) onFailed(kBusyOutcome);
    return false;
  }
  // The counter only grows and the remainder picks the poster, so three posters are shown in the
  // order 0, 1, 2, 0.
  const Poster& poster = interstitials_[nextInterstitial_ % interstitials_.size()];
  ++nextInterstitial_;
  // The ID is copied because the store button and the closing log line need it after this method
  // has returned.
  shownGame_ = poster.bundleID;
  onComplete_ = std::move(onComplete);
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->HideBanner();

  engine::SceneObject& screen = Screen(GetWorld(), kInterstitialScreen, kInterstitialOrder);
  screen_ = &screen;
  engine::Image& picture = PosterImage(screen, poster.picture);
  // The picture itself is a button, so a press anywhere on the poster opens the store page, not
  // just one on PLAY.
  picture.Object().AddComponent<engine::Button>().onClick.AddPersistentListener(&Object(), "OpenInterstitialGame");
  scenekit::Label(picture.Object(), "GameName", cross_promotion::PromotedGameName(poster.bundleID),
                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -200.0f}, {900.0f, 160.0f}}, 88, art::palette::Ink)
      .bold = true;
  scenekit::Button(picture.Object(), "PlayButton", "PLAY", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -480.0f}, {460.0f, 170.0f}},
                   &Object(), "OpenInterstitialGame", {}, scenekit::kGoColour);
  // The close button starts out inactive and RevealClose finds it again by this name under
  // "Poster/", so the name and the nesting must stay in step with that lookup.
  scenekit::Button(picture.Object(), kCloseButton, "X", {{1.0f, 1.0f}, {1.0f, 1.0f}, {-110.0f, -110.0f}, {150.0f, 150.0f}},
                   &Object(), "CloseCrossPromotionInterstitial", {}, art::palette::Steel)
      .Object()
      .SetActive(false);
  StartRoutine(RevealClose());
  DebugLog::Info(std::string(kPrefix) + "showing the interstitial of " + poster.bundleID);
  return true;
}

// The screen is looked up again after the wait, not captured before it, because it may have been
// closed in the meantime.
engine::Routine CrossPromotionManager::RevealClose() {
  co_await engine::RealSeconds(closeButtonSeconds);
  if (engine::SceneObject* screen = screen_.Get())
    if (engine::SceneObject* close = screen->FindChild(std::string("Poster/") + kCloseButton)) close->SetActive(true);
}

void CrossPromotionManager::CloseCrossPromotionInterstitial() {
  engine::SceneObject* screen = screen_.Get();
  // A second close finds no screen and stops, so the completion callback runs at most once for
  // each showing.
  if (!screen) return;
  GetWorld().Destroy(*screen);
  screen_ = nullptr;
  DebugLog::Info(std::string(kPrefix) + "interstitial of " + shownGame_ + " closed");
  // The callback is moved out and the members are cleared before it runs, so it may ask for
  // another interstitial at once. If screen_ were still set, that request would be refused as
  // busy.
  const Outcome complete = std::move(onComplete_);
  // Moving from the member need not leave it empty, so it is cleared explicitly.
  onComplete_ = nullptr;
  // The banner hidden by the show call is asked for again before the callback, so anything the
  // callback does to the banner comes last.
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowHideBanner();
  if (complete) complete(kClosedOutcome);
}

void CrossPromotionManager::OpenInterstitialGame() {
  // The poster stays up after the store page opens; only closing it reports completion.
  if (screen_) OpenStorePage(shownGame_);
}

// --- the banner ---

bool CrossPromotionManager::ShowCrossPromotionBannerAD() {
  // Everything below relies on this check: BuildBanner indexes the list and RefreshBanner divides
  // by its size.
  if (banners_.empty()) return false;
  if (!banner_) BuildBanner();
  banner_->SetActive(true);
  // Showing a banner that is already up must not start a second routine, or the games would
  // advance twice in each refresh period.
  if (!IsRoutineRunning(refreshing_)) refreshing_ = StartRoutine(RefreshBanner());
  return true;
}

void CrossPromotionManager::BuildBanner() {
  engine::SceneObject& strip = Screen(GetWorld(), kBannerStrip, kBannerOrder);
  // The reference must be set before ShowBannerPoster runs at the end, since that method finds the
  // strip through it.
  banner_ = &strip;
  engine::SceneObject& foot =
      scenekit::Panel(strip, "Strip", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, kBannerHeight / 2}, {0.0f, kBannerHeight}},
                      engine::Color::Clear);
  engine::Image& picture = PosterImage(foot, banners_[bannerIndex_].picture);
  picture.Object().AddComponent<engine::Button>().onClick.AddPersistentListener(&Object(), "OpenBannerGame");
  // The label starts empty because ShowBannerPoster fills in the name, here and at each later
  // change.
  scenekit::Label(picture.Object(), "GameName", "", {{0.5f, 0.5f}, {0.5f, 0.5f}, {40.0f, 0.0f}, {560.0f, 120.0f}}, 56,
                  art::palette::Ink)
      .bold = true;
  scenekit::Button(picture.Object(), "PlayButton", "PLAY", {{1.0f, 0.5f}, {1.0f, 0.5f}, {-130.0f, 0.0f}, {220.0f, 120.0f}},
                   &Object(), "OpenBannerGame", {}, scenekit::kGoColour);
  ShowBannerPoster();
}

// The paths repeat the object names given in BuildBanner, so renaming or renesting an object there
// silently stops the update here.
void CrossPromotionManager::ShowBannerPoster() {
  engine::SceneObject* strip = banner_.Get();
  if (!strip || banners_.empty()) return;
  const Poster& poster = banners_[bannerIndex_ % banners_.size()];
  if (engine::SceneObject* picture = strip->FindChild("Strip/Poster"))
    picture->GetComponent<engine::Image>()->sprite = poster.picture;
  if (engine::SceneObject* name = strip->FindChild("Strip/Poster/GameName"))
    name->GetComponent<engine::TextLabel>()->text = cross_promotion::PromotedGameName(poster.bundleID);
  DebugLog::Info(std::string(kPrefix) + "the banner shows " + poster.bundleID);
}

engine::Routine CrossPromotionManager::RefreshBanner() {
  while (true) {
    // Waiting comes first so that the poster already on the strip gets its full time.
    co_await engine::RealSeconds(crossPromotionData.bannerGamesList.bannerRefreshTime);
    // The index wraps and so stays within the list: with three banners, 2 is followed by 0.
    bannerIndex_ = (bannerIndex_ + 1) % banners_.size();
    ShowBannerPoster();
  }
}

void CrossPromotionManager::HideCrossPromotionBanner() {
  // The routine is stopped along with the strip, otherwise the index would move on while nothing
  // is visible. The index is kept, so the next show resumes with the same game and a full wait.
  StopRoutine(refreshing_);
  if (engine::SceneObject* strip = banner_.Get()) strip->SetActive(false);
}

bool CrossPromotionManager::BannerShown() const {
  const engine::SceneObject* strip = banner_.Get();
  return strip && strip->ActiveSelf();
}

std::string CrossPromotionManager::BannerGame() const {
  return banners_.empty() ? std::string() : banners_[bannerIndex_ % banners_.size()].bundleID;
}

void CrossPromotionManager::OpenBannerGame() {
  // The index and the picture change in the same step of the routine, so the ID found here belongs
  // to the poster on the strip.
  if (BannerShown()) OpenStorePage(BannerGame());
}

void CrossPromotionManager::OpenStorePage(const std::string& bundleID) {
  DebugLog::Info(std::string(kPrefix) + "opening the store page of " + bundleID);
  GetWorld().Platform().OpenLink(StorePageLink(bundleID));
}
