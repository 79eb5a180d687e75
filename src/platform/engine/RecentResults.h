// The last two results of some maths on a few numbers (a rotation, an angle), by the exact bits
// of those numbers: parts posed every frame mostly ask again what they, or their twin on the
// other side of the vehicle, asked just before. A kept result is the one the maths would give
// again, to the bit, since the same bits go into the same steps.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "platform/engine/Math.h"

namespace eng {

// Compared word by word in line: a few words, asked about many times a frame.
template <size_t N>
struct FloatBits {
  std::array<uint32_t, N> words{};
  bool operator==(const FloatBits& o) const {
    for (size_t i = 0; i < N; ++i)
      if (words[i] != o.words[i]) return false;
    return true;
  }
};

template <typename... F>
FloatBits<sizeof...(F)> bitsOf(F... values) {
  return {{std::bit_cast<uint32_t>(static_cast<float>(values))...}};
}

template <typename Key, typename Value>
class RecentResults {
 public:
  template <typename Make>
  Value get(const Key& key, const Make& make) {
    for (int i = 0; i < 2; ++i)
      if (used_[i] && key_[i] == key) {
        last_ = i;
        return value_[i];
      }
    last_ ^= 1;
    key_[last_] = key;
    value_[last_] = make();
    used_[last_] = true;
    return value_[last_];
  }

 private:
  Key key_[2]{};
  Value value_[2]{};
  bool used_[2] = {false, false};
  int last_ = 1;
};

template <typename Key>
using RecentQuats = RecentResults<Key, Quat>;

}  // namespace eng
