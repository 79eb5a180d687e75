// One primitive shape on the GPU, drawn instanced: each instance brings its own model matrix,
// normal matrix and colour.
#pragma once

#include <vector>

#include "platform/frontend/Gl.h"
#include "platform/frontend/PrimitiveMesh.h"

namespace eng {

struct MeshInstance {
  float model[16];
  float normal[9];  // inverse transpose of the model's 3×3 part, column-major
  float color[4];
};

class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Vertex attribute locations the mesh shader declares.
  static constexpr GLuint kPosition = 0, kNormal = 1, kModel = 2, kNormalMatrix = 6, kColor = 9;

  void draw(const std::vector<MeshInstance>& instances) const;
  size_t triangles() const { return static_cast<size_t>(indexCount_) / 3; }  // of one instance

 private:
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0, instances_ = 0;
  GLsizei indexCount_ = 0;
};

}  // namespace eng
