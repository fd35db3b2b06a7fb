#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [last, error] = std::from_chars(begin, end, out);
  return error == std::errc() && last == end;
}

}  // namespace

std::string UsageText() {
  return "usage: catsalon [options]\n"
         "  --help            show this text\n"
         "  --headless        run without a window\n"
         "  --frames N        stop after N frames\n"
         "  --seconds S       stop after S seconds of game time\n"
         "  --seed N          seed the game's random numbers (default 0)\n"
         "  --data-dir DIR    where saved progress and logs live\n"
         "                    (default $XDG_DATA_HOME/catsalon or ~/.local/share/catsalon)\n";
}

std::filesystem::path DefaultDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "catsalon";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "catsalon";
  return std::filesystem::current_path() / "catsalon-data";
}

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  AppOptions& options = parsed.options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& flag = arguments[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) {
        parsed.error = flag + " needs a value";
        return false;
      }
      out = arguments[++i];
      return true;
    };
    std::string text;
    if (flag == "--help" || flag == "-h") {
      options.help = true;
    } else if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--frames") {
      long long frames = 0;
      if (!value(text)) break;
      if (!ParseNumber(text, frames) || frames < 0) {
        parsed.error = "--frames needs a whole number of at least 0, not '" + text + "'";
        break;
      }
      options.frames = frames;
    } else if (flag == "--seconds") {
      double seconds = 0;
      if (!value(text)) break;
      if (!ParseNumber(text, seconds) || !std::isfinite(seconds) || seconds < 0) {
        parsed.error = "--seconds needs a number of at least 0, not '" + text + "'";
        break;
      }
      options.seconds = seconds;
    } else if (flag == "--seed") {
      uint64_t seed = 0;
      if (!value(text)) break;
      if (!ParseNumber(text, seed)) {
        parsed.error = "--seed needs a whole number of at least 0, not '" + text + "'";
        break;
      }
      options.seed = seed;
    } else if (flag == "--data-dir") {
      if (!value(text)) break;
      if (text.empty()) {
        parsed.error = "--data-dir needs a directory";
        break;
      }
      options.dataDirectory = text;
    } else {
      parsed.error = "unknown option '" + flag + "'";
      break;
    }
  }
  if (parsed.error.empty() && options.dataDirectory.empty()) options.dataDirectory = DefaultDataDirectory();
  return parsed;
}
