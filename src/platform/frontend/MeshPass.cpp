#include "platform/frontend/MeshPass.h"

namespace eng {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMatrix;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vNormal = iNormalMatrix * aNormal;
  vColor = iColor;
  gl_Position = uViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";

// Lambert light plus an ambient that is a little brighter on surfaces facing the sky, so
// shaded sides keep their shape.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  float diffuse = max(dot(n, uTowardLight), 0.0);
  vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
  fragColor = vec4(vColor.rgb * (ambient + uLightColor * diffuse), vColor.a);
}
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
  return pass;
}

void MeshPass::useShader(const Mat4& viewProjection, const Lighting& lighting) {
  shader_.use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m);
  glUniform3f(towardLight_, lighting.towardLight.x, lighting.towardLight.y, lighting.towardLight.z);
  glUniform3f(lightColour_, lighting.light.r, lighting.light.g, lighting.light.b);
  glUniform3f(ambient_, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
}

void MeshPass::drawOpaque(const Mat4& viewProjection, const Lighting& lighting, const ShapeBatches& batches) {
  useShader(viewProjection, lighting);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // The view flips z (the engine looks along +z), which turns outside faces clockwise.
  glFrontFace(GL_CW);
  // Planes are seen from both sides; closed shapes only from outside.
  for (int s = 0; s < kMeshSlots; ++s) {
    if (!meshes_[s] || batches.opaque[s].empty()) continue;
    if (s / kDetailLevels == static_cast<int>(MeshShape::Plane)) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    meshes_[s]->draw(batches.opaque[s]);
  }
  glDisable(GL_CULL_FACE);
}

void MeshPass::drawTransparent(const Mat4& viewProjection, const Lighting& lighting, const ShapeBatches& batches) {
  useShader(viewProjection, lighting);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (int s = 0; s < kMeshSlots; ++s)
    if (meshes_[s]) meshes_[s]->draw(batches.transparent[s]);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace eng
