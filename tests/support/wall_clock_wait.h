#pragma once

#include <functional>

#include "tests/support/test_world.h"

namespace testing_support {

// Runs frames until the condition holds, for at most that many seconds of the wall
// clock: other threads answer meanwhile, so frames alone do not measure their time.
// False when it never held.
bool RunFramesUntil(TestWorld& game, const std::function<bool()>& condition, double wallSeconds = 60.0);

}  // namespace testing_support
