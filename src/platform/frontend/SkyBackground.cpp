#include "platform/frontend/SkyBackground.h"

#include <cmath>

namespace eng {

namespace {

// One triangle covering the screen; each pixel's view ray is rebuilt from its position.
const char* kVertex = R"(#version 330 core
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
out vec3 vRay;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vRay = uForward + p.x * uRight + p.y * uUp;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Cheap per pixel: llvmpipe shades every uncovered pixel of the screen with this.
const char* kFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
  float h = vRay.y * inversesqrt(dot(vRay, vRay));
  vec3 sky = mix(uHorizon, uZenith, sqrt(max(h, 0.0)));
  vec3 below = mix(uHorizon, uGround, min(-h * 6.0, 1.0));
  fragColor = vec4(h >= 0.0 ? sky : below, 1.0);
}
)";

}  // namespace

std::unique_ptr<SkyBackground> SkyBackground::create(std::string& error) {
  std::unique_ptr<SkyBackground> sky(new SkyBackground);
  error = sky->shader_.build(kVertex, kFragment);
  if (!error.empty()) {
    error = "sky shader: " + error;
    return nullptr;
  }
  glGenVertexArrays(1, &sky->vao_);  // core profile draws need a bound vertex array
  sky->forward_ = sky->shader_.uniform("uForward");
  sky->right_ = sky->shader_.uniform("uRight");
  sky->up_ = sky->shader_.uniform("uUp");
  sky->zenith_ = sky->shader_.uniform("uZenith");
  sky->horizon_ = sky->shader_.uniform("uHorizon");
  sky->ground_ = sky->shader_.uniform("uGround");
  return sky;
}

SkyBackground::~SkyBackground() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void SkyBackground::draw(Quat rotation, float fovYDegrees, float aspect) {
  const float tanY = std::tan(fovYDegrees * kDeg2Rad * 0.5f);
  const Vec3 forward = rotation * Vec3{0, 0, 1};
  const Vec3 right = rotation * Vec3{1, 0, 0} * (tanY * aspect);
  const Vec3 up = rotation * Vec3{0, 1, 0} * tanY;
  shader_.use();
  glUniform3f(forward_, forward.x, forward.y, forward.z);
  glUniform3f(right_, right.x, right.y, right.z);
  glUniform3f(up_, up.x, up.y, up.z);
  glUniform3f(zenith_, kZenith.r, kZenith.g, kZenith.b);
  glUniform3f(horizon_, kHorizon.r, kHorizon.g, kHorizon.b);
  glUniform3f(ground_, kGround.r, kGround.g, kGround.b);
  // Drawn after the opaque shapes, so only the uncovered pixels pay for the gradient.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace eng
