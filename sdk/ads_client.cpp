/*
 * Simulates an ads service inside the engine: requests are recorded, paired with a scripted
 * outcome and answered later through lane_. Loads take their outcome when they are called, not
 * when the answer falls due. ShowAd builds a poster panel and fills showing_, Tick moves that show
 * along each frame, and EndShow takes it down when the close button is pressed. mutex_ guards the
 * script, the queues and the call log; showing_ is used without it and belongs to the main thread.
 */
#include "sdk/ads_client.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/debug_log.h"
#include "engine/ui_button.h"
#include "engine/ui_canvas.h"
#include "engine/ui_image.h"
#include "engine/ui_rect.h"
#include "engine/ui_text.h"

namespace sdk {

namespace {

// Above everything the game draws.
constexpr int kAdCanvasOrder = 1000;

const char* Poster(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "INTERSTITIAL AD";
    case AdFormat::Rewarded: return "REWARDED VIDEO";
    case AdFormat::AppOpen: return "APP OPEN AD";
    case AdFormat::Banner: return "BANNER AD";
  }
  return "AD";
}

// With equal anchors the size is the box's whole size; with anchors apart it is added to the
// region they span.
engine::RectBox& Box(engine::SceneObject& object, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 position,
                     engine::Vec2 size) {
  auto& rect = object.AddComponent<engine::RectBox>();
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

engine::TextLabel& Text(engine::SceneObject& parent, const char* name, const std::string& text, engine::Vec2 position,
                        int size) {
  engine::SceneObject& object = parent.CreateChild(name);
  // Both anchors sit at the parent's middle, so the position is an offset from its centre.
  Box(object, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {1000, 160});
  auto& label = object.AddComponent<engine::TextLabel>();
  label.text = text;
  label.color = engine::Color::White;
  label.SetFontSize(size);
  return label;
}

}  // namespace

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "app open";
  }
  return "banner";
}

bool FullScreenAd::CanShowAd() const {
  // A forced answer wins over both flags, so forcing true lets ShowAd open an ad a second time. A
  // destroyed ad still does not open, because ShowAd checks that separately.
  if (forced_) return *forced_;
  return !shown_ && !destroyed_;
}

// shared_from_this needs an ad owned by a shared_ptr. The show and its pending events then share
// ownership, so the caller may let go of the ad while it is on screen.
void FullScreenAd::Show(std::function<void(Reward)> onReward) { client_.ShowAd(shared_from_this(), std::move(onReward)); }

void FullScreenAd::Destroy() {
  // Only a flag: the object lives on while anyone holds it, and Raise reads the flag to drop
  // events still under way.
  destroyed_ = true;
  client_.Record("destroy", AdFormatName(format_), adUnit_);
}

void BannerView::Load() { client_.LoadBanner(shared_from_this()); }

void BannerView::Show() {
  // Independent of loading: a banner hidden before its load ends stays invisible when it fills,
  // until this clears the flag.
  hidden_ = false;
  client_.Record("show", "banner", adUnit_);
}

void BannerView::Hide() {
  hidden_ = true;
  client_.Record("hide", "banner", adUnit_);
}

void BannerView::Destroy() {
  destroyed_ = true;
  client_.Record("destroy", "banner", adUnit_);
}

AdsClient::AdsClient(engine::World& world) : world_(world), lane_(world, "Ads service") {
  world_.AddSystem(engine::FramePhase::AfterStep, [this] { Tick(); });
}

AdsClient::~AdsClient() = default;

void AdsClient::SetInitializeFails(bool fails) {
  std::lock_guard lock(mutex_);
  initializeFails_ = fails;
}

void AdsClient::QueueLoad(const std::string& adUnit, LoadOutcome outcome) {
  std::lock_guard lock(mutex_);
  // Outcomes of one unit are used up in the order they were queued, one per load.
  queued_[adUnit].push_back(std::move(outcome));
}

