// The sun's shadow: one depth map seen from the sun, fitted each frame to the part of the
// camera's view near it (where the bus and what it passes are), snapped to whole texels so
// edges do not crawl as the camera moves. Surfaces outside it are lit.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/frontend/Gl.h"
#include "platform/frontend/Mat4.h"

namespace eng {

// What the lit pass needs of the shadow: world to shadow-map coordinates (0..1 on each axis,
// depth included), the map, and its texel in world units (for the receivers' normal offset).
struct SunShadow {
  Mat4 worldToMap;
  GLuint texture = 0;
  float texelWorld = 0;
};

class ShadowMap {
 public:
  // Texels along each side; the view's first `distance` world units ahead are covered.
  static constexpr int kSize = 1024;
  static constexpr float kDistance = 30;

  static std::unique_ptr<ShadowMap> create(std::string& error);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // The sun's view-projection for a camera at `position` looking along `forward`, the light
  // coming from `towardLight`; keeps it for shadow().
  Mat4 fit(Vec3 position, Vec3 forward, Vec3 towardLight);
  // Binds the map as the framebuffer, cleared, for the casters' depth; end() puts back the
  // framebuffer and viewport that were bound before.
  void begin();
  void end();
  SunShadow shadow() const;

 private:
  ShadowMap() = default;
  GLuint framebuffer_ = 0, texture_ = 0;
  GLint previousFramebuffer_ = 0, previousViewport_[4] = {};
  Mat4 lightViewProjection_;
  float halfSize_ = 1;
};

}  // namespace eng
