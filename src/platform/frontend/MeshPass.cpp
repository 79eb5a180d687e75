#include "platform/frontend/MeshPass.h"

namespace eng {

namespace {

// Lit per vertex: on llvmpipe every instruction of the fragment shader is paid for each
// pixel, and the shapes are low-poly with flat faces, where per-vertex light is the same.
// The vertex works out the ambient part of its colour (sky above, ground bounce below) and
// the sun's part; the pixel only decides how much of the sun reaches it. The shadow map and
// the haze's depth are affine in the world position, so they interpolate exactly. Receivers
// look up the map from a point pushed out along their normal by about a texel, so lit faces
// do not shadow themselves; faces turned from the sun get no sun anyway.
// Planes are seen from both sides and lit on the one facing the camera.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMatrix;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform bool uTwoSided;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec2 uFogRange;
uniform mat4 uShadowMatrix;
uniform float uShadowOffset;
out vec4 vAmbient;
out vec3 vSun;
out vec3 vShadow;
out float vClear;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vec3 n = normalize(iNormalMatrix * aNormal);
  if (uTwoSided && dot(n, uCameraPosition - world.xyz) < 0.0) n = -n;
  float facing = dot(n, uTowardLight);
  vAmbient = vec4(iColor.rgb * mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y), iColor.a);
  vSun = iColor.rgb * uLightColor * max(facing, 0.0);
  vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowOffset, 1.0)).xyz;
  vClear = (uFogRange.y - dot(world.xyz - uCameraPosition, uCameraForward)) / (uFogRange.y - uFogRange.x);
  gl_Position = uViewProjection * world;
}
)";

// Two lookups of the nearest texel a quarter texel to each side of the point, averaged: a
// soft step at shadow edges. A bilinear lookup would blend 2×2 texels in one, but costs
// llvmpipe about four nearest ones per pixel, and every instruction here is paid per pixel.
// Pixels outside the map or turned from the sun keep the full sun.
const char* kFragment = R"(#version 330 core
in vec4 vAmbient;
in vec3 vSun;
in vec3 vShadow;
in float vClear;
uniform sampler2DShadow uShadowMap;
uniform bool uShadowOn;
uniform float uShadowTexel;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  float sunlight = 1.0;
  if (uShadowOn && vSun != vec3(0.0) && all(lessThan(abs(vShadow - 0.5), vec3(0.5)))) {
    vec3 d = vec3(0.25 * uShadowTexel, 0.25 * uShadowTexel, 0.0);
    sunlight = 0.5 * (textureLod(uShadowMap, vShadow - d, 0.0) + textureLod(uShadowMap, vShadow + d, 0.0));
  }
  vec3 lit = vAmbient.rgb + vSun * sunlight;
  fragColor = vec4(mix(uFogColor, lit, clamp(vClear, 0.0, 1.0)), vAmbient.a);
}
)";

// The casters' depth only.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 iModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0)); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

Color scaled(Color c, float r, float g, float b) { return {c.r * r, c.g * g, c.b * b, c.a}; }

}  // namespace

// The sky half a little brighter than the sun's ambient and the ground half darker and
// warmer: walls turned from the sun keep about the ambient, tops a bit more, undersides less.
Color Lighting::skyAmbient() const { return scaled(ambient, 1.2f, 1.2f, 1.2f); }
Color Lighting::groundAmbient() const { return scaled(ambient, 0.8f, 0.74f, 0.62f); }

void ShapeBatches::clear() {
  for (auto& v : opaque) v.clear();
  for (auto& v : transparent) v.clear();
  for (auto& v : casters) v.clear();
}

size_t ShapeBatches::size() const {
  size_t n = 0;
  for (auto& v : opaque) n += v.size();
  for (auto& v : transparent) n += v.size();
  return n;
}

std::unique_ptr<MeshPass> MeshPass::create(std::string& error) {
  std::unique_ptr<MeshPass> pass(new MeshPass);
  error = pass->shader_.build(kVertex, kFragment);
  if (error.empty()) {
    error = pass->depthShader_.build(kDepthVertex, kDepthFragment);
    if (!error.empty()) error = "shadow " + error;
  }
  if (!error.empty()) {
    error = "mesh shader: " + error;
    return nullptr;
  }
  for (int s = 0; s < kShapeCount; ++s) {
    const auto shape = static_cast<MeshShape>(s);
    for (int d = 0; d < (hasDetailLevels(shape) ? kDetailLevels : 1); ++d)
      pass->meshes_[ShapeBatches::slot(shape, d)] = std::make_unique<GpuMesh>(buildPrimitive(shape, d));
  }
  const ShaderProgram& sh = pass->shader_;
  pass->viewProjection_ = sh.uniform("uViewProjection");
  pass->cameraPosition_ = sh.uniform("uCameraPosition");
  pass->cameraForward_ = sh.uniform("uCameraForward");
  pass->twoSided_ = sh.uniform("uTwoSided");
  pass->towardLight_ = sh.uniform("uTowardLight");
  pass->lightColour_ = sh.uniform("uLightColor");
  pass->skyAmbient_ = sh.uniform("uSkyAmbient");
  pass->groundAmbient_ = sh.uniform("uGroundAmbient");
  pass->fogColour_ = sh.uniform("uFogColor");
  pass->fogRange_ = sh.uniform("uFogRange");
  pass->shadowMatrix_ = sh.uniform("uShadowMatrix");
  pass->shadowMap_ = sh.uniform("uShadowMap");
  pass->shadowOffset_ = sh.uniform("uShadowOffset");
  pass->shadowTexel_ = sh.uniform("uShadowTexel");
  pass->shadowOn_ = sh.uniform("uShadowOn");
  pass->depthViewProjection_ = pass->depthShader_.uniform("uViewProjection");
  return pass;
}

