// What the 3D pass draws, gathered from the scene on the CPU: every shown MeshRenderer with
// its world transform, the sun, and each camera's view of them (culling mask, frustum and
// far clip applied, shapes too small on screen left out, round ones at the level of detail
// their size on screen needs; see MeshDetail.h).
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
  bool castsShadow = false;
};

struct CameraView {
  Mat4 viewProjection;
  Vec3 position;
  Quat rotation;
  float fieldOfView = 60;
  float pixelsPerUnit = 1;  // on-screen pixels of one world unit at one unit of depth
  const Camera* camera = nullptr;
};

// Every active, enabled MeshRenderer in the current scene and among the survivors, in scene
// order, and the debug overlay's boxes while it is on. Items of unchanged renderers are kept
// from the call before: the list stays valid until the next call.
const std::vector<DrawItem>& gatherDrawItems();
// The same list made afresh by a full walk of the scenes, keeping nothing.
std::vector<DrawItem> walkDrawItems();
// The first active, enabled DirectionalLight; ambient light alone when there is none.
Lighting gatherLighting();

// `heightPixels` is the viewport's height, for sizes on screen.
CameraView cameraView(const Camera& camera, float aspect, int heightPixels = 720);
// The items `view` sees, by shape: its layers only, inside its frustum (far clip included).
// Fills `out`'s opaque and see-through lists; the opaque planes from the highest down (see
// SceneGather.cpp), so that the pixels they hide are not shaded.
void batchForView(const std::vector<DrawItem>& items, const CameraView& view, ShapeBatches& out);
// The opaque shadow casters on `view`'s layers inside the sun's box (`lightViewProjection`;
// those between it and the sun too), at the level of detail `view` draws them: `out.casters`.
void batchCasters(const std::vector<DrawItem>& items, const CameraView& view, const Mat4& lightViewProjection,
                  ShapeBatches& out);

}  // namespace eng
