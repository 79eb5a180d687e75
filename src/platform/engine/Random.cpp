#include "platform/engine/Random.h"

namespace eng {

namespace {
// The engine runs on one thread, so the sequence needs no lock.
std::mt19937& seeds() {
  static std::mt19937 s(Random::kFixedSeed);
  return s;
}
}  // namespace

Random::Random() : generator_(seeds()()) {}

Random::Random(uint32_t seed) : generator_(seed) {}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator_);
}

float Random::value() {
  // 24 random bits: every result is exactly representable and below 1.
  return static_cast<float>(generator_() >> 8) * (1.0f / 16777216.0f);
}

void Random::seedAll(uint32_t seed) { seeds().seed(seed); }

}  // namespace eng
