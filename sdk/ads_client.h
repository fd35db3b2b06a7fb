#pragma once

#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/world.h"
#include "sdk/delivery.h"

namespace sdk {

class AdsClient;

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
const char* AdFormatName(AdFormat format);

struct AdError {
  int code = 0;
  std::string message;
};

// A paid event's value: micro-units of the currency.
struct AdValue {
  long long valueMicros = 0;
  std::string currencyCode;
};

struct ResponseInfo {
  std::string text;
  std::optional<std::string> loadedAdapterSourceName;
};

struct Reward {
  std::string type = "coins";
  double amount = 1.0;
};

// How the next load of an ad unit ends.
struct LoadOutcome {
  enum class Kind { Fill, NoFill, Error, Neither };
  Kind kind = Kind::Fill;
  AdError error;
  // What a filled ad reports about itself; some networks report nothing at all.
  std::optional<ResponseInfo> response = ResponseInfo{"stand-in response", "Stand-in Network"};

  static LoadOutcome Fill() { return {}; }
  static LoadOutcome FillWithoutResponse() { return {Kind::Fill, {}, std::nullopt}; }
  static LoadOutcome FillWithoutSourceName() { return {Kind::Fill, {}, ResponseInfo{"stand-in response", {}}}; }
  static LoadOutcome NoFill() { return {Kind::NoFill, {3, "No fill."}, {}}; }
  static LoadOutcome Failure(int code, std::string message) { return {Kind::Error, {code, std::move(message)}, {}}; }
  static LoadOutcome Neither() { return {Kind::Neither, {}, {}}; }
};

// How the next full-screen ad shown plays out. The close button appears after
// `closeButtonSeconds` of real time; a rewarded ad earns its reward `rewardSeconds` in,
// unless it is closed before.
struct ShowScript {
  bool failToOpen = false;
  AdError openError{7, "The ad could not be shown."};
  int paidEvents = 1;
  AdValue value{12500, "USD"};
  bool earnsReward = true;
  double rewardSeconds = 5.0;
  double closeButtonSeconds = 1.0;
  // Whether the game hears its focus come back before or after the closed event.
  bool focusBeforeClosed = true;
};

// The events of a full-screen ad, set by whoever loaded it.
struct FullScreenEvents {
  std::function<void(AdValue)> onPaid;
  std::function<void()> onImpression;
  std::function<void()> onClicked;
  std::function<void()> onOpened;
  std::function<void()> onClosed;
  std::function<void(AdError)> onFailedToOpen;
};

// One loaded interstitial, rewarded or app-open ad.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(AdsClient& client, AdFormat format, std::string adUnit, std::optional<ResponseInfo> response)
      : client_(client), format_(format), adUnit_(std::move(adUnit)), response_(std::move(response)) {}

  FullScreenEvents events;

  AdFormat Format() const { return format_; }
  const std::string& AdUnit() const { return adUnit_; }
  // False once shown or destroyed, unless a test forces an answer.
  bool CanShowAd() const;
  void ForceCanShow(std::optional<bool> answer) { forced_ = answer; }
  void Show(std::function<void(Reward)> onReward = {});
  void Destroy();
  bool Destroyed() const { return destroyed_; }
  std::optional<ResponseInfo> GetResponseInfo() const { return response_; }

 private:
  friend class AdsClient;
  AdsClient& client_;
  AdFormat format_;
  std::string adUnit_;
  std::optional<ResponseInfo> response_;
  std::optional<bool> forced_;
  std::atomic<bool> shown_{false};
  std::atomic<bool> destroyed_{false};
};

enum class AdSize { AnchoredAdaptive, Banner, MediumRectangle };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center, Custom };

struct BannerEvents {
  std::function<void()> onLoaded;
  std::function<void(AdError)> onLoadFailed;
  std::function<void(AdValue)> onPaid;
  std::function<void()> onImpression;
  std::function<void()> onClicked;
  std::function<void()> onOpened;
  std::function<void()> onClosed;
};

// A banner or rectangular banner view: shown once loaded unless it was hidden.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(AdsClient& client, std::string adUnit, AdSize size, AdPosition position, int x, int y)
      : client_(client), adUnit_(std::move(adUnit)), size_(size), position_(position), x_(x), y_(y) {}

  BannerEvents events;

  void Load();
  void Show();
  void Hide();
  void Destroy();
  bool Visible() const { return loaded_ && !hidden_ && !destroyed_; }
  bool Loaded() const { return loaded_; }
  bool Destroyed() const { return destroyed_; }
  AdSize Size() const { return size_; }
  AdPosition Position() const { return position_; }
  std::optional<ResponseInfo> GetResponseInfo() const { return response_; }

 private:
  friend class AdsClient;
  AdsClient& client_;
  std::string adUnit_;
  AdSize size_;
  AdPosition position_;
  int x_, y_;
  std::optional<ResponseInfo> response_;
  std::atomic<bool> loaded_{false};
  std::atomic<bool> hidden_{false};
  std::atomic<bool> destroyed_{false};
};

