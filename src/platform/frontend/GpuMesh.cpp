/*
 * Uploads a shape's vertices and indices once, then draws many copies of it with a single call.
 * The constructor records buffers and attribute layout in a vertex array, so drawing only refills
 * the instance buffer and binds that array. Construction, drawing and destruction all need the GL
 * context that owns these objects to be current.
 */
#include "platform/frontend/GpuMesh.h"

#include <cstddef>

namespace eng {

namespace {

// Takes its data from the buffer bound to GL_ARRAY_BUFFER at the time of the call, so the instance
// buffer must be bound first. Divisor 1 advances the attribute once per instance instead of once
// per vertex.
void instanceAttribute(GLuint location, GLint floats, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), reinterpret_cast<void*>(offset));
  glVertexAttribDivisor(location, 1);
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data) : indexCount_(static_cast<GLsizei>(data.indices.size())) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);

  glGenBuffers(1, &vertices_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));

  glGenBuffers(1, &indices_);
  // The vertex array stores this binding, so it has to be made while vao_ is bound; draw() then
  // needs no index buffer bind.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);

  glGenBuffers(1, &instances_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // A matrix takes one attribute location per column: model column 2 lands at location 2 + 2 = 4,
  // 2 * 4 * 4 = 32 bytes into the model.
  for (GLuint column = 0; column < 4; ++column)
    instanceAttribute(kModel + column, 4, offsetof(MeshInstance, model) + column * 4 * sizeof(float));
  for (GLuint column = 0; column < 3; ++column)
    instanceAttribute(kNormalMatrix + column, 3, offsetof(MeshInstance, normal) + column * 3 * sizeof(float));
  instanceAttribute(kColor, 4, offsetof(MeshInstance, color));

  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &instances_);
  glDeleteBuffers(1, &indices_);
  glDeleteBuffers(1, &vertices_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::draw(const std::vector<MeshInstance>& instances) const {
  if (instances.empty()) return;
  glBindVertexArray(vao_);
  // Binding the vertex array does not bring back GL_ARRAY_BUFFER, so the upload binds it again.
  // The attribute pointers stay good because the buffer keeps its name when its storage is
  // replaced.
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // Orphan last frame's storage so the driver need not wait for it.
  const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
  glBindVertexArray(0);
}

}  // namespace eng