void AdsClient::SetStandingLoad(LoadOutcome outcome) {
  std::lock_guard lock(mutex_);
  standing_ = std::move(outcome);
}

void AdsClient::SetShowScript(ShowScript script) {
  std::lock_guard lock(mutex_);
  script_ = std::move(script);
}

void AdsClient::SetLatency(Latency latency) {
  std::lock_guard lock(mutex_);
  latency_ = latency;
}

void AdsClient::SetLatencyJitter(Latency most, uint64_t seed) {
  std::lock_guard lock(mutex_);
  jitter_ = most;
  // Seeding again restarts the sequence, so the same calls in the same order draw the same delays.
  jitterRandom_.seed(seed);
}

Latency AdsClient::NextLatency() {
  std::lock_guard lock(mutex_);
  Latency latency = latency_;
  // Both bounds are possible for frames. A base of 1 frame and 0.2 s with jitter of 3 frames and
  // 0.5 s gives 1 to 4 frames and 0.2 to 0.7 s. A part whose jitter is zero draws no number at
  // all.
  if (jitter_.frames > 0) latency.frames += std::uniform_int_distribution<int>(0, jitter_.frames)(jitterRandom_);
  if (jitter_.seconds > 0.0) latency.seconds += std::uniform_real_distribution<double>(0.0, jitter_.seconds)(jitterRandom_);
  return latency;
}

// These three settings leave only an entry in the call log; the argument is not recorded.
void AdsClient::SetIosAppPauseOnBackground(bool) { Record("set ios background pause", "", ""); }
void AdsClient::SetRaiseAdEventsOnMainThread(bool) { Record("set events on main thread", "", ""); }
void AdsClient::SetRequestConfiguration(std::vector<std::string>) { Record("set request configuration", "", ""); }

void AdsClient::Record(const char* operation, const std::string& format, const std::string& adUnit) {
  // One lock covers both the file and the list, so the two keep the same order. The mutex is not
  // recursive: callers must have released it before recording.
  std::lock_guard lock(mutex_);
  AdCall call{operation, format, adUnit, world_.Time().frameCount, world_.Time().unscaledTime};
  // After one failed attempt the file is not tried again, so the error is logged once and not on
  // every call.
  if (!world_.DataDirectory().empty() && !fileFailed_) {
    if (!file_.is_open()) file_.open(RequestFile(), std::ios::app);
    if (file_) {
      // One compact object per line. The replace handler swaps invalid UTF-8 in an ad unit for a
      // replacement character, where the default would throw.
      file_ << nlohmann::json{{"operation", call.operation}, {"format", call.format}, {"adUnit", call.adUnit},
                              {"frame", call.frame}, {"realTime", call.realTime}}
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
            << '\n';
      file_.flush();
    } else {
      fileFailed_ = true;
      engine::DebugLog::Error("Ads service: cannot append to " + RequestFile().string() +
                              "; requests are kept in memory only");
    }
  }
  calls_.push_back(std::move(call));
}

std::vector<AdCall> AdsClient::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::filesystem::path AdsClient::RequestFile() const { return world_.DataDirectory() / kRequestFileName; }

LoadOutcome AdsClient::NextLoad(const std::string& adUnit) {
  std::lock_guard lock(mutex_);
  // An unknown unit gets an empty queue here and so falls through to the standing outcome. With
  // one NoFill queued and the default standing outcome, the first load finds no ad and the second
  // fills.
  auto& queue = queued_[adUnit];
  if (queue.empty()) return standing_;
  LoadOutcome next = std::move(queue.front());
  queue.pop_front();
  return next;
}

// The captured owner keeps the ad or banner alive until delivery. destroyed_ is read at that
// moment and not here, so a Destroy in between still silences the event.
template <class Owner>
void AdsClient::Raise(const std::shared_ptr<Owner>& owner, std::function<void()> event) {
  if (!event) return;
  lane_.Deliver([owner, event = std::move(event)] {
    if (!owner->destroyed_) event();
  });
}

