#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct CatsalonRun {
  int exitCode = -1;  // -1: it did not end by itself (or could not start)
  std::string output;
};

// Runs the built catsalon (CATSALON_BINARY) to its end with these arguments, both of its
// output streams captured. `unset` names environment variables it must not see.
CatsalonRun RunCatsalonWith(const std::vector<std::string>& arguments, const std::vector<std::string>& unset = {});

// catsalon running in the background, its output going to a file, for tests that act on
// it while it runs (a window to close).
class BackgroundCatsalon {
 public:
  BackgroundCatsalon(const std::vector<std::string>& arguments, const std::filesystem::path& outputFile);
  ~BackgroundCatsalon();
  BackgroundCatsalon(const BackgroundCatsalon&) = delete;
  BackgroundCatsalon& operator=(const BackgroundCatsalon&) = delete;

  // Waits for a line of output that contains the text; false once the time is up or it ended.
  bool WaitForOutput(const std::string& text, double seconds);
  void Signal(int signal);
  // Waits for it to end; the exit code, or -1 when it was killed or is still running.
  int Wait(double seconds);
  std::string Output() const;

 private:
  pid_t pid_ = -1;
  std::filesystem::path outputFile_;
  int exitCode_ = -1;
  bool ended_ = false;
};

}  // namespace testing_support
