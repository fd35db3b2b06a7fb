/*
 * Moves configuration values through three stages: what the server holds, what was fetched and
 * waits in fetched_, and what is activated and visible through Keys and Value. Fetch and Activate
 * schedule their work on lane_; CompleteFetch fills fetched_, CompleteActivation moves it into
 * activated_, and both deliver the result once mutex_ is released. PushServerUpdate fills fetched_
 * without a fetch and tells the listeners. The fetched and activated values are saved to a cache
 * file that the constructor loads, so both outlast a run. Methods ending in Locked expect the
 * caller to hold mutex_.
 */
#include "sdk/remote_config_client.h"

#include <cstdint>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/debug_log.h"

namespace sdk {

namespace {

using Json = nlohmann::json;

constexpr const char* kLogPrefix = "Remote config service: ";

// Bytes that are not UTF-8 are replaced, because dump throws on them by default.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The server speaks JSON; values become text the way the service hands them out:
// switches as "true"/"false", numbers in their JSON spelling, nested values as JSON.
// A null is no value at all.
RemoteValueMap ValuesFromJson(const Json& object) {
  RemoteValueMap values;
  for (const auto& [key, value] : object.items()) {
    if (value.is_null()) continue;
    // Strings are taken without their quotes, which Dump would add. The JSON string "5" and the
    // number 5 therefore both become the text 5.
    values[key] = value.is_string() ? value.get<std::string>() : Dump(value);
  }
  return values;
}

// The cache must give back exactly what was activated, even text that is not UTF-8
// (which JSON strings cannot hold): such text is kept as hex digits.
bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    uint32_t point = 0;
    // The lead byte gives the length and the first bits of the point: 0xC3 means two bytes and
    // starts the point at 3. A stray continuation byte such as 0x80 fits no pattern and is
    // refused.
    if (lead < 0x80) length = 1, point = lead;
    else if ((lead & 0xE0) == 0xC0) length = 2, point = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) length = 3, point = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) length = 4, point = lead & 0x07;
    else return false;
    // Has to come before the loop reads ahead: text cut off inside a sequence is refused here
    // instead of being read past its end.
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: for C3 A9, 3 shifted by six is 0xC0, and 0x29 from
      // the second byte makes it 0xE9.
      point = (point << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and points past the last one are not UTF-8 either.
    static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    // kLeast, indexed by length, holds the smallest point that needs that many bytes. C0 80
    // decodes to 0, which is below 0x80, so it is refused as overlong.
    if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Valid text stays a JSON string and anything else becomes an object, so DecodeText tells them
// apart by type and text that merely looks like hex is not mistaken for bytes. The single byte
// 0xFF is kept as {"bytes":"ff"}.
Json EncodeText(const std::string& text) {
  if (IsUtf8(text)) return text;
  static const char* kHex = "0123456789abcdef";
  std::string hex;
  // As unsigned char, each half is an index from 0 to 15; a negative char would index in front of
  // the table.
  for (unsigned char c : text) {
    hex += kHex[c >> 4];
    hex += kHex[c & 0xF];
  }
  return Json{{"bytes", hex}};
}

// Takes back both forms EncodeText writes: "ff" gives 15 * 16 + 15 = 255, the byte 0xFF. Another
// shape, an odd number of digits or an uppercase digit gives nothing.
std::optional<std::string> DecodeText(const Json& json) {
  if (json.is_string()) return json.get<std::string>();
  if (!json.is_object() || !json.contains("bytes") || !json["bytes"].is_string()) return std::nullopt;
  const std::string hex = json["bytes"].get<std::string>();
  if (hex.size() % 2 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string text;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    text += static_cast<char>(high * 16 + low);
  }
  return text;
}

// Pairs rather than an object, since a key may need the same care as a value.
Json CacheFromValues(const RemoteValueMap& values) {
  Json pairs = Json::array();
  for (const auto& [key, value] : values) pairs.push_back(Json::array({EncodeText(key), EncodeText(value)}));
  return pairs;
}

// All or nothing: one bad pair discards the whole map, so no caller starts from part of a
// configuration. If a key is repeated, its last value stays.
std::optional<RemoteValueMap> ValuesFromCache(const Json& pairs) {
  if (!pairs.is_array()) return std::nullopt;
  RemoteValueMap values;
  for (const Json& pair : pairs) {
    if (!pair.is_array() || pair.size() != 2) return std::nullopt;
    auto key = DecodeText(pair[0]);
    auto value = DecodeText(pair[1]);
    if (!key || !value) return std::nullopt;
    values[*key] = *value;
  }
  return values;
}

// A configuration is a few kilobytes of switches; anything far beyond that is not one, and
// a value nested thousands deep would exhaust the stack when it is turned back into text.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
constexpr int kMaxDepth = 64;

// Thrown out of the parser callback to stop the parse at once; returning false there would only
// drop the value and read on.
struct TooDeep {};

// Reads a whole JSON file; nothing when it is missing, a problem when it is not JSON
// within the limits above.
std::optional<Json> ReadJsonFile(const std::filesystem::path& path, std::string& problem) {
  std::error_code error;
  // Returning nothing with problem left empty is how callers learn that there is no file. Every
  // later failure must fill in problem, or it would pass for a missing file.
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) {
    problem = "cannot be read: " + error.message();
    return std::nullopt;
  }
  if (size > kMaxFileBytes) {
    problem = "it is " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxFileBytes) + " allowed";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<size_t>(size), '\0');
  // Holds the file to the size measured above: one that has shrunk since fails the read, and one
  // that has grown is caught by the peek. An empty file gets through and is refused by the parser.
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size())) || in.peek() != std::char_traits<char>::eof()) {
    problem = "cannot be read whole";
    return std::nullopt;
  }
  if (text.find('\0') != std::string::npos) {
    problem = "it holds a NUL byte";
    return std::nullopt;
  }
  try {
    return Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
      // Checked while parsing, so the parse ends at the first value past the limit instead of
      // building the whole tree.
      if (depth > kMaxDepth) throw TooDeep{};
      return true;
    });
  } catch (const TooDeep&) {
    problem = "it nests values more than " + std::to_string(kMaxDepth) + " deep";
  } catch (const Json::exception& parseError) {
    problem = parseError.what();
  }
  return std::nullopt;
}

