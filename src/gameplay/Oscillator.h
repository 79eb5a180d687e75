// Shared by the swinging and the sliding obstacle: a start value plus one amplitude times the
// sine of the global game time per axis, so obstacles with equal speeds move in step.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class Oscillator : public eng::Component {
 public:
  float delta = 1.5f;  // amplitude, shared by the three axes
  float Yspeed = 0;    // rad/s of the sine per axis; 0 keeps the start value
  float zSpeed = 0;
  float xSpeed = 0;

  template <typename T>
  static void reflect(eng::TypeBuilder<T>& t) {
    t.field("delta", &Oscillator::delta)
        .field("Yspeed", &Oscillator::Yspeed)
        .field("zSpeed", &Oscillator::zSpeed)
        .field("xSpeed", &Oscillator::xSpeed)
        .template readOnly<eng::Vec3>("startPos", [](const T& o) { return o.startPos; });
  }

 protected:
  // startPos + delta * (sin(t xSpeed), sin(t Yspeed), sin(t zSpeed)) at the current game time.
  eng::Vec3 oscillated() const;

  eng::Vec3 startPos;
};
