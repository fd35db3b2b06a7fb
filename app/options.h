#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the command line asked of catsalon.
struct AppOptions {
  bool help = false;
  bool headless = false;
  std::optional<long long> frames;
  std::optional<double> seconds;
  uint64_t seed = 0;
  std::filesystem::path dataDirectory;
  std::optional<std::pair<int, int>> size;  // --size WxH: the window, or a headless screen
  std::filesystem::path recordTo;           // --record FILE
  std::filesystem::path replayFrom;         // --replay FILE
  bool autoplay = false;                    // --autoplay: scripted players play, headless
  int days = 1;                             // --days N: how many days the autoplay plays
  bool spend = false;                       // --spend: the autoplay doubles rewards and buys a skin
  bool decorate = false;                    // --decorate: the autoplay decorates the pet room once
  bool shots = false;                       // --shots: the autoplay saves pictures and a contact sheet
};

struct ParsedOptions {
  AppOptions options;
  std::string error;  // empty when the command line was good
};

ParsedOptions ParseOptions(const std::vector<std::string>& arguments);
std::string UsageText();
// $XDG_DATA_HOME/catsalon, else ~/.local/share/catsalon.
std::filesystem::path DefaultDataDirectory();
