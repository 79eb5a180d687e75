#include "platform/frontend/ShadowMap.h"

#include <cmath>

namespace eng {

namespace {

// Casters this far towards the sun beyond the covered ground still shade it (tall buildings).
constexpr float kTowardSun = 120;

}  // namespace

std::unique_ptr<ShadowMap> ShadowMap::create(std::string& error) {
  std::unique_ptr<ShadowMap> map(new ShadowMap);
  glGenTextures(1, &map->texture_);
  glBindTexture(GL_TEXTURE_2D, map->texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Each lookup compares one texel: the lit pass blends lookups itself (see MeshPass).
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);

  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &map->framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, map->framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map->texture_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (!complete) {
    error = "shadow map: the depth framebuffer is not complete";
    return nullptr;
  }
  return map;
}

ShadowMap::~ShadowMap() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
}

Mat4 ShadowMap::fit(Vec3 position, Vec3 forward, Vec3 towardLight) {
  // A square around the middle of the covered stretch of the view, wide enough for its sides.
  halfSize_ = kDistance * 0.6f;
  const Vec3 centre = position + forward * (kDistance * 0.5f);
  const Vec3 up = std::fabs(towardLight.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  const Quat sun = Quat::lookRotation(-towardLight, up);
  // Whole texels across the sun's view, so the map's grid does not slide under the scene.
  const float texel = 2 * halfSize_ / kSize;
  Vec3 local = sun.inverse() * centre;
  local.x = std::floor(local.x / texel) * texel;
  local.y = std::floor(local.y / texel) * texel;
  const Vec3 eye = sun * local + towardLight * kTowardSun;
  lightViewProjection_ =
      Mat4::orthographic(halfSize_, halfSize_, 0, kTowardSun + 2 * halfSize_ + kDistance) * Mat4::view(eye, sun);
  return lightViewProjection_;
}

void ShadowMap::begin() {
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  glGetIntegerv(GL_VIEWPORT, previousViewport_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, kSize, kSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::end() {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

SunShadow ShadowMap::shadow() const {
  SunShadow s;
  Mat4 bias = Mat4::translation({0.5f, 0.5f, 0.5f}) * Mat4::scale({0.5f, 0.5f, 0.5f});
  s.worldToMap = bias * lightViewProjection_;
  s.texture = texture_;
  s.texelWorld = 2 * halfSize_ / kSize;
  return s;
}

}  // namespace eng
