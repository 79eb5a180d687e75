// The 3D pass: every active camera by ascending depth clears its view (sky or solid colour)
// and draws the meshes on its layers within its far clip. A camera that draws no layer
// costs only its clear.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/frontend/MeshPass.h"
#include "platform/frontend/RenderStats.h"
#include "platform/frontend/SceneGather.h"
#include "platform/frontend/ShadowMap.h"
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
  // The sun's map for `view`, drawn; no texture when there is no sun.
  SunShadow drawShadow(const std::vector<DrawItem>& items, const CameraView& view, const Lighting& lighting);
  std::unique_ptr<MeshPass> meshes_;
  std::unique_ptr<SkyBackground> sky_;
  std::unique_ptr<ShadowMap> shadow_;
  ShapeBatches batches_;
  RenderStats stats_;
};

}  // namespace eng
