/*
 * Creates scene objects and hangs meshes on them. solidBox builds on drawn and adds a tag and a
 * collider, while addMesh extends an object that exists already.
 */
#include "gameplay/levels/SceneryParts.h"

#include "platform/physics/Colliders.h"

namespace levels {

eng::Object& drawn(const std::string& name, eng::Object* parent, eng::Vec3 at, float yaw, eng::MeshShape shape,
                   eng::Vec3 size, eng::Color color) {
  eng::Object& o = eng::Object::create(name, parent);
  o.setLocalPosition(at);
  // The rotation is written only for a non-zero yaw; otherwise the object keeps the one it was
  // created with.
  if (yaw != 0) o.setLocalEuler({0, yaw, 0});
  auto& m = o.add<eng::MeshRenderer>();
  m.shape = shape;
  m.size = size;
  m.color = color;
  return o;
}

eng::MeshRenderer& addMesh(eng::Object& o, eng::MeshShape shape, eng::Vec3 size, eng::Vec3 offset, eng::Color color,
                           bool castShadows) {
  auto& m = o.add<eng::MeshRenderer>();
  m.shape = shape;
  m.size = size;
  m.offset = offset;
  m.color = color;
  m.castShadows = castShadows;
  return m;
}

eng::Object& solidBox(const std::string& name, eng::Object* parent, eng::Vec3 at, float yaw, eng::Vec3 size,
                      eng::Color color, const std::string& tag) {
  eng::Object& o = drawn(name, parent, at, yaw, eng::MeshShape::Box, size, color);
  o.tag = tag;
  // The collider sits on the same object as the mesh, so the object's yaw turns both together.
  o.add<eng::BoxCollider>().size = size;
  return o;
}

}  // namespace levels
