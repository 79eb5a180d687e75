// Holds back what libraries print straight to stderr while they probe for devices that a
// machine may well lack (sound cards, Wayland): their absence is normal and reported by us.
#pragma once

namespace eng {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace eng
