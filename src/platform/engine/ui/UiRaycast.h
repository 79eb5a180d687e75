// The interface raycast: which graphics lie under a screen point, topmost first. Only graphics
// that catch pointers count: on active objects, enabled, raycast targets, under an active,
// enabled canvas (UiLayout::drawOrder gives the stacking).
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/ui/Affine2.h"

namespace eng {

class Button;
class Graphic;
class Object;
struct UiElement;

struct UiHit {
  Object* object = nullptr;
  Graphic* graphic = nullptr;
};

class UiRaycast {
 public:
  static std::optional<UiHit> top(Vec2 screenPoint);
  // The same against a draw order already laid out (UiLayout::drawOrder), for many points.
  static std::optional<UiHit> top(const std::vector<UiElement>& drawOrder, Vec2 screenPoint);
  static std::vector<UiHit> all(Vec2 screenPoint);
  // True when the topmost hit at the point is `o` or lies inside it.
  static bool reaches(const Object& o, Vec2 screenPoint);
  // The button a press at the point would press (the topmost hit's nearest button), or null.
  static Button* buttonAt(const std::vector<UiElement>& drawOrder, Vec2 screenPoint);
};

// The same answers for many points against one layout: the elements that catch pointers are
// sorted out, and their frames inverted, once. Valid while the interface stays as it was.
class UiTargets {
 public:
  explicit UiTargets(const std::vector<UiElement>& drawOrder);
  std::optional<UiHit> top(Vec2 screenPoint) const;
  Button* buttonAt(Vec2 screenPoint) const;

 private:
  struct Target {
    const UiElement* element;
    Affine2 fromScreen;
    Graphic* graphic;  // its topmost graphic that catches pointers
  };
  std::vector<Target> targets_;  // topmost first
};

}  // namespace eng