// Lists added and changed keys first, then removed ones. From a=1, b=2 to a=1, c=3 the result is
// c, then b.
std::vector<std::string> ChangedKeys(const RemoteValueMap& before, const RemoteValueMap& after) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : after) {
    const auto found = before.find(key);
    if (found == before.end() || found->second != value) keys.push_back(key);
  }
  for (const auto& [key, value] : before)
    if (after.find(key) == after.end()) keys.push_back(key);
  return keys;
}

}  // namespace

const char* FetchStatusName(FetchStatus status) {
  switch (status) {
    case FetchStatus::NeverFetched: return "NeverFetched";
    case FetchStatus::Success: return "Success";
    case FetchStatus::Failure: return "Failure";
    case FetchStatus::Pending: return "Pending";
  }
  return "NeverFetched";
}

const char* UpdateErrorName(UpdateError error) {
  switch (error) {
    case UpdateError::None: return "None";
    case UpdateError::ConnectionLost: return "ConnectionLost";
    case UpdateError::ServerError: return "ServerError";
    case UpdateError::MessageInvalid: return "MessageInvalid";
    case UpdateError::NotAuthorized: return "NotAuthorized";
  }
  return "None";
}

std::string FormatFetchTime(const std::optional<std::chrono::system_clock::time_point>& time) {
  if (!time) return "never";
  const std::time_t seconds = std::chrono::system_clock::to_time_t(*time);
  std::tm utc{};
  // Fills the local struct rather than a shared static one, so calls on several threads do not
  // disturb each other. With a four-digit year the text takes 23 characters and its terminator,
  // which fits the buffer.
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

RemoteConfigClient::RemoteConfigClient(engine::World& world)
    : world_(world), lane_(world, "Remote config service") {
  // Runs without the lock: the object is still being built, and the lane has no work yet that
  // could reach it.
  LoadCache();
}

RemoteConfigClient::~RemoteConfigClient() = default;

// ---- scripting ----------------------------------------------------------------

void RemoteConfigClient::SetServerValues(RemoteValueMap values) {
  std::lock_guard lock(mutex_);
  server_ = std::move(values);
}

void RemoteConfigClient::QueueFetchOutcome(FetchOutcome outcome, std::string fault) {
  std::lock_guard lock(mutex_);
  // Each Fetch uses up one queued outcome, in order; the standing one answers whenever the queue
  // is empty.
  fetchScript_.push_back({outcome, std::move(fault)});
}

void RemoteConfigClient::SetStandingFetchOutcome(FetchOutcome outcome, std::string fault) {
  std::lock_guard lock(mutex_);
  standing_ = {outcome, std::move(fault)};
}

void RemoteConfigClient::QueueActivationFault(std::string message) {
  std::lock_guard lock(mutex_);
  activationFaults_.push_back(std::move(message));
}

void RemoteConfigClient::SetFetchInfoFault(std::string message) {
  std::lock_guard lock(mutex_);
  infoFault_ = std::move(message);
}

void RemoteConfigClient::SetFetchLatency(Latency latency) {
  std::lock_guard lock(mutex_);
  fetchLatency_ = latency;
}

void RemoteConfigClient::SetActivationLatency(Latency latency) {
  std::lock_guard lock(mutex_);
  activationLatency_ = latency;
}

void RemoteConfigClient::SetDelivery(Delivery delivery) { lane_.SetDelivery(delivery); }

void RemoteConfigClient::PushServerUpdate(const RemoteValueMap& changes) {
  LiveUpdate update;
  {
    std::lock_guard lock(mutex_);
    bool serverChanged = false;
    // A push adds or overwrites keys and leaves the others alone; it cannot remove one.
    for (const auto& [key, value] : changes) {
      const auto found = server_.find(key);
      if (found != server_.end() && found->second == value) continue;
      server_[key] = value;
      serverChanged = true;
    }
    // A push that changes nothing on the server is not worth waking anyone for.
    if (!serverChanged) return;
    fetched_ = server_;
    // Compared with the activated values rather than the previous fetch, so listeners hear what
    // activating now would change. If x is activated as 1 and the server goes from 1 to 2 and
    // back, the second push names no key and nobody is told.
    update.changedKeys = ChangedKeys(activated_->Snapshot(), *fetched_);
    SaveCacheLocked();
  }
  // Tell takes mutex_ itself, so it can only be called after the block above.
  if (!update.changedKeys.empty()) Tell(update);
}

void RemoteConfigClient::PushUpdateError(UpdateError error) { Tell({error, {}}); }

void RemoteConfigClient::Tell(const LiveUpdate& update) {
  std::vector<UpdateListener> listeners;
  {
    std::lock_guard lock(mutex_);
    // Copied so that the listeners are called without the lock and may add or remove listeners
    // themselves. One that is removed after this point can still receive this update.
    for (const auto& [id, listener] : listeners_) listeners.push_back(listener);
  }
  for (auto& listener : listeners) lane_.Deliver([listener = std::move(listener), update] { listener(update); });
}

// ---- the service --------------------------------------------------------------

void RemoteConfigClient::Fetch(double cacheExpirySeconds, std::function<void(const TaskResult&)> done) {
  Scripted script;
  Latency latency;
  {
    std::lock_guard lock(mutex_);
    ++fetches_;
    // The outcome is drawn at the call, not at completion, so overlapping fetches use the queue in
    // the order they were made even if their latencies differ.
    if (!fetchScript_.empty()) {
      script = std::move(fetchScript_.front());
      fetchScript_.pop_front();
    } else {
      script = standing_;
    }
    latency = fetchLatency_;
  }
  // mutable lets the work move done out of the closure; the lane runs each piece of work once.
  lane_.Schedule(latency, [this, script, cacheExpirySeconds, done = std::move(done)]() mutable {
    CompleteFetch(script, cacheExpirySeconds, std::move(done));
  });
}

void RemoteConfigClient::CompleteFetch(const Scripted& script, double cacheExpirySeconds,
                                       std::function<void(const TaskResult&)> done) {
  TaskResult result;
  {
    std::lock_guard lock(mutex_);
    FetchOutcome outcome = script.outcome;
    // Read at completion, so losing the network during the latency fails the fetch. Only Success
    // is overridden, and that happens before the freshness test: offline, even values that are
    // still fresh count as a failure.
    const bool offline = world_.Platform().Reachability() == engine::NetworkReachability::NotReachable;
    if (offline && outcome == FetchOutcome::Success) outcome = FetchOutcome::Failure;
    const double now = world_.Time().unscaledTime;
    switch (outcome) {
      // A cancelled fetch leaves info_ as it was, so the status of the fetch before it stays
      // visible.
      case FetchOutcome::Cancel:
        result.state = TaskState::Cancelled;
        break;
      case FetchOutcome::Fault:
        result.state = TaskState::Faulted;
        result.fault = script.fault.empty() ? "the fetch failed" : script.fault;
        info_.lastFetchStatus = FetchStatus::Failure;
        break;
      // Failure and Pending leave the result at its defaults and show only in info_, so a caller
      // has to read Info to learn that no new values came.
      case FetchOutcome::Failure:
        info_.lastFetchStatus = FetchStatus::Failure;
        break;
      case FetchOutcome::Pending:
        info_.lastFetchStatus = FetchStatus::Pending;
        break;
      case FetchOutcome::Success: {
        // Within the expiry the fetch succeeds without reading the server. With a last success at
        // 100 s and an expiry of 60, a fetch at 130 is fresh, while one at 160 is not, since 60 is
        // not less than 60. An expiry of zero or less reads the server every time.
        const bool fresh = lastSuccessRealTime_ && cacheExpirySeconds > 0.0 &&
                           now - *lastSuccessRealTime_ < cacheExpirySeconds;
        if (fresh) {
          info_.lastFetchStatus = FetchStatus::Success;
          break;
        }
        // A server file we cannot make sense of is a fetch that failed, not an empty
        // configuration: what was activated before stays, and the retry comes.
        std::optional<RemoteValueMap> served = ReadServerLocked();
        if (!served) {
          info_.lastFetchStatus = FetchStatus::Failure;
          break;
        }
        info_.lastFetchStatus = FetchStatus::Success;
        fetched_ = std::move(*served);
        // The expiry is measured in the world's unscaled time, so a change of the system clock
        // cannot stretch or shorten it; the system time goes only into info_.
        lastSuccessRealTime_ = now;
        info_.lastFetchTime = std::chrono::system_clock::now();
        SaveCacheLocked();
        break;
      }
    }
  }
  if (done) lane_.Deliver([done = std::move(done), result] { done(result); });
}

FetchInfo RemoteConfigClient::Info() const {
  std::lock_guard lock(mutex_);
  // While a fault is set, callers get an exception instead of the info. Setting an empty message
  // clears it.
  if (!infoFault_.empty()) throw ServiceError(infoFault_);
  return info_;
}

void RemoteConfigClient::Activate(std::function<void(const TaskResult&, bool changed)> done) {
  Latency latency;
  {
    std::lock_guard lock(mutex_);
    latency = activationLatency_;
  }
  lane_.Schedule(latency, [this, done = std::move(done)]() mutable { CompleteActivation(std::move(done)); });
}

void RemoteConfigClient::CompleteActivation(std::function<void(const TaskResult&, bool)> done) {
  TaskResult result;
  bool changed = false;
  {
    std::lock_guard lock(mutex_);
    ++activations_;
    // A queued fault uses up one activation and leaves fetched_ in place, so the next Activate can
    // still apply those values.
    if (!activationFaults_.empty()) {
      result.state = TaskState::Faulted;
      result.fault = activationFaults_.front().empty() ? "activation failed" : activationFaults_.front();
      activationFaults_.pop_front();
    } else if (fetched_) {
      // Has to be worked out before the move below. It stays false when nothing was fetched, and
      // also when the fetched values equal the active ones, though these are still used up.
      changed = *fetched_ != activated_->Snapshot();
      activated_->Replace(std::move(*fetched_));
      // An optional that was moved from still holds a value. Without the reset, the next
      // activation would replace the live values with whatever the move left behind.
      fetched_.reset();
      SaveCacheLocked();
    }
  }
  if (done) lane_.Deliver([done = std::move(done), result, changed] { done(result, changed); });
}

ListenerId RemoteConfigClient::AddUpdateListener(UpdateListener listener) {
  std::lock_guard lock(mutex_);
  // Ids only count up, so a removed listener's id is not handed out again. An empty listener gets
  // an id too but is not stored, and removing that id does nothing.
  const ListenerId id = ++nextListener_;
  if (listener) listeners_.emplace(id, std::move(listener));
  return id;
}

void RemoteConfigClient::RemoveUpdateListener(ListenerId id) {
  std::lock_guard lock(mutex_);
  listeners_.erase(id);
}

std::vector<std::string> RemoteConfigClient::Keys() const { return activated_->Keys(); }

RemoteValue RemoteConfigClient::Value(std::string_view key) const { return activated_->Value(key); }

size_t RemoteConfigClient::FetchCount() const {
  std::lock_guard lock(mutex_);
  return fetches_;
}

size_t RemoteConfigClient::ActivationCount() const {
  std::lock_guard lock(mutex_);
  return activations_;
}

size_t RemoteConfigClient::ListenerCount() const {
  std::lock_guard lock(mutex_);
  return listeners_.size();
}

std::optional<RemoteValueMap> RemoteConfigClient::FetchedValues() const {
  std::lock_guard lock(mutex_);
  return fetched_;
}

// ---- files ----------------------------------------------------------------------

std::filesystem::path RemoteConfigClient::DataFile(const char* name) const {
  // Callers take the empty path as a sign to leave files alone. Joined with the name, an empty
  // directory would give a path relative to the working directory.
  if (world_.DataDirectory().empty()) return {};
  return world_.DataDirectory() / name;
}

std::optional<RemoteValueMap> RemoteConfigClient::ReadServerLocked() const {
  const std::filesystem::path path = DataFile(kServerFileName);
  if (path.empty()) return server_;
  std::string problem;
  const std::optional<Json> json = ReadJsonFile(path, problem);
  // With no file there, the scripted values answer. A file that exists replaces them entirely, and
  // a malformed one fails the fetch rather than falling back to them.
  if (!json && problem.empty()) return server_;
  if (!json || !json->is_object()) {
    if (problem.empty()) problem = "the top level is not an object of keys and values";
    engine::DebugLog::Error(std::string(kLogPrefix) + kServerFileName + " is malformed (" + problem +
                            "); the fetch failed and the activated values stay");
    return std::nullopt;
  }
  return ValuesFromJson(*json);
}

void RemoteConfigClient::LoadCache() {
  const std::filesystem::path path = DataFile(kCacheFileName);
  if (path.empty()) return;
  std::string problem;
  const std::optional<Json> json = ReadJsonFile(path, problem);
  if (!json && problem.empty()) return;
  std::optional<RemoteValueMap> activated;
  std::optional<RemoteValueMap> fetched;
  // The activated values decide whether the cache is usable. The fetched ones are optional: if
  // they cannot be decoded they are dropped and the activated values still load.
  if (json && json->is_object() && json->contains("activated")) {
    activated = ValuesFromCache((*json)["activated"]);
    if (json->contains("fetched")) fetched = ValuesFromCache((*json)["fetched"]);
  }
  if (!activated) {
    if (problem.empty()) problem = "it does not hold the activated values";
    // Kept for whoever wants to look at it; the next activation writes a fresh cache.
    std::filesystem::path aside = path;
    aside += ".damaged";
    std::error_code error;
    // The error code keeps a failed rename from throwing out of the constructor; the client starts
    // without activated values either way.
    std::filesystem::rename(path, aside, error);
    engine::DebugLog::Error(std::string(kLogPrefix) + "the cached configuration is unusable (" + problem +
                            "); starting without activated values");
    return;
  }
  activated_->Replace(std::move(*activated));
  fetched_ = std::move(fetched);
}

void RemoteConfigClient::SaveCacheLocked() const {
  const std::filesystem::path path = DataFile(kCacheFileName);
  if (path.empty()) return;
  Json cache = {{"activated", CacheFromValues(activated_->Snapshot())}};
  // Saved along with the activated values so that a fetch from one run can be activated in the
  // next. The member is left out when nothing is waiting.
  if (fetched_) cache["fetched"] = CacheFromValues(*fetched_);
  // Written beside and renamed over, so a crash mid-write keeps the previous cache.
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  std::error_code error;
  {
    // A stream keeps what it cannot write until it is flushed and closed: only then does a
    // full disk show, and a torn cache must never be renamed over a whole one.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // CacheFromValues has already turned text that is not UTF-8 into hex, so Dump finds nothing to
    // replace and the values come back exactly.
    out << Dump(cache);
    out.close();
    if (out.fail()) {
      engine::DebugLog::Error(std::string(kLogPrefix) + "cannot write " + temporary.string() +
                              "; the cache keeps its last values");
      std::filesystem::remove(temporary, error);
      return;
    }
  }
  std::filesystem::rename(temporary, path, error);
  if (error) engine::DebugLog::Error(std::string(kLogPrefix) + "cannot replace " + path.string() + ": " + error.message());
}

}  // namespace sdk
