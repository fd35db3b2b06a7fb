/*
 * Turns a session's input into text and back. RecordingHeader and RecordingLine build the text;
 * ReadRecording loads a file within a byte limit, checks its first line, then walks the rest and
 * gives frame lines to ReadFrame. RecordingLine and ReadFrame have to agree on every token and its
 * values, so change them together. A fault gives an error and no recording, except in a frame on
 * the last line, which is dropped.
 */
#include "app/replay/recording.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace {

constexpr const char* kMagic = "catsalon-recording";
// The reader accepts only this exact number, so raising it makes earlier recordings unreadable.
constexpr int kVersion = 1;

// The shortest text that reads back as the same float, so a replay feeds the very same
// numbers the session had.
void AppendNumber(std::string& out, float value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.push_back(' ');
  out.append(buffer, error == std::errc() ? end : buffer);
}

void AppendNumber(std::string& out, long long value) {
  out.push_back(' ');
  out += std::to_string(value);
}

// Takes one space-separated token and demands that all of it is the number, so "12x" fails rather
// than leaving "x" as the next entry. A missing token fails as well.
template <class T>
bool ReadNumber(std::istringstream& in, T& value) {
  std::string token;
  if (!(in >> token)) return false;
  auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  return error == std::errc() && end == token.data() + token.size();
}

const char* FingerToken(engine::FingerEvent::Kind kind) {
  switch (kind) {
    case engine::FingerEvent::Kind::Down: return "d";
    case engine::FingerEvent::Kind::Move: return "m";
    case engine::FingerEvent::Kind::Up: return "u";
    case engine::FingerEvent::Kind::Cancel: return "c";
  }
  return "?";
}

// Reads the rest of a frame line; an empty result means it was good.
std::string ReadFrame(std::istringstream& in, RecordedFrame& frame) {
  // from_chars also accepts "nan" and "inf", which must not reach the world's clock.
  if (!ReadNumber(in, frame.realDelta) || !std::isfinite(frame.realDelta) || frame.realDelta < 0.0f) return "a frame needs its length";
  std::string token;
  // Each entry takes its own values, so the next token read here is again an entry name: in "k
  // home m 0 271 702", "k" takes one token and "m" takes three.
  while (in >> token) {
    if (token == "s") {
      int width = 0, height = 0;
      if (!ReadNumber(in, width) || !ReadNumber(in, height) || width <= 0 || height <= 0)
        return "a screen size needs a width and a height";
      frame.screen = std::make_pair(width, height);
    } else if (token == "k") {
      std::string name;
      in >> name;
      const auto key = GameKeyFromName(name);
      if (!key) return "unknown key '" + name + "'";
      frame.keys.push_back(*key);
    } else if (token == "a") {
      int focused = -1;
      if (!ReadNumber(in, focused) || (focused != 0 && focused != 1)) return "a focus change is 0 or 1";
      frame.focus.push_back(focused == 1);
    } else if (token == "d" || token == "D" || token == "m" || token == "u" || token == "c") {
      engine::FingerEvent event;
      // "D" is a mouse's press, which brings a tool to the pointer.
      event.mouse = token == "D";
      event.kind = token == "d" || token == "D" ? engine::FingerEvent::Kind::Down
                   : token == "m" ? engine::FingerEvent::Kind::Move
                   : token == "u" ? engine::FingerEvent::Kind::Up
                                  : engine::FingerEvent::Kind::Cancel;
      if (!ReadNumber(in, event.fingerId)) return "a finger needs its number";
      // A cancelled finger has no position, as in "c 0"; asking for one would swallow the next
      // entry.
      if (token != "c" && (!ReadNumber(in, event.position.x) || !ReadNumber(in, event.position.y)))
        return "a finger needs a position";
      frame.fingers.push_back(event);
    } else {
      return "unknown entry '" + token + "'";
    }
  }
  return {};
}

}  // namespace

// For seed 3 and a 540 by 960 screen this gives the lines "catsalon-recording 1", "seed 3" and
// "screen 540 960".
std::string RecordingHeader(uint64_t seed, int screenWidth, int screenHeight) {
  return std::string(kMagic) + " " + std::to_string(kVersion) + "\nseed " + std::to_string(seed) + "\nscreen " +
         std::to_string(screenWidth) + " " + std::to_string(screenHeight) + "\n";
}