// One call the game made on the service.
struct AdCall {
  std::string operation;  // "initialize", "load", "show", "destroy", ...
  std::string format;
  std::string adUnit;
  int64_t frame = 0;
  double realTime = 0.0;
};

// Stand-in of the mobile ads service. Per ad unit a test queues how loads end (fill, no
// fill, an error, neither); how shows play out; the latency and thread of every answer.
// On the desktop a full-screen ad is a panel over everything that takes every touch
// while the game loses focus; its close button comes after a scripted delay. Every call
// is recorded and, with a data directory, appended to ads.jsonl there.
class AdsClient : public engine::WorldModule {
 public:
  static constexpr const char* kRequestFileName = "ads.jsonl";
  static constexpr const char* kCloseButton = "AdCloseButton";

  explicit AdsClient(engine::World& world);
  ~AdsClient() override;

  // Scripting.
  void SetInitializeFails(bool fails);
  void QueueLoad(const std::string& adUnit, LoadOutcome outcome);
  // What loads of any unit end in once its queue is empty (a fill by default).
  void SetStandingLoad(LoadOutcome outcome);
  void SetShowScript(ShowScript script);
  void SetLatency(Latency latency);
  // Each answer then takes up to this much longer, drawn from a generator of that seed,
  // so a race test meets answers in ever other orders, yet the same ones every run.
  void SetLatencyJitter(Latency most, uint64_t seed);
  void SetDelivery(Delivery delivery) { lane_.SetDelivery(delivery); }
  void SetFrameWaitsForWorker(bool wait) { lane_.SetFrameWaitsForWorker(wait); }

  // The service.
  void SetIosAppPauseOnBackground(bool pause);
  void SetRaiseAdEventsOnMainThread(bool mainThread);
  void SetRequestConfiguration(std::vector<std::string> testDeviceIds);
  // The status text on success; nothing when the start failed.
  void Initialize(std::function<void(std::optional<std::string>)> done);
  void Load(AdFormat format, const std::string& adUnit,
            std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> done);
  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnit, AdSize size, AdPosition position);
  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnit, AdSize size, int x, int y);

  // The full-screen ad on screen, if any: what the close button does, for a test.
  std::shared_ptr<FullScreenAd> AdOnScreen() const;
  bool CloseButtonShown() const;
  // Where a finger presses the close button, in screen points.
  engine::Vec2 CloseButtonCentre() const;
  // Whether the video on screen will reward, and whether it has.
  bool RewardComing() const;
  bool RewardGiven() const;
  void PressClose();

  std::vector<AdCall> Calls() const;
  std::filesystem::path RequestFile() const;

 private:
  friend class FullScreenAd;
  friend class BannerView;

  LoadOutcome NextLoad(const std::string& adUnit);
  Latency NextLatency();
  void Record(const char* operation, const std::string& format, const std::string& adUnit);
  void ShowAd(const std::shared_ptr<FullScreenAd>& ad, std::function<void(Reward)> onReward);
  void LoadBanner(const std::shared_ptr<BannerView>& banner);
  // Runs the event on the scripted thread, unless its ad has been destroyed by then.
  template <class Owner>
  void Raise(const std::shared_ptr<Owner>& owner, std::function<void()> event);
  void Tick();
  void EndShow();

  engine::World& world_;
  mutable std::mutex mutex_;
  bool initializeFails_ = false;
  std::map<std::string, std::deque<LoadOutcome>> queued_;
  LoadOutcome standing_;
  ShowScript script_;
  Latency latency_{};
  Latency jitter_{0, 0.0};
  std::mt19937_64 jitterRandom_;
  std::vector<AdCall> calls_;
  std::ofstream file_;
  bool fileFailed_ = false;

  // The ad on screen (main thread only).
  struct Showing {
    std::shared_ptr<FullScreenAd> ad;
    std::function<void(Reward)> onReward;
    ShowScript script;
    double openedAt = 0.0;
    bool rewarded = false;
    engine::Ref<engine::SceneObject> panel;
  };
  std::optional<Showing> showing_;
  // Last, so its worker thread is stopped before anything it could touch goes away.
  CallbackLane lane_;
};

}  // namespace sdk
