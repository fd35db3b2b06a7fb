/*
 * Plays a consent flow from scripted answers and keeps its outcome in a small JSON file.
 * RequestConsentInfoUpdate has to complete without an error first: it sets informed_ and settles
 * whether a form is required. Only then does LoadAndShowConsentFormIfRequired turn the scripted
 * answer into a status, which Keep stores. Both run their work through lane_ after the latency and
 * deliver the callback last, while mutex_ guards the scripted values and the status.
 */
#include "sdk/consent_client.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/debug_log.h"

namespace sdk {

namespace {
// The settled statuses, the only ones taken back from the file. A file that says "required" leaves
// the status Unknown, and the next information update decides afresh.
constexpr ConsentStatus kKept[] = {ConsentStatus::NotRequired, ConsentStatus::Obtained, ConsentStatus::Declined};
}  // namespace

// These strings are also the file format: Keep writes them and the constructor compares against
// them, so a changed spelling makes files already written unrecognised.
const char* ConsentStatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "unknown";
    case ConsentStatus::NotRequired: return "not required";
    case ConsentStatus::Required: return "required";
    case ConsentStatus::Obtained: return "obtained";
    case ConsentStatus::Declined: return "declined";
  }
  return "unknown";
}

ConsentClient::ConsentClient(engine::World& world) : world_(world), lane_(world, "Consent service") {
  if (world_.DataDirectory().empty()) return;
  std::ifstream in(StatusFile());
  if (!in) return;
  try {
    // A missing member or a value that is not a string throws just as bad syntax does, so all of
    // these end in the handler below.
    const std::string kept = nlohmann::json::parse(in).at("status").get<std::string>();
    for (ConsentStatus status : kKept)
      if (kept == ConsentStatusName(status)) status_ = status;
  } catch (const std::exception& error) {
    // The player is simply asked again.
    engine::DebugLog::Error("Consent service: " + StatusFile().string() + " is unreadable (" + error.what() +
                            "); consent will be asked again");
  }
}

ConsentClient::~ConsentClient() = default;

std::filesystem::path ConsentClient::StatusFile() const { return world_.DataDirectory() / kStatusFileName; }

void ConsentClient::SetInfoUpdateError(std::optional<FormError> error) {
  std::lock_guard lock(mutex_);
  infoError_ = std::move(error);
}

void ConsentClient::SetFormAnswer(ConsentFormAnswer answer, FormError error) {
  std::lock_guard lock(mutex_);
  answer_ = answer;
  formError_ = std::move(error);
}

void ConsentClient::SetLatency(Latency latency) {
  std::lock_guard lock(mutex_);
  latency_ = latency;
}

void ConsentClient::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                             std::function<void(std::optional<FormError>)> done) {
  Latency latency;
  {
    std::lock_guard lock(mutex_);
    infoRequests_.push_back(parameters);
    latency = latency_;
  }
  lane_.Schedule(latency, [this, done = std::move(done)] {
    std::optional<FormError> error;
    {
      std::lock_guard lock(mutex_);
      error = infoError_;
      if (!error) {
        informed_ = true;
        // A settled status is not reopened, whatever the script says by now. Any scripted answer
        // other than NotRequired, Error included, makes the form required.
        if (status_ == ConsentStatus::Unknown || status_ == ConsentStatus::Required)
          status_ = answer_ == ConsentFormAnswer::NotRequired ? ConsentStatus::NotRequired : ConsentStatus::Required;
      }
    }
    if (done) lane_.Deliver([done, error] { done(error); });
  });
}

void ConsentClient::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> done) {
  Latency latency;
  {
    std::lock_guard lock(mutex_);
    latency = latency_;
  }
  lane_.Schedule(latency, [this, done = std::move(done)] {
    std::optional<FormError> error;
    std::optional<ConsentStatus> reached;
    {
      std::lock_guard lock(mutex_);
      if (!informed_) {
        error = FormError{1, "the consent information was not updated first"};
      } else if (status_ == ConsentStatus::Required) {
        // Counted before the answer is looked at, so a form that ends in an error counts too. The
        // status then stays Required and a later call shows the form again.
        ++formsShown_;
        switch (answer_) {
          case ConsentFormAnswer::Consents: reached = ConsentStatus::Obtained; break;
          case ConsentFormAnswer::Declines: reached = ConsentStatus::Declined; break;
          case ConsentFormAnswer::Error: error = formError_; break;
          case ConsentFormAnswer::NotRequired: reached = ConsentStatus::NotRequired; break;
        }
      } else {
        reached = status_;
      }
    }
    // Keep locks mutex_ itself, so it has to wait until the block above has released it. It runs
    // before the delivery so that the callback already finds the new status.
    if (reached) Keep(*reached);
    if (done) lane_.Deliver([done, error] { done(error); });
  });
}

void ConsentClient::Keep(ConsentStatus status) {
  {
    std::lock_guard lock(mutex_);
    status_ = status;
  }
  if (world_.DataDirectory().empty()) return;
  std::ofstream out(StatusFile(), std::ios::trunc);
  out << nlohmann::json{{"status", ConsentStatusName(status)}}.dump() << '\n';
  if (!out) engine::DebugLog::Error("Consent service: cannot write " + StatusFile().string());
}

bool ConsentClient::CanRequestAds() const {
  std::lock_guard lock(mutex_);
  return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained;
}

ConsentStatus ConsentClient::Status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

std::vector<ConsentRequestParameters> ConsentClient::InfoRequests() const {
  std::lock_guard lock(mutex_);
  return infoRequests_;
}

size_t ConsentClient::FormsShown() const {
  std::lock_guard lock(mutex_);
  return formsShown_;
}

}  // namespace sdk
