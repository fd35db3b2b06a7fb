/*
 * Checks how a remote value's text converts to an integer, a boolean or a string, and that a text
 * which does not fit gives an empty optional instead of a guess.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/remote_value.h"

namespace {

using sdk::RemoteValue;

TEST(RemoteValueTest, ValuesAreReadStrictly) {
  struct Case {
    std::string text;
    std::optional<long long> integer;
    std::optional<bool> boolean;
  };
  // The integer limits are accepted and one past the maximum is refused. The minimum is written as
  // -9223372036854775807LL - 1 because 9223372036854775808 does not fit in a long long literal.
  // Leading zeros are fine for integers, yet "007" and "-0" are no booleans: 0, 1, true and false
  // are the accepted spellings here.
  const std::vector<Case> cases = {
      {"0", 0, false},
      {"1", 1, true},
      {"2", 2, std::nullopt},
      {"-3", -3, std::nullopt},
      {"007", 7, std::nullopt},
      {"-0", 0, std::nullopt},
      {"9223372036854775807", 9223372036854775807LL, std::nullopt},
      {"-9223372036854775808", -9223372036854775807LL - 1, std::nullopt},
      {"9223372036854775808", std::nullopt, std::nullopt},
      {"+1", std::nullopt, std::nullopt},
      {" 1", std::nullopt, std::nullopt},
      {"1 ", std::nullopt, std::nullopt},
      {"1.0", std::nullopt, std::nullopt},
      {"1e3", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
      {"12abc", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {"--1", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"true", std::nullopt, true},
      {"false", std::nullopt, false},
      {"True", std::nullopt, std::nullopt},
      {"yes", std::nullopt, std::nullopt},
      {"on", std::nullopt, std::nullopt},
      {std::string("1\0", 2), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    const RemoteValue value(c.text);
    EXPECT_TRUE(value.Exists());
    EXPECT_EQ(value.AsInteger(), c.integer);
    EXPECT_EQ(value.AsBoolean(), c.boolean);
    EXPECT_EQ(value.AsString(), c.text);
  }
  // A default-built value is different from one holding empty text: that one exists and reads as
  // an empty string, while this one has no string at all.
  const RemoteValue missing;
  EXPECT_FALSE(missing.Exists());
  EXPECT_EQ(missing.AsInteger(), std::nullopt);
  EXPECT_EQ(missing.AsBoolean(), std::nullopt);
  EXPECT_EQ(missing.AsString(), std::nullopt);
}

}  // namespace
