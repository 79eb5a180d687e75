// The debug overlay: aids that game code offers (e.g. trigger volumes as see-through boxes)
// and that the window draws while the overlay is switched on.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

struct DebugBox {
  Vec3 center;  // world space
  Quat rotation;
  Vec3 size;    // edge lengths in world units
  Color color;
};

class DebugDraw {
 public:
  using Provider = std::function<void(std::vector<DebugBox>&)>;

  static bool enabled();
  static void setEnabled(bool on);
  // Registered once, from a static initialiser of the code that owns the aid.
  static void addProvider(Provider p);
  // Every aid of the loaded scenes; empty while the overlay is off.
  static std::vector<DebugBox> collect();
};

}  // namespace eng
