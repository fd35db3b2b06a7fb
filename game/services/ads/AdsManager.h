#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "game/services/remoteconfig/RemoteConfigValues.h"

// The ad facade as the game calls it. Until an ad service is plugged in (the services
// scene brings it), interstitials are never available, a rewarded request shows the
// no-reward panel for 1.5 s and grants nothing, and there is no remote configuration.
class AdsManager : public engine::Component {
 public:
  // Each ad call takes up to three callbacks with the provider's outcome text; a
  // missing callback is simply not called.
  using Outcome = std::function<void(const std::string&)>;

  // What a real ad service provides; the facade asks it when one is plugged in.
  class Service {
   public:
    virtual ~Service() = default;
    virtual bool InterstitialReady() = 0;
    virtual void ShowInterstitial(Outcome onComplete, Outcome onSkipped, Outcome onFailed) = 0;
    virtual bool RewardedReady() = 0;
    virtual void ShowRewarded(Outcome onComplete, Outcome onSkipped, Outcome onFailed) = 0;
    virtual bool WantsInternetConnection() = 0;
  };

  // Every call the game made, for the tests and the headless timeline.
  struct Request {
    std::string kind;  // "interstitial", "rewarded", "connectivity"
    double gameTime;
    bool served;
  };

  static engine::Ref<AdsManager> Instance;

  bool CheckInterstitialIsAvailable();
  void ShowInterstitial(Outcome onComplete = {}, Outcome onSkipped = {}, Outcome onFailed = {},
                        const std::string& placement = {});
  void ShowRewardAd(Outcome onComplete = {}, Outcome onSkipped = {}, Outcome onFailed = {},
                    const std::string& placement = {});
  void CheckInternetConnectionStatus();

  // None until the remote configuration has been loaded.
  std::shared_ptr<RemoteConfigValues> FirebaseRemoteConfigObject;

  // Scene data: shown for 1.5 s when a rewarded ad is asked for and none is ready;
  // the offline panel shown 1 s after a connectivity check finds no connection.
  engine::Ref<engine::SceneObject> noRewardPanel;
  engine::Ref<engine::SceneObject> offlinePanel;

  void SetService(std::shared_ptr<Service> service) { service_ = std::move(service); }
  const std::vector<Request>& Requests() const { return requests_; }

 protected:
  void Wake() override;

 private:
  engine::Routine HideAfter(engine::Ref<engine::SceneObject> panel, double seconds);
  engine::Routine ShowAfter(engine::Ref<engine::SceneObject> panel, double seconds);
  void Record(const char* kind, bool served);

  std::shared_ptr<Service> service_;
  std::vector<Request> requests_;
};
