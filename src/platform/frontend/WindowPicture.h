// What the window's back buffer holds after the swap that showed it. Mesa's software path
// copies the back buffer to the window at a swap and leaves it as it was, so an unchanged
// frame there needs no drawing at all, only the swap. The buffer is trusted to hold a picture
// only once it has been read back and found to hold it, and only while the driver's buffer
// age, where it reports one, says the back buffer is the last frame's.
#pragma once

#include <vector>

#include "platform/frontend/BackBufferAge.h"
#include "platform/frontend/KeptPicture.h"

namespace eng {

class WindowPicture {
 public:
  // The picture `description` tells was just drawn into the window's back buffer.
  void drew(const std::vector<unsigned char>& description);
  // Something else was drawn into the window, or the window changed (size, exposure, full
  // screen): what its back buffer holds is no longer known.
  void forget();
  // Whether the window's back buffer holds the picture of `description`, which is `kept`.
  bool holds(const std::vector<unsigned char>& description, const KeptPicture& kept);

 private:
  BackBufferAge age_;
  std::vector<unsigned char> held_;  // empty: not known
  bool checked_ = false;             // held_'s picture was found in the back buffer
  int misses_ = 0;                   // checks in a row that did not find it
};

}  // namespace eng
