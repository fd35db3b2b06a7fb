#pragma once

#include <string>

namespace testing_support {

struct CatsalonRun {
  int exitCode;
  std::string output;
};

// Runs the built catsalon (its path in CATSALON_BINARY) with the arguments, capturing
// both of its output streams.
CatsalonRun RunCatsalon(const std::string& arguments);

}  // namespace testing_support