void AdsClient::Initialize(std::function<void(std::optional<std::string>)> done) {
  Record("initialize", "", "");
  lane_.Schedule(NextLatency(), [this, done = std::move(done)] {
    bool fails;
    {
      std::lock_guard lock(mutex_);
      // Read when the answer falls due, so a change made after Initialize was called still counts.
      // The lock ends with this block, before the callback is handed on.
      fails = initializeFails_;
    }
    const std::optional<std::string> status = fails ? std::nullopt : std::optional<std::string>("all adapters ready");
    if (done) lane_.Deliver([done, status] { done(status); });
  });
}

void AdsClient::Load(AdFormat format, const std::string& adUnit,
                     std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> done) {
  Record("load", AdFormatName(format), adUnit);
  // Taken at the call, so two loads of one unit get their outcomes in call order even when jitter
  // lets the second answer first.
  LoadOutcome outcome = NextLoad(adUnit);
  lane_.Schedule(NextLatency(), [this, format, adUnit, outcome = std::move(outcome), done = std::move(done)] {
    std::shared_ptr<FullScreenAd> ad;
    std::optional<AdError> error;
    // NoFill and Error both pass on the outcome's error. Neither leaves both values empty, and the
    // callback still runs.
    if (outcome.kind == LoadOutcome::Kind::Fill) ad = std::make_shared<FullScreenAd>(*this, format, adUnit, outcome.response);
    else if (outcome.kind != LoadOutcome::Kind::Neither) error = outcome.error;
    if (done) lane_.Deliver([done, ad, error] { done(ad, error); });
  });
}

std::shared_ptr<BannerView> AdsClient::CreateBannerView(const std::string& adUnit, AdSize size, AdPosition position) {
  Record("create banner view", "banner", adUnit);
  return std::make_shared<BannerView>(*this, adUnit, size, position, 0, 0);
}

std::shared_ptr<BannerView> AdsClient::CreateBannerView(const std::string& adUnit, AdSize size, int x, int y) {
  Record("create banner view", "banner", adUnit);
  // Custom marks that x and y place the banner; the other overload passes zeros for them.
  return std::make_shared<BannerView>(*this, adUnit, size, AdPosition::Custom, x, y);
}

void AdsClient::LoadBanner(const std::shared_ptr<BannerView>& banner) {
  Record("load", "banner", banner->adUnit_);
  LoadOutcome outcome = NextLoad(banner->adUnit_);
  AdValue value;
  {
    std::lock_guard lock(mutex_);
    // Copied at the call: a later SetShowScript does not change what this load pays.
    value = script_.value;
  }
  lane_.Schedule(NextLatency(), [this, banner, outcome = std::move(outcome), value] {
    // A banner destroyed while waiting keeps its old state and hears nothing.
    if (banner->destroyed_) return;
    if (outcome.kind != LoadOutcome::Kind::Fill) {
      // The failure event has to carry an error, so Neither is given one of its own with code 0.
      const AdError error = outcome.kind == LoadOutcome::Kind::Neither ? AdError{0, "Internal error."} : outcome.error;
      if (banner->events.onLoadFailed) Raise(banner, [banner, error] { banner->events.onLoadFailed(error); });
      return;
    }
    // The state is set before the events are raised, so an onLoaded handler already finds the
    // banner loaded and its response in place.
    banner->response_ = outcome.response;
    banner->loaded_ = true;
    if (banner->events.onLoaded) Raise(banner, [banner] { banner->events.onLoaded(); });
    if (banner->events.onImpression) Raise(banner, [banner] { banner->events.onImpression(); });
    if (banner->events.onPaid) Raise(banner, [banner, value] { banner->events.onPaid(value); });
  });
}

