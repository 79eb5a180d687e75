// An authoring aid: an object's box collider as a see-through orange box, drawn while the debug
// overlay is on (eng::DebugDraw). In the running game it does nothing.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/DebugDraw.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

class CollidersColors : public eng::Component {
 public:
  using AidBox = eng::DebugBox;

  static constexpr eng::Color kColor{1, 0.5f, 0, 0.75f};

  // The box collider on this object in its own frame; none without one.
  std::optional<AidBox> aidBox() const;
  // The boxes of every active, enabled aid in the loaded scenes, in scene order.
  static std::vector<AidBox> aidBoxes();

  static void reflect(eng::TypeBuilder<CollidersColors>& t);
};
