/*
 * Keeps ad revenue records in memory and, with a data directory, appends them as JSON lines to a
 * file opened on first use, all under one mutex.
 */
#include "sdk/attribution_client.h"

#include <nlohmann/json.hpp>

#include "engine/debug_log.h"

namespace sdk {

void AttributionClient::TrackAdRevenue(const AdRevenue& revenue) {
  std::lock_guard lock(mutex_);
  tracked_.push_back(revenue);
  if (world_.DataDirectory().empty() || fileFailed_) return;
  if (!file_.is_open()) file_.open(RevenueFile(), std::ios::app);
  // Catches a failed open as well as a write that failed on an earlier call, since the stream
  // stays failed. Either way the file is given up and the error logged once.
  if (!file_) {
    fileFailed_ = true;
    engine::DebugLog::Error("Attribution service: cannot append to " + RevenueFile().string() +
                            "; revenue is kept in memory only");
    return;
  }
  const nlohmann::json line = {{"source", revenue.source},
                               {"amount", revenue.amount},
                               {"currency", revenue.currency},
                               {"network", revenue.network}};
  file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  file_.flush();
}

std::vector<AdRevenue> AttributionClient::Tracked() const {
  std::lock_guard lock(mutex_);
  return tracked_;
}

}  // namespace sdk
