// Draws the primitive meshes lit by one directional light with an ambient term, one
// instanced call per shape and level of detail.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/frontend/GpuMesh.h"
#include "platform/frontend/Mat4.h"
#include "platform/frontend/PrimitiveMesh.h"
#include "platform/frontend/ShaderProgram.h"

namespace eng {

constexpr int kShapeCount = 5;
constexpr int kMeshSlots = kShapeCount * kDetailLevels;

struct Lighting {
  Vec3 towardLight{0, 1, 0};  // unit vector from the surface to the light
  Color light{1, 1, 1, 1};    // colour times intensity
  Color ambient{0.4f, 0.4f, 0.4f, 1};
};

// Instances of one camera's view, by shape and level of detail (see slot()); opaque and
// see-through ones apart.
struct ShapeBatches {
  std::array<std::vector<MeshInstance>, kMeshSlots> opaque;
  std::array<std::vector<MeshInstance>, kMeshSlots> transparent;
  static int slot(MeshShape shape, int detail) { return static_cast<int>(shape) * kDetailLevels + detail; }
  void clear();
  size_t size() const;
};

class MeshPass {
 public:
  // Null and a message when the shader does not build.
  static std::unique_ptr<MeshPass> create(std::string& error);

  // Opaque shapes first, then whatever is drawn behind them (the sky), then the see-through
  // ones blended over both.
  void drawOpaque(const Mat4& viewProjection, Vec3 cameraPosition, const Lighting& lighting, const ShapeBatches& batches);
  void drawTransparent(const Mat4& viewProjection, Vec3 cameraPosition, const Lighting& lighting,
                       const ShapeBatches& batches);

 private:
  MeshPass() = default;
  void useShader(const Mat4& viewProjection, Vec3 cameraPosition, const Lighting& lighting);
  void drawSlots(const std::array<std::vector<MeshInstance>, kMeshSlots>& slots, bool opaque);
  ShaderProgram shader_;
  std::array<std::unique_ptr<GpuMesh>, kMeshSlots> meshes_;  // null for levels a shape lacks
  GLint viewProjection_ = -1, towardLight_ = -1, lightColour_ = -1, ambient_ = -1, cameraPosition_ = -1, twoSided_ = -1;
};

}  // namespace eng
