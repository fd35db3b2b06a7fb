/*
 * Runs the tests with the check on error lines installed before the first one starts.
 */
#include <gtest/gtest.h>

#include "tests/support/expected_errors.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  testing_support::FailTestsOnUnexpectedErrorLines();
  return RUN_ALL_TESTS();
}
