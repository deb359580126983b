#include "platform/core/random.h"

#include <cmath>

namespace engine {
namespace {

// xoshiro256** seeded through splitmix64: fast, and the same sequence on every platform.
struct State {
  uint64_t s[4];
};

State& S() {
  static State state{{1, 2, 3, 4}};
  return state;
}

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::InitState(uint64_t seed) {
  for (auto& word : S().s) word = SplitMix(seed);
}

uint64_t Random::NextBits() {
  uint64_t* s = S().s;
  uint64_t result = Rotl(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

float Random::value() {
  return float(NextBits() >> 40) / float(1ull << 24);
}

float Random::Range(float min, float max) {
  return min + (max - min) * value();
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));
  return int(int64_t(min) + int64_t(NextBits() % span));
}

glm::vec2 Random::insideUnitCircle() {
  // The square root of a uniform radius spreads the points evenly over the area, not the radius.
  float radius = std::sqrt(value());
  float angle = value() * 6.28318530718f;
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine
