// Draws the primitive meshes lit by the sun (with its shadow) and a sky/ground hemisphere
// ambient, fading into the horizon's haze towards the far clip, one instanced call per shape
// and level of detail; and the shadow casters' depth for the sun's map.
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
#include "platform/frontend/RenderStats.h"
#include "platform/frontend/ShaderProgram.h"
#include "platform/frontend/ShadowMap.h"

namespace eng {

constexpr int kShapeCount = 5;
constexpr int kMeshSlots = kShapeCount * kDetailLevels;

struct Lighting {
  Vec3 towardLight{0, 1, 0};  // unit vector from the surface to the light
  Color light{1, 1, 1, 1};    // colour times intensity
  Color ambient{0.4f, 0.4f, 0.4f, 1};
  // The ambient's two halves: light from the sky above, and bounced off the ground below.
  Color skyAmbient() const;
  Color groundAmbient() const;
};

// Where the pass is seen from, and the haze: full at the far clip, none before fogStart.
struct PassView {
  Mat4 viewProjection;
  Vec3 position;
  Vec3 forward;
  float fogStart = 1e30f, fogEnd = 2e30f;
  Color fogColor{1, 1, 1, 1};
};

// Instances of one camera's view, by shape and level of detail (see slot()); opaque and
// see-through ones apart, and the shadow casters the sun's map sees.
struct ShapeBatches {
  using Slots = std::array<std::vector<MeshInstance>, kMeshSlots>;
  Slots opaque;
  Slots transparent;
  Slots casters;
  static int slot(MeshShape shape, int detail) { return static_cast<int>(shape) * kDetailLevels + detail; }
  void clear();
  size_t size() const;  // opaque and see-through
};

class MeshPass {
 public:
  // Null and a message when a shader does not build.
  static std::unique_ptr<MeshPass> create(std::string& error);

  // The casters' depth, into the bound (shadow map) framebuffer.
  void drawCasters(const Mat4& lightViewProjection, const ShapeBatches& batches, RenderStats& stats);
  // Binds the lit pass with `shadow`'s map for reading, by a draw that covers no pixel: on
  // llvmpipe the first draw that reads a map drawn in the frame waits until it is done.
  void readyShadowLookups(const PassView& view, const Lighting& lighting, const SunShadow& shadow);
  // Opaque shapes first, then whatever is drawn behind them (the sky), then the see-through
  // ones blended over both. `shadow` with no texture: everything in sunlight.
  void drawOpaque(const PassView& view, const Lighting& lighting, const SunShadow& shadow, const ShapeBatches& batches,
                  RenderStats& stats);
  void drawTransparent(const PassView& view, const Lighting& lighting, const SunShadow& shadow,
                       const ShapeBatches& batches, RenderStats& stats);

 private:
  MeshPass() = default;
  void useShader(const PassView& view, const Lighting& lighting, const SunShadow& shadow);
  void drawSlots(const ShapeBatches::Slots& slots, bool opaque, RenderStats& stats);
  ShaderProgram shader_, depthShader_;
  std::array<std::unique_ptr<GpuMesh>, kMeshSlots> meshes_;  // null for levels a shape lacks
  GLint viewProjection_ = -1, cameraPosition_ = -1, cameraForward_ = -1, twoSided_ = -1;
  GLint towardLight_ = -1, lightColour_ = -1, skyAmbient_ = -1, groundAmbient_ = -1;
  GLint fogColour_ = -1, fogRange_ = -1;
  GLint shadowMatrix_ = -1, shadowMap_ = -1, shadowOffset_ = -1, shadowTexel_ = -1, shadowOn_ = -1;
  GLint depthViewProjection_ = -1;
};

}  // namespace eng
