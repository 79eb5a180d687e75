// The 3D pass: every active camera by ascending depth clears its view (sky or solid colour)
// and draws the meshes on its layers within its far clip. A camera that draws no layer
// costs only its clear.
#pragma once

#include <memory>
#include <string>

#include "platform/frontend/MeshPass.h"
#include "platform/frontend/RenderStats.h"
#include "platform/frontend/SkyBackground.h"

namespace eng {

class SceneRenderer {
 public:
  static std::unique_ptr<SceneRenderer> create(std::string& error);

  // Into the bound framebuffer, `width`×`height` pixels.
  void render(int width, int height);
  const RenderStats& lastFrame() const { return stats_; }

 private:
  SceneRenderer() = default;
  std::unique_ptr<MeshPass> meshes_;
  std::unique_ptr<SkyBackground> sky_;
  ShapeBatches batches_;
  RenderStats stats_;
};

}  // namespace eng
