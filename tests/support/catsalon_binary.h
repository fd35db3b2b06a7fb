#pragma once

#include <string>

namespace testing_support {

// The built catsalon: the path in CATSALON_BINARY (as CTest sets it), else the one the
// build put beside the tests' folder, so a test program run by hand finds it too. Empty
// when there is neither.
std::string CatsalonBinary();
inline constexpr const char* kNoCatsalon = "CATSALON_BINARY is not set and no built catsalon was found";

}  // namespace testing_support
