#include "platform/engine/Random.h"

#include "platform/engine/RecordTap.h"

namespace eng {

namespace {
// The engine runs on one thread, so the sequence needs no lock.
struct SeedSequence {
  std::mt19937 generator{Random::kFixedSeed};
  Random::SequenceState state{Random::kFixedSeed, 0};
};
SeedSequence& seeds() {
  static SeedSequence s;
  return s;
}
uint32_t nextSeed() {
  ++seeds().state.taken;
  return seeds().generator();
}
}  // namespace

Random::Random() : generator_(nextSeed()) {}

Random::Random(uint32_t seed) : generator_(seed) {}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator_);
}

float Random::value() {
  // 24 random bits: every result is exactly representable and below 1.
  return static_cast<float>(generator_() >> 8) * (1.0f / 16777216.0f);
}

void Random::seedAll(uint32_t seed) {
  if (RecordTap* tap = recordingTap()) tap->seed(seed);
  seeds().generator.seed(seed);
  seeds().state = {seed, 0};
}

Random::SequenceState Random::sequenceState() { return seeds().state; }

void Random::restoreSequence(const SequenceState& state) {
  seeds().generator.seed(state.seed);
  seeds().generator.discard(state.taken);
  seeds().state = state;
}

}  // namespace eng