// Entries are grouped by kind: screen, keys, focus, fingers. Order is kept within a kind, not
// between kinds.
std::string RecordingLine(const RecordedFrame& frame) {
  std::string line = "f";
  AppendNumber(line, frame.realDelta);
  if (frame.screen) {
    line += " s";
    // The cast picks the whole-number overload; a plain int would be ambiguous between float and
    // long long.
    AppendNumber(line, static_cast<long long>(frame.screen->first));
    AppendNumber(line, static_cast<long long>(frame.screen->second));
  }
  for (GameKey key : frame.keys) {
    // The reader takes the name as one token, so a key's name must not contain spaces.
    line += " k ";
    line += GameKeyName(key);
  }
  for (bool focused : frame.focus) line += focused ? " a 1" : " a 0";
  for (const engine::FingerEvent& event : frame.fingers) {
    line += ' ';
    // Only a press records that it came from a mouse; a mouse's moves and releases are written
    // like a finger's.
    line += event.mouse && event.kind == engine::FingerEvent::Kind::Down ? "D" : FingerToken(event.kind);
    AppendNumber(line, static_cast<long long>(event.fingerId));
    if (event.kind != engine::FingerEvent::Kind::Cancel) {
      AppendNumber(line, event.position.x);
      AppendNumber(line, event.position.y);
    }
  }
  line += '\n';
  return line;
}

LoadedRecording ReadRecording(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  LoadedRecording loaded;
  int lineNumber = 0;
  // Reads lineNumber by reference, so a message names the line being handled at the time of the
  // call.
  auto fail = [&](const std::string& why) {
    loaded.error = file.string() + ":" + std::to_string(lineNumber) + ": " + why;
    return loaded;
  };
  std::error_code error;
  // Asked first because opening a folder as a stream can succeed on Linux. The error_code form
  // does not throw on a missing path, which is left for the open below to report.
  if (std::filesystem::is_directory(file, error)) {
    loaded.error = file.string() + " is a folder, not a recording";
    return loaded;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    loaded.error = "cannot open the recording " + file.string();
    return loaded;
  }
  // Read in pieces against the limit: a device of endless bytes must not fill the memory.
  const std::string_view magic = kMagic;
  std::string whole;
  std::vector<char> piece(1 << 16);
  // The last read usually comes up short and counts as failed, so gcount keeps its bytes. A file
  // of 100000 bytes arrives as 65536 and then 34464.
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
    whole.append(piece.data(), static_cast<size_t>(in.gcount()));
    // Refuses a foreign file after its first piece instead of reading up to the limit.
    if (whole.size() >= magic.size() && !whole.starts_with(magic)) {
      lineNumber = 1;
      return fail("not a catsalon recording");
    }
    // Tested after appending, so memory can pass the limit by at most one piece.
    if (whole.size() > maxBytes) {
      loaded.error = file.string() + " is larger than the " + std::to_string(maxBytes) + " bytes a recording may be";
      return loaded;
    }
  }
  // Split up front so that the loop below can tell which line is the last.
  std::vector<std::string> lines;
  std::istringstream text(whole);
  for (std::string line; std::getline(text, line);) lines.push_back(std::move(line));
  whole.clear();
  // Filled on the side and moved into the result only at the end, so a failure never returns half
  // a recording.
  Recording recording;
  bool sawSeed = false, sawScreen = false;
  for (const std::string& text : lines) {
    ++lineNumber;
    std::istringstream line(text);
    std::string word;
    // Blank lines are skipped but counted, which keeps the reported numbers true to the file.
    if (!(line >> word)) continue;
    if (lineNumber == 1) {
      int version = 0;
      if (word != kMagic || !ReadNumber(line, version)) return fail("not a catsalon recording");
      if (version != kVersion) return fail("a recording of version " + std::to_string(version) + ", this game reads " +
                                           std::to_string(kVersion));
      continue;
    }
    if (recording.complete) return fail("more after the end");
    if (word == "seed") {
      if (!ReadNumber(line, recording.seed)) return fail("the seed must be a whole number");
      sawSeed = true;
    } else if (word == "screen") {
      if (!ReadNumber(line, recording.screenWidth) || !ReadNumber(line, recording.screenHeight) ||
          recording.screenWidth <= 0 || recording.screenHeight <= 0)
        return fail("the screen needs a width and a height");
      sawScreen = true;
    } else if (word == "f") {
      // Frames mention the screen only when it changes, so the starting size has to be known
      // first.
      if (!sawSeed || !sawScreen) return fail("a frame before the seed and the screen");
      RecordedFrame frame;
      // Leaving the loop here keeps complete false. The same fault on an earlier line refuses the
      // whole file.
      if (std::string why = ReadFrame(line, frame); !why.empty()) {
        // A session that died while writing leaves half a last line: the frames before it
        // still replay.
        if (lineNumber == static_cast<int>(lines.size())) break;
        return fail(why);
      }
      recording.frames.push_back(std::move(frame));
    } else if (word == kRecordingEnd) {
      // Its absence is no error: a recording cut short still loads, with complete left false.
      recording.complete = true;
    } else {
      return fail("unknown line '" + word + "'");
    }
  }
  // Zero means there was not a single line. A header without frames passes both checks and loads
  // as a recording of no frames.
  if (lineNumber == 0) return fail("the recording is empty");
  if (!sawSeed || !sawScreen) return fail("the recording has no seed or no screen");
  loaded.recording = std::move(recording);
  return loaded;
}
