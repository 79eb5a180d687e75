// The sky a camera clears to: a gradient from a pale horizon up to a deeper zenith, following
// where the camera looks, and the horizon's haze below it (the colour the view is cleared
// to, kHorizon). It is a half dome of a few hundred triangles around the camera whose colours
// are worked out per vertex, so a pixel of sky costs no more than a flat colour.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/frontend/ShaderProgram.h"

namespace eng {

class SkyBackground {
 public:
  static std::unique_ptr<SkyBackground> create(std::string& error);
  ~SkyBackground();

  // Fills what nothing nearer covered (it sits at the far plane and tests depth);
  // `rotation` is the camera's, `fovYDegrees` its vertical field of view.
  void draw(Quat rotation, float fovYDegrees, float aspect);

  static constexpr Color kZenith{0.29f, 0.52f, 0.86f, 1};
  static constexpr Color kHorizon{0.75f, 0.85f, 0.95f, 1};

 private:
  SkyBackground() = default;
  ShaderProgram shader_;
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
  GLsizei indexCount_ = 0;
  GLint viewProjection_ = -1, zenith_ = -1, horizon_ = -1;
};

}  // namespace eng
