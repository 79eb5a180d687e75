#include "platform/frontend/SceneRenderer.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Cameras.h"
#include "platform/frontend/SceneGather.h"

namespace eng {

std::unique_ptr<SceneRenderer> SceneRenderer::create(std::string& error) {
  std::unique_ptr<SceneRenderer> r(new SceneRenderer);
  r->meshes_ = MeshPass::create(error);
  if (!r->meshes_) return nullptr;
  r->sky_ = SkyBackground::create(error);
  if (!r->sky_) return nullptr;
  return r;
}

void SceneRenderer::render(int width, int height) {
  stats_ = {};
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  const std::vector<Camera*> cameras = Cameras::active();
  if (cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // Panel screens turn every layer off: then the scene is not even walked.
  const bool anyLayers = std::any_of(cameras.begin(), cameras.end(), [](Camera* c) { return c->cullingMask != 0; });
  const std::vector<DrawItem> items = anyLayers ? gatherDrawItems() : std::vector<DrawItem>{};
  const Lighting lighting = anyLayers ? gatherLighting() : Lighting{};
  stats_.meshesGathered = items.size();
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;

  for (Camera* camera : cameras) {
    ++stats_.cameras;
    const CameraView view = cameraView(*camera, aspect, height);
    const bool sky = camera->clearMode == Camera::ClearMode::Sky;
    const Color bg = sky ? SkyBackground::kHorizon : camera->backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    batchForView(items, view, batches_);
    stats_.meshesDrawn += batches_.size();
    if (batches_.size() > 0) meshes_->drawOpaque(view.viewProjection, view.position, lighting, batches_);
    if (sky) sky_->draw(view.rotation, view.fieldOfView, aspect);
    if (batches_.size() > 0) meshes_->drawTransparent(view.viewProjection, view.position, lighting, batches_);
  }
}

}  // namespace eng
