/*
 * Starts the game's binary through the shell and collects what it prints until it ends.
 */
#include "tests/support/catsalon_run.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testing_support {

CatsalonRun RunCatsalon(const std::string& arguments) {
  const std::string binary = CatsalonBinary();
  if (binary.empty()) return {-1, kNoCatsalon};
  const std::string command = binary + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, "cannot start catsalon"};
  std::string output;
  std::array<char, 4096> buffer{};
  while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), read);
  const int status = pclose(pipe);
  // pclose gives a wait status, not an exit code: a normal exit with 3 is unpacked to 3, anything
  // else becomes -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace testing_support
