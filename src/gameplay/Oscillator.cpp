#include "gameplay/Oscillator.h"

#include <cmath>

#include "platform/engine/Engine.h"

eng::Vec3 Oscillator::oscillated() const {
  // Inside a physics step the game time is the step's own fixed time.
  const float t = static_cast<float>(eng::gameTime().game);
  return startPos + eng::Vec3{std::sin(t * xSpeed), std::sin(t * Yspeed), std::sin(t * zSpeed)} * delta;
}
