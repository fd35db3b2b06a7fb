#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Every test fails when an error line was written during it that it did not say it
// expects, so a fault that only logs cannot hide behind a passing test. A test of an
// error path names the lines it means to cause: each line containing one of these
// fragments is allowed (as often as it comes); any other error line still fails it.
void ExpectErrorLines(const std::vector<std::string>& fragments);

// Error lines written since the current test began that contain the fragment (lines
// cleared from the debug log still count).
size_t ErrorLinesWith(std::string_view fragment);

// Puts the check on every test of the program; the test programs' main does this.
void FailTestsOnUnexpectedErrorLines();

}  // namespace testing_support
