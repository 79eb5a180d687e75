// Finding the cameras that render: the main one (tagged "MainCamera") and all active ones in
// the order the window draws them.
#pragma once

#include <vector>

namespace eng {

class Camera;

class Cameras {
 public:
  // The first active, enabled camera tagged "MainCamera" in scene order; null when none is.
  static Camera* main();
  // Every active, enabled camera by ascending depth, scene order among equals.
  static std::vector<Camera*> active();
};

}  // namespace eng
