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
  static const char* LevelName(LogLevel level);

 private:
  static std::mutex& Mutex();
  static std::vector<LogLine>& Storage();
  static bool& Echo();
};

}  // namespace engine