void MeshPass::drawCasters(const Mat4& lightViewProjection, const ShapeBatches& batches, RenderStats& stats) {
  depthShader_.use();
  glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, lightViewProjection.m);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Casters beyond the map's near side still cast; a slope-scaled offset keeps the map a
  // little behind the surfaces it was drawn from.
  glEnable(GL_DEPTH_CLAMP);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  // The sun's view flips z like the cameras', so outside faces are clockwise; culling the
  // ones turned to the sun keeps the casters' far sides in the map, and lit faces never
  // compare against themselves.
  glFrontFace(GL_CW);
  glCullFace(GL_FRONT);
  for (int s = 0; s < kMeshSlots; ++s) {
    if (!meshes_[s] || batches.casters[s].empty()) continue;
    if (s / kDetailLevels == static_cast<int>(MeshShape::Plane)) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    meshes_[s]->draw(batches.casters[s]);
    ++stats.casterDraws;
    stats.casterTriangles += meshes_[s]->triangles() * batches.casters[s].size();
  }
  glCullFace(GL_BACK);
  glDisable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_DEPTH_CLAMP);
}

void MeshPass::useShader(const PassView& view, const Lighting& lighting, const SunShadow& shadow) {
  shader_.use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, view.viewProjection.m);
  glUniform3f(cameraPosition_, view.position.x, view.position.y, view.position.z);
  glUniform3f(cameraForward_, view.forward.x, view.forward.y, view.forward.z);
  glUniform3f(towardLight_, lighting.towardLight.x, lighting.towardLight.y, lighting.towardLight.z);
  glUniform3f(lightColour_, lighting.light.r, lighting.light.g, lighting.light.b);
  const Color sky = lighting.skyAmbient(), ground = lighting.groundAmbient();
  glUniform3f(skyAmbient_, sky.r, sky.g, sky.b);
  glUniform3f(groundAmbient_, ground.r, ground.g, ground.b);
  glUniform3f(fogColour_, view.fogColor.r, view.fogColor.g, view.fogColor.b);
  glUniform2f(fogRange_, view.fogStart, view.fogEnd);
  glUniformMatrix4fv(shadowMatrix_, 1, GL_FALSE, shadow.worldToMap.m);
  glUniform1f(shadowOffset_, shadow.texelWorld);
  glUniform1f(shadowTexel_, 1.0f / ShadowMap::kSize);
  glUniform1i(shadowOn_, shadow.texture ? 1 : 0);
  glUniform1i(shadowMap_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadow.texture);
}

void MeshPass::readyShadowLookups(const PassView& view, const Lighting& lighting, const SunShadow& shadow) {
  useShader(view, lighting, shadow);
  // One box squeezed to a point: its triangles have no area and cover no pixel.
  static const std::vector<MeshInstance> point = [] {
    MeshInstance i{};
    i.model[15] = 1;
    i.normal[0] = i.normal[4] = i.normal[8] = 1;
    return std::vector<MeshInstance>{i};
  }();
  meshes_[ShapeBatches::slot(MeshShape::Box, 0)]->draw(point);
}

// Opaque planes are seen from both sides, opaque closed shapes only from outside; see-through
// shapes show their far side too, lit on the side facing the camera.
void MeshPass::drawSlots(const ShapeBatches::Slots& slots, bool opaque, RenderStats& stats) {
  // The view flips z (the engine looks along +z), which turns outside faces clockwise.
  glFrontFace(GL_CW);
  for (int s = 0; s < kMeshSlots; ++s) {
    if (!meshes_[s] || slots[s].empty()) continue;
    const bool plane = s / kDetailLevels == static_cast<int>(MeshShape::Plane);
    glUniform1i(twoSided_, plane || !opaque ? 1 : 0);
    if (opaque && !plane) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    meshes_[s]->draw(slots[s]);
    ++stats.draws;
    stats.triangles += meshes_[s]->triangles() * slots[s].size();
  }
  glDisable(GL_CULL_FACE);
}

void MeshPass::drawOpaque(const PassView& view, const Lighting& lighting, const SunShadow& shadow,
                          const ShapeBatches& batches, RenderStats& stats) {
  useShader(view, lighting, shadow);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  drawSlots(batches.opaque, true, stats);
}

void MeshPass::drawTransparent(const PassView& view, const Lighting& lighting, const SunShadow& shadow,
                               const ShapeBatches& batches, RenderStats& stats) {
  useShader(view, lighting, shadow);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  drawSlots(batches.transparent, false, stats);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace eng
