// Seedable random sources. A source made without a seed takes the next seed from one
// engine-wide sequence, so seeding that sequence (the `seed` script command, or the fixed
// seed it starts from) makes every later source, and so a whole headless run, repeatable.
// Windowed runs seed the sequence from the clock at start-up.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  Random();
  explicit Random(uint32_t seed);

  // A whole number from minInclusive up to but not including maxExclusive; minInclusive
  // when the range is empty.
  int range(int minInclusive, int maxExclusive);
  float value();  // from 0 up to but not including 1

  // Restarts the engine-wide sequence that unseeded sources take their seeds from.
  static void seedAll(uint32_t seed);
  static constexpr uint32_t kFixedSeed = 5489;  // std::mt19937's own default

  // Where the engine-wide sequence stands: its seed and how many seeds it has given since.
  struct SequenceState {
    uint32_t seed;
    uint64_t taken;
  };
  static SequenceState sequenceState();
  static void restoreSequence(const SequenceState& state);

 private:
  std::mt19937 generator_;
};

}  // namespace eng
