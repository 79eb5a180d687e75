#include "platform/frontend/MeshPass.h"

namespace eng {

namespace {

// Lit per vertex: on llvmpipe every instruction of the fragment shader is paid for each
// pixel, and the shapes are low-poly with flat faces, where per-vertex light is the same.
// Lambert light plus an ambient that is a little brighter on surfaces facing the sky, so
// shaded sides keep their shape. Planes are seen from both sides and lit on the one facing
// the camera.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMatrix;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform bool uTwoSided;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vec3 n = normalize(iNormalMatrix * aNormal);
  if (uTwoSided && dot(n, uCameraPosition - world.xyz) < 0.0) n = -n;
  float diffuse = max(dot(n, uTowardLight), 0.0);
  vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
  vColor = vec4(iColor.rgb * (ambient + uLightColor * diffuse), iColor.a);
  gl_Position = uViewProjection * world;
}
)";

const char* kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

void ShapeBatches::clear() {
  for (auto& v : opaque) v.clear();
  for (auto& v : transparent) v.clear();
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
  if (!error.empty()) {
    error = "mesh shader: " + error;
    return nullptr;
  }
  for (int s = 0; s < kShapeCount; ++s) {
    const auto shape = static_cast<MeshShape>(s);
    for (int d = 0; d < (hasDetailLevels(shape) ? kDetailLevels : 1); ++d)
      pass->meshes_[ShapeBatches::slot(shape, d)] = std::make_unique<GpuMesh>(buildPrimitive(shape, d));
  }
  pass->viewProjection_ = pass->shader_.uniform("uViewProjection");
  pass->towardLight_ = pass->shader_.uniform("uTowardLight");
  pass->lightColour_ = pass->shader_.uniform("uLightColor");
  pass->ambient_ = pass->shader_.uniform("uAmbient");
  pass->cameraPosition_ = pass->shader_.uniform("uCameraPosition");
  pass->twoSided_ = pass->shader_.uniform("uTwoSided");
  return pass;
}

void MeshPass::useShader(const Mat4& viewProjection, Vec3 cameraPosition, const Lighting& lighting) {
  shader_.use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m);
  glUniform3f(cameraPosition_, cameraPosition.x, cameraPosition.y, cameraPosition.z);
  glUniform3f(towardLight_, lighting.towardLight.x, lighting.towardLight.y, lighting.towardLight.z);
  glUniform3f(lightColour_, lighting.light.r, lighting.light.g, lighting.light.b);
  glUniform3f(ambient_, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
}

// Opaque planes are seen from both sides, opaque closed shapes only from outside; see-through
// shapes show their far side too, lit on the side facing the camera.
void MeshPass::drawSlots(const std::array<std::vector<MeshInstance>, kMeshSlots>& slots, bool opaque) {
  // The view flips z (the engine looks along +z), which turns outside faces clockwise.
  glFrontFace(GL_CW);
  for (int s = 0; s < kMeshSlots; ++s) {
    if (!meshes_[s] || slots[s].empty()) continue;
    const bool plane = s / kDetailLevels == static_cast<int>(MeshShape::Plane);
    glUniform1i(twoSided_, plane || !opaque ? 1 : 0);
    if (opaque && !plane) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    meshes_[s]->draw(slots[s]);
  }
  glDisable(GL_CULL_FACE);
}

void MeshPass::drawOpaque(const Mat4& viewProjection, Vec3 cameraPosition, const Lighting& lighting,
                          const ShapeBatches& batches) {
  useShader(viewProjection, cameraPosition, lighting);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  drawSlots(batches.opaque, true);
}

void MeshPass::drawTransparent(const Mat4& viewProjection, Vec3 cameraPosition, const Lighting& lighting,
                               const ShapeBatches& batches) {
  useShader(viewProjection, cameraPosition, lighting);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  drawSlots(batches.transparent, false);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace eng
