#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/world.h"
#include "sdk/delivery.h"

namespace sdk {

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

// Why the consent service could not answer.
struct FormError {
  int code = 0;
  std::string message;
};

// What the player does with the consent form, when one is required.
enum class ConsentFormAnswer { NotRequired, Consents, Declines, Error };

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained, Declined };
const char* ConsentStatusName(ConsentStatus status);

// Stand-in of the consent service the ad provider asks before it starts ads. A test
// scripts the information update (an error or none) and the player's answer to the
// form; the status it reaches is kept in the data directory, so a later run starts
// from it. On the desktop no consent is required.
class ConsentClient : public engine::WorldModule {
 public:
  static constexpr const char* kStatusFileName = "ads-consent.json";

  explicit ConsentClient(engine::World& world);
  ~ConsentClient() override;

  // Scripting.
  void SetInfoUpdateError(std::optional<FormError> error);
  void SetFormAnswer(ConsentFormAnswer answer, FormError error = {});
  void SetLatency(Latency latency);
  void SetDelivery(Delivery delivery) { lane_.SetDelivery(delivery); }
  void SetFrameWaitsForWorker(bool wait) { lane_.SetFrameWaitsForWorker(wait); }

  // The service. Answers come on the scripted thread.
  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<FormError>)> done);
  void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> done);
  bool CanRequestAds() const;
  ConsentStatus Status() const;

  // What the service was asked, in order.
  std::vector<ConsentRequestParameters> InfoRequests() const;
  size_t FormsShown() const;

 private:
  void Keep(ConsentStatus status);
  std::filesystem::path StatusFile() const;

  engine::World& world_;
  mutable std::mutex mutex_;
  std::optional<FormError> infoError_;
  ConsentFormAnswer answer_ = ConsentFormAnswer::NotRequired;
  FormError formError_;
  Latency latency_{};
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool informed_ = false;
  std::vector<ConsentRequestParameters> infoRequests_;
  size_t formsShown_ = 0;
  // Last, so its worker thread is stopped before anything it could touch goes away.
  CallbackLane lane_;
};

}  // namespace sdk
