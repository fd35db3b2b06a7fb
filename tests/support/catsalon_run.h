#pragma once

#include <string>

#include "tests/support/catsalon_binary.h"

namespace testing_support {

struct CatsalonRun {
  int exitCode;
  std::string output;
};

// Runs the built catsalon with the arguments, capturing both of its output streams.
CatsalonRun RunCatsalon(const std::string& arguments);

}  // namespace testing_support
