#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/world.h"

namespace sdk {

// One paid impression as the attribution service takes it. The amount keeps double
// precision: micro-units of a large payout must not drift.
struct AdRevenue {
  std::string source;
  double amount = 0.0;
  std::string currency;
  std::string network;
};

// Stand-in of the attribution service: it keeps every ad revenue record and, with a
// data directory, appends it to ad-revenue.jsonl there. Safe to call from any thread.
class AttributionClient : public engine::WorldModule {
 public:
  static constexpr const char* kRevenueFileName = "ad-revenue.jsonl";

  explicit AttributionClient(engine::World& world) : world_(world) {}

  void TrackAdRevenue(const AdRevenue& revenue);
  std::vector<AdRevenue> Tracked() const;
  std::filesystem::path RevenueFile() const { return world_.DataDirectory() / kRevenueFileName; }

 private:
  engine::World& world_;
  mutable std::mutex mutex_;
  std::vector<AdRevenue> tracked_;
  std::ofstream file_;
  bool fileFailed_ = false;
};

}  // namespace sdk
