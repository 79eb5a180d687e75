/*
 * Ties mesh shapes to their text names through one table searched in both directions, and lists
 * the fields of the mesh and light components for reflection. A new shape needs a row in the table
 * to be found by either lookup.
 */
#include "platform/engine/MeshRenderer.h"

namespace eng {

namespace {
constexpr struct {
  MeshShape shape;
  const char* name;
} kShapes[] = {{MeshShape::Box, "box"},
               {MeshShape::Cylinder, "cylinder"},
               {MeshShape::Capsule, "capsule"},
               {MeshShape::Sphere, "sphere"},
               {MeshShape::Plane, "plane"}};
}  // namespace

const char* MeshRenderer::shapeName(MeshShape s) {
  for (auto& e : kShapes)
    if (e.shape == s) return e.name;
  // Reached only by a value with no row in the table.
  return "box";
}

bool MeshRenderer::shapeFromName(const std::string& name, MeshShape& out) {
  for (auto& e : kShapes)
    if (name == e.name) {
      out = e.shape;
      return true;
    }
  // `out` keeps its old value when the name is unknown, and the match is case-sensitive.
  return false;
}

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
  t.field("color", &MeshRenderer::color)
      .field("size", &MeshRenderer::size)
      .field("offset", &MeshRenderer::offset)
      .field("castShadows", &MeshRenderer::castShadows)
      .readOnly<std::string>("shape", [](const MeshRenderer& m) { return std::string(shapeName(m.shape)); });
}
ENG_REGISTER_TYPE(MeshRenderer);

void DirectionalLight::reflect(TypeBuilder<DirectionalLight>& t) {
  t.field("color", &DirectionalLight::color)
      .field("intensity", &DirectionalLight::intensity)
      .field("ambient", &DirectionalLight::ambient);
}
ENG_REGISTER_TYPE(DirectionalLight);

}  // namespace eng
