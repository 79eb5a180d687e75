// What the 3D pass draws, gathered from the scene on the CPU: every shown MeshRenderer with
// its world transform, the sun, and each camera's view of them (culling mask, frustum and
// far clip applied).
#pragma once

#include <vector>

#include "platform/engine/MeshRenderer.h"
#include "platform/frontend/Mat4.h"
#include "platform/frontend/MeshPass.h"

namespace eng {

class Camera;

struct DrawItem {
  MeshShape shape = MeshShape::Box;
  MeshInstance instance{};
  Vec3 centre;   // of the bounding sphere, world units
  float radius = 0;
  int layer = 0;
  bool transparent = false;
};

struct CameraView {
  Mat4 viewProjection;
  Quat rotation;
  float fieldOfView = 60;
  const Camera* camera = nullptr;
};

// Every active, enabled MeshRenderer in the current scene and among the survivors, and the
// debug overlay's boxes while it is on.
std::vector<DrawItem> gatherDrawItems();
// The first active, enabled DirectionalLight; ambient light alone when there is none.
Lighting gatherLighting();

CameraView cameraView(const Camera& camera, float aspect);
// The items `view` sees, by shape: its layers only, inside its frustum (far clip included).
void batchForView(const std::vector<DrawItem>& items, const CameraView& view, ShapeBatches& out);

}  // namespace eng
