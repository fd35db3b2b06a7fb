/*
 * Turns the command line into an AppOptions in one pass from left to right, stopping at the first
 * argument it cannot accept. The reason goes into ParsedOptions::error, and the options then hold
 * just what was read up to there, so a caller has to look at error before using them. Rules that
 * involve two flags, and the default data directory, are settled after the pass, so the order of
 * the flags does not matter to them.
 */
#include "app/options.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// The whole text has to be the number. from_chars skips no leading space and stops at the first
// character it cannot use, so the check on last is what refuses "12x". Empty text and values too
// large for T come back as errors. "12x" still leaves 12 in out, so use out only after a true
// result.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [last, error] = std::from_chars(begin, end, out);
  return error == std::errc() && last == end;
}

}  // namespace

// The defaults are spelled out by hand here: change them together with AppOptions and
// DefaultDataDirectory.
std::string UsageText() {
  return "usage: catsalon [options]\n"
         "  --help            show this text\n"
         "  --headless        run without a window\n"
         "  --frames N        stop after N frames\n"
         "  --seconds S       stop after S seconds of game time (default 30)\n"
         "  --seed N          seed the game's random numbers (default 0)\n"
         "  --data-dir DIR    where saved progress and logs live\n"
         "                    (default $XDG_DATA_HOME/catsalon or ~/.local/share/catsalon)\n"
         "  --size WxH        the window's size (default 540x960); frames are shown through\n"
         "                    the GPU, or SDL's copy into the window where the GL is a software\n"
         "                    one (a virtual display): the log says which\n"
         "  --record FILE     write the session's input to FILE\n"
         "  --replay FILE     play a recorded session again, with its seed\n"
         "  --autoplay        let scripted players play the game, printing what happens\n"
         "  --days N          how many days the autoplay plays (default 1)\n"
         "  --spend           the autoplay also doubles rewards with ads and buys a tool skin\n"
         "  --decorate        the autoplay also visits the pet room once, after the first level\n"
         "  --shots           the autoplay also saves pictures of what it plays and a\n"
         "                    contact-sheet.png of them all in the data directory\n"
         "exit codes: 0 done; 1 the autoplay did not finish every planned level;\n"
         "  2 a bad command line or recording, or another catsalon on the data directory;\n"
         "  3 the progress or the recording could not be written whole\n";
}

// A variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives /data/catsalon. The
// path is only worked out here, not created.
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
    // Takes the next argument whatever it looks like, so "--record --autoplay" records to a file
    // named "--autoplay". Moving i on keeps the loop from reading the value as a flag.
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
      // Parsed as a long long and then held to the int range: 3000000000 is a good number here but
      // above INT_MAX, so it is refused.
      if (!ParseNumber(text, frames) || frames < 0 || frames > INT_MAX) {
        parsed.error = "--frames needs a whole number from 0 to " + std::to_string(INT_MAX) + ", not '" + text + "'";
        break;
      }
      options.frames = frames;
    } else if (flag == "--seconds") {
      double seconds = 0;
      if (!value(text)) break;
      // from_chars reads "inf" and "nan" as doubles, so they have to be refused separately.
      if (!ParseNumber(text, seconds) || !std::isfinite(seconds) || seconds < 0) {
        parsed.error = "--seconds needs a number of at least 0, not '" + text + "'";
        break;
      }
      options.seconds = seconds;
    } else if (flag == "--seed") {
      uint64_t seed = 0;
      if (!value(text)) break;
      // For an unsigned type from_chars accepts no minus sign, so "-1" fails here instead of
      // wrapping to a huge seed.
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
    } else if (flag == "--size") {
      if (!value(text)) break;
      // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for
      // the height, which ParseNumber refuses.
      const size_t by = text.find('x');
      int width = 0, height = 0;
      if (by == std::string::npos || !ParseNumber(text.substr(0, by), width) ||
          !ParseNumber(text.substr(by + 1), height) || width < 1 || height < 1 || width > 4096 || height > 4096) {
        parsed.error = "--size needs WIDTHxHEIGHT, each 1 to 4096, not '" + text + "'";
        break;
      }
      options.size = std::make_pair(width, height);
    } else if (flag == "--autoplay") {
      options.autoplay = true;
      options.headless = true;
    } else if (flag == "--spend") {
      options.spend = true;
    } else if (flag == "--decorate") {
      options.decorate = true;
    } else if (flag == "--shots") {
      options.shots = true;
    } else if (flag == "--days") {
      if (!value(text)) break;
      // Reads straight into the options, so a refused value such as 0 can stay in days; the error
      // is what marks it as unusable.
      if (!ParseNumber(text, options.days) || options.days < 1) {
        parsed.error = "--days needs a whole number of at least 1, not '" + text + "'";
        break;
      }
    } else if (flag == "--record" || flag == "--replay") {
      if (!value(text)) break;
      if (text.empty()) {
        parsed.error = flag + " needs a file";
        break;
      }
      (flag == "--record" ? options.recordTo : options.replayFrom) = text;
    } else {
      parsed.error = "unknown option '" + flag + "'";
      break;
    }
  }
  // These checks run only while error is empty, so the first fault found is the one reported.
  if (parsed.error.empty() && !options.recordTo.empty() && !options.replayFrom.empty())
    parsed.error = "--record and --replay cannot be used together";
  if (parsed.error.empty() && options.autoplay && !options.replayFrom.empty())
    parsed.error = "--autoplay and --replay cannot be used together";
  // Filled in last, so the environment is consulted only for a good command line that named no
  // directory.
  if (parsed.error.empty() && options.dataDirectory.empty()) options.dataDirectory = DefaultDataDirectory();
  return parsed;
}
