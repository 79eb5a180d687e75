#include "platform/frontend/WindowPicture.h"

namespace eng {

namespace {
// A back buffer found without its picture this many times in a row is not read back again: on
// a driver that discards it at each swap every check would be a wasted read.
constexpr int kMissesBeforeGivingUp = 3;
}  // namespace

void WindowPicture::drew(const std::vector<unsigned char>& description) {
  if (description != held_) checked_ = false;
  held_ = description;
}

void WindowPicture::forget() {
  held_.clear();
  checked_ = false;
}

bool WindowPicture::holds(const std::vector<unsigned char>& description, const KeptPicture& kept) {
  if (held_.empty() || description != held_ || misses_ >= kMissesBeforeGivingUp) return false;
  const std::optional<unsigned> age = age_.now();
  if (age && *age != 1) return false;
  if (checked_) return true;
  checked_ = kept.heldBy(0);
  misses_ = checked_ ? 0 : misses_ + 1;
  return checked_;
}

}  // namespace eng
