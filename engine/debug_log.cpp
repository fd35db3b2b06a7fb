/*
 * Keeps log lines in memory, echoes them to the console when asked and hands them to an observer.
 * The state sits in function-local statics, built on first use, so code that runs during static
 * initialisation may log too. The private accessors take no lock themselves: a method holds
 * Mutex() while it touches Storage(), Echo() or CurrentObserver(). That mutex is not recursive, so
 * a method holding it must not call another that locks.
 */
#include "engine/debug_log.h"

#include <cstdio>

namespace engine {

namespace {
// Tests run for minutes and some games log every frame; keep the newest lines only. A
// played day writes some sixty lines, so this holds the last hundred days or so and a
// long session's memory stays flat.
constexpr size_t kMaxLines = 10000;
}  // namespace

std::mutex& DebugLog::Mutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<LogLine>& DebugLog::Storage() {
  static std::vector<LogLine> lines;
  return lines;
}

bool& DebugLog::Echo() {
  static bool echo = false;
  return echo;
}

const char* DebugLog::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "info";
}

void DebugLog::Info(std::string_view text) { Write(LogLevel::Info, text); }
void DebugLog::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void DebugLog::Error(std::string_view text) { Write(LogLevel::Error, text); }
void DebugLog::Exception(std::string_view text) { Write(LogLevel::Exception, text); }

DebugLog::Observer& DebugLog::CurrentObserver() {
  static Observer observer;
  return observer;
}

void DebugLog::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  Observer observer;
  {
    std::lock_guard lock(Mutex());
    auto& lines = Storage();
    // At 10000 lines the oldest 5000 go at once, leaving 5001 after the push; dropping one line
    // per write would shift the whole vector each time.
    if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
    lines.push_back(line);
    if (Echo()) {
      std::FILE* out = level == LogLevel::Info ? stdout : stderr;
      // A string_view need not end in a null byte, so its length is passed along.
      std::fprintf(out, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
      std::fflush(out);
    }
    // Copied under the lock, so SetObserver may replace it meanwhile; a write already past this
    // point still calls the old one.
    observer = CurrentObserver();
  }
  if (observer) observer(line);
}

std::vector<LogLine> DebugLog::Lines() {
  std::lock_guard lock(Mutex());
  // The copy is finished before the lock is released.
  return Storage();
}

void DebugLog::Clear() {
  std::lock_guard lock(Mutex());
  Storage().clear();
}

bool DebugLog::Contains(std::string_view fragment) {
  std::lock_guard lock(Mutex());
  for (const auto& line : Storage())
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

bool DebugLog::Contains(LogLevel level, std::string_view fragment) {
  std::lock_guard lock(Mutex());
  for (const auto& line : Storage())
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

size_t DebugLog::Count(LogLevel level) {
  std::lock_guard lock(Mutex());
  size_t count = 0;
  for (const auto& line : Storage())
    if (line.level == level) ++count;
  return count;
}

void DebugLog::SetEcho(bool echo) {
  std::lock_guard lock(Mutex());
  Echo() = echo;
}

void DebugLog::SetObserver(Observer observer) {
  std::lock_guard lock(Mutex());
  CurrentObserver() = std::move(observer);
}

}  // namespace engine
