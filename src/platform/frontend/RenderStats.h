// What the last frame's 3D pass did, for tests and benchmarks.
#pragma once

#include <cstddef>

namespace eng {

struct RenderStats {
  int cameras = 0;
  size_t meshesGathered = 0;  // in the scene, before any camera's culling
  size_t meshesDrawn = 0;     // summed over cameras
  // Draw calls and triangles of the cameras' passes (opaque and see-through) and of the
  // sun's map, summed over cameras.
  size_t draws = 0;
  size_t triangles = 0;
  size_t casterDraws = 0;
  size_t casterTriangles = 0;
};

}  // namespace eng
