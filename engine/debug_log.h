#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The one debug log of the process. Lines are kept in memory so tests can read what
// happened; the executable also prints them as they arrive. Any thread may write.
class DebugLog {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Exception(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  static std::vector<LogLine> Lines();
  static void Clear();
  // True when some line of the given level (or any level) contains the fragment.
  static bool Contains(std::string_view fragment);
  static bool Contains(LogLevel level, std::string_view fragment);
  static size_t Count(LogLevel level);

  // The executable prints every line; tests keep quiet unless asked.
  static void SetEcho(bool echo);
  // Told of every line on the thread that wrote it, once the log's lock is let go, so
  // the observer may log too; lines go to it even when the kept ones are cleared.
  // An empty function stops it.
  using Observer = std::function<void(const LogLine&)>;
  static void SetObserver(Observer observer);
  static const char* LevelName(LogLevel level);

 private:
  static std::mutex& Mutex();
  static std::vector<LogLine>& Storage();
  static bool& Echo();
  static Observer& CurrentObserver();
};

}  // namespace engine