void AdsClient::ShowAd(const std::shared_ptr<FullScreenAd>& ad, std::function<void(Reward)> onReward) {
  // Recorded before any check, so refused shows appear in the log too.
  Record("show", AdFormatName(ad->format_), ad->adUnit_);
  ShowScript script;
  {
    std::lock_guard lock(mutex_);
    script = script_;
  }
  if (ad->destroyed_) return;
  // Asked before shown_ is set, because CanShowAd reads that flag; the other way round every
  // unforced ad would be refused.
  const bool couldShow = ad->CanShowAd();
  // Set even when opening fails, so a failed attempt uses up the ad.
  ad->shown_ = true;
  if (script.failToOpen || !couldShow || showing_) {
    // A scripted failure's error comes first. A used ad and a screen already taken by another ad
    // both give code 8.
    const AdError error = script.failToOpen ? script.openError : AdError{8, "The ad has already been shown."};
    if (ad->events.onFailedToOpen) Raise(ad, [ad, error] { ad->events.onFailedToOpen(error); });
    return;
  }

  // The poster, over everything and kept across loads, taking every touch.
  engine::SceneObject& screen = world_.CreateObject("AdScreen");
  world_.KeepAcrossLoads(screen);
  auto& canvas = screen.AddComponent<engine::Canvas>();
  canvas.SetSortOrder(kAdCanvasOrder);
  canvas.SetReferenceResolution({1080.0f, 1920.0f});
  engine::SceneObject& poster = screen.CreateChild("AdPoster");
  // Anchors spanning the whole parent with no added size stretch the poster over the full canvas.
  Box(poster, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  poster.AddComponent<engine::Image>().color = {0.12f, 0.12f, 0.18f, 1.0f};
  Text(poster, "AdFormat", Poster(ad->format_), {0, 200}, 96);
  Text(poster, "AdUnit", ad->adUnit_, {0, 40}, 36);
  Text(poster, "AdCountdown", "", {0, -200}, 64);
  engine::SceneObject& close = poster.CreateChild(kCloseButton);
  // Anchored to the {1, 1} corner and moved 110 units back inwards on both axes.
  Box(close, {1, 1}, {1, 1}, {-110, -110}, {150, 150});
  close.AddComponent<engine::Image>().color = {0.9f, 0.9f, 0.9f, 1.0f};
  close.AddComponent<engine::Button>().onClick.AddListener([this] { PressClose(); });
  Text(close, "Text", "X", {0, 0}, 80).color = engine::Color::Black;
  // Starts hidden; Tick switches it on once the script's delay has passed.
  close.SetActive(false);

  // The script is copied in, so changing it later leaves the running ad alone. Filled before focus
  // is taken away, so code reacting to the focus change already finds the ad on screen.
  showing_ = Showing{ad, std::move(onReward), script, world_.Time().unscaledTime, false, &screen};
  world_.SendApplicationFocus(false);
  if (ad->events.onOpened) Raise(ad, [ad] { ad->events.onOpened(); });
  if (ad->events.onImpression) Raise(ad, [ad] { ad->events.onImpression(); });
  for (int paid = 0; paid < script.paidEvents; ++paid)
    if (ad->events.onPaid) Raise(ad, [ad, value = script.value] { ad->events.onPaid(value); });
}

void AdsClient::Tick() {
  if (!showing_) return;
  Showing& show = *showing_;
  const double elapsed = world_.Time().unscaledTime - show.openedAt;
  const bool rewarded = show.ad->format_ == AdFormat::Rewarded && show.script.earnsReward;
  // The small margin absorbs rounding in the subtraction: 4.99999999 counts as 5 seconds and does
  // not cost another frame.
  if (rewarded && !show.rewarded && elapsed + 1e-7 >= show.script.rewardSeconds) {
    // Set whether or not a callback was given, so the reward is raised once and the countdown text
    // changes either way.
    show.rewarded = true;
    if (show.onReward) Raise(show.ad, [ad = show.ad, onReward = show.onReward] { onReward(Reward{}); });
  }
  engine::SceneObject* panel = show.panel.Get();
  // Checked after the reward, which is therefore still earned if the panel has gone.
  if (!panel) return;
  if (engine::SceneObject* countdown = panel->FindChild("AdPoster/AdCountdown")) {
    // Rounded up, so 5 seconds less 0.2 shows 5 and less 4.3 shows 1. While the reward is pending
    // more than the margin is left, so the text never reads 0.
    const int left = static_cast<int>(std::ceil(show.script.rewardSeconds - elapsed));
    countdown->GetComponent<engine::TextLabel>()->text =
        rewarded && !show.rewarded ? "Reward in " + std::to_string(left) : rewarded ? "Reward earned!" : "";
  }
  if (engine::SceneObject* close = panel->FindChild(std::string("AdPoster/") + kCloseButton))
    if (!close->ActiveSelf() && elapsed + 1e-7 >= show.script.closeButtonSeconds) close->SetActive(true);
}

std::shared_ptr<FullScreenAd> AdsClient::AdOnScreen() const { return showing_ ? showing_->ad : nullptr; }

bool AdsClient::CloseButtonShown() const {
  if (!showing_) return false;
  engine::SceneObject* panel = showing_->panel.Get();
  engine::SceneObject* close = panel ? panel->FindChild(std::string("AdPoster/") + kCloseButton) : nullptr;
  // Counts the parents too: a button that is on under a switched-off panel is not shown.
  return close && close->ActiveInHierarchy();
}

engine::Vec2 AdsClient::CloseButtonCentre() const {
  engine::SceneObject* panel = showing_ ? showing_->panel.Get() : nullptr;
  engine::SceneObject* close = panel ? panel->FindChild(std::string("AdPoster/") + kCloseButton) : nullptr;
  const auto* box = close ? close->GetComponent<engine::RectBox>() : nullptr;
  // The zero vector stands for no button. A button that exists gives its centre even while hidden,
  // so ask CloseButtonShown first.
  if (!box) return engine::Vec2(0.0f);
  const engine::ScreenRect rect = box->ScreenRectangle();
  // A rectangle starting at x 900 and 150 wide gives 975.
  return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

bool AdsClient::RewardComing() const {
  // Stays true after the reward was given; together with a false RewardGiven it means one is still
  // pending.
  return showing_ && showing_->ad->format_ == AdFormat::Rewarded && showing_->script.earnsReward;
}

bool AdsClient::RewardGiven() const { return showing_ && showing_->rewarded; }

// Shared by the poster's button and by direct callers; with no ad on screen it does nothing.
void AdsClient::PressClose() { EndShow(); }

void AdsClient::EndShow() {
  if (!showing_) return;
  Showing show = std::move(*showing_);
  // Moving the value out leaves the optional filled, so it is cleared by hand. Done before focus
  // and events go out, so their handlers find the screen free, and a second press ends nothing
  // twice. Tick also stops here, so a reward not yet earned is lost.
  showing_.reset();
  Record("close", AdFormatName(show.ad->format_), show.ad->adUnit_);
  if (engine::SceneObject* panel = show.panel.Get()) world_.Destroy(*panel);
  const std::shared_ptr<FullScreenAd> ad = show.ad;
  // Here focus returns within this call and the closed event is raised after it. In the other
  // branch the event is raised first and focus follows through the lane.
  if (show.script.focusBeforeClosed) {
    world_.SendApplicationFocus(true);
    if (ad->events.onClosed) Raise(ad, [ad] { ad->events.onClosed(); });
  } else {
    if (ad->events.onClosed) Raise(ad, [ad] { ad->events.onClosed(); });
    // A latency of one frame and no seconds, which puts the focus change behind the closed event.
    lane_.Schedule({1, 0.0}, [this] { world_.SendApplicationFocus(true); });
  }
}

}  // namespace sdk
