// What the renderer draws for an object: a primitive mesh with a colour, sized by the
// object's transform (times `size`, the mesh's own extent in local units).
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace eng {

enum class MeshShape { Box, Cylinder, Capsule, Sphere, Plane };

class MeshRenderer : public Component {
 public:
  MeshShape shape = MeshShape::Box;
  Color color{0.8f, 0.8f, 0.8f, 1};
  Vec3 size{1, 1, 1};      // box edges, or diameter/height for round shapes, in local units
  Vec3 offset{0, 0, 0};    // centre of the mesh in local units
  bool castShadows = true;

  static const char* shapeName(MeshShape s);
  static bool shapeFromName(const std::string& name, MeshShape& out);

  static void reflect(TypeBuilder<MeshRenderer>& t);
};

// The scene's sun: one directional light with an ambient term.
class DirectionalLight : public Component {
 public:
  Color color{1, 0.97f, 0.9f, 1};
  float intensity = 1.0f;
  Color ambient{0.35f, 0.38f, 0.45f, 1};
  // The light shines along the object's forward axis.
  static void reflect(TypeBuilder<DirectionalLight>& t);
};

}  // namespace eng
