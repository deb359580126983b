#pragma once
// Random: the engine's one random source. Seeded from the command line or by each test, so a run
// with the same seed, frame time and input gives the same results.
#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  static float value();                         // [0, 1)
  static float Range(float min, float max);     // [min, max)
  static int Range(int min, int maxExclusive);  // [min, maxExclusive); min when the range is empty
  static uint64_t NextBits();
  static glm::vec2 insideUnitCircle();  // uniform over the disc of radius 1
};

}  // namespace engine
