#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace testing_support {

// Runs the body in a forked child on a "full disk": no file it writes may grow past
// `bytes`, and the writes beyond fail as they would on a disk with no room (the signal a
// file-size limit sends is ignored, in programs it starts too). Gives back the body's
// report; empty means it passed.
std::string OnAFullDisk(std::uintmax_t bytes, const std::function<std::string()>& body);

}  // namespace testing_support
