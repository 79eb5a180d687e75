// An authoring aid: an object's box collider as a see-through orange box, for a debug overlay
// to draw while it shows its aids (aidBoxes gathers them). In the running game it does nothing.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

class CollidersColors : public eng::Component {
 public:
  // A solid box in world space: centre, orientation, edge lengths, colour.
  struct AidBox {
    eng::Vec3 center;
    eng::Quat rotation;
    eng::Vec3 size;
    eng::Color color;
  };

  static constexpr eng::Color kColor{1, 0.5f, 0, 0.75f};

  // The box collider on this object in its own frame; none without one.
  std::optional<AidBox> aidBox() const;
  // The boxes of every active, enabled aid in the loaded scenes, in scene order.
  static std::vector<AidBox> aidBoxes();

  static void reflect(eng::TypeBuilder<CollidersColors>& t);
};
