#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's one source of chance. The generator and the mappings to ranges are our
// own code, so a seed gives the same sequence on every machine and library version.
class Random {
 public:
  explicit Random(uint64_t seed = 0) { Seed(seed); }
  void Seed(uint64_t seed);

  // An integer in [min, max); min when the range is empty.
  int Range(int min, int max);
  // A float in [min, max], both ends included.
  float Range(float min, float max);
  // A float in [0, 1].
  float Value();

 private:
  uint64_t Next();
  std::mt19937_64 generator_;
};

}  // namespace engine
