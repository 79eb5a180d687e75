#include "platform/frontend/SceneRenderer.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Cameras.h"

namespace eng {

std::unique_ptr<SceneRenderer> SceneRenderer::create(std::string& error) {
  std::unique_ptr<SceneRenderer> r(new SceneRenderer);
  r->meshes_ = MeshPass::create(error);
  if (!r->meshes_) return nullptr;
  r->sky_ = SkyBackground::create(error);
  if (!r->sky_) return nullptr;
  r->shadow_ = ShadowMap::create(error);
  if (!r->shadow_) return nullptr;
  return r;
}

namespace {

// The haze thickens over the far half of the view to the horizon's colour at the far clip,
// so the scene's end melts into the sky instead of cutting off.
constexpr float kFogStartShare = 0.5f;

PassView passView(const CameraView& view, const Camera& camera) {
  PassView p;
  p.viewProjection = view.viewProjection;
  p.position = view.position;
  p.forward = view.rotation * Vec3{0, 0, 1};
  p.fogEnd = camera.farClip;
  p.fogStart = camera.farClip * kFogStartShare;
  p.fogColor = SkyBackground::kHorizon;
  return p;
}

}  // namespace

SunShadow SceneRenderer::drawShadow(const std::vector<DrawItem>& items, const CameraView& view, const Lighting& lighting) {
  if (lighting.light.r + lighting.light.g + lighting.light.b <= 0) return {};
  const Mat4 sun = shadow_->fit(view.position, view.rotation * Vec3{0, 0, 1}, lighting.towardLight);
  batchCasters(items, view, sun, batches_);
  shadow_->begin();
  meshes_->drawCasters(sun, batches_, stats_);
  shadow_->end();
  return shadow_->shadow();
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
  static const std::vector<DrawItem> kNone;
  const std::vector<DrawItem>& items = anyLayers ? gatherDrawItems() : kNone;
  const Lighting lighting = anyLayers ? gatherLighting() : Lighting{};
  stats_.meshesGathered = items.size();
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;

  for (Camera* camera : cameras) {
    ++stats_.cameras;
    const CameraView view = cameraView(*camera, aspect, height);
    const bool sky = camera->clearMode == Camera::ClearMode::Sky;
    // The sun's map first, sent to llvmpipe's threads at once: they draw it while this thread
    // sorts the view's meshes. The first lookup of a map drawn in the frame waits for it.
    const SunShadow shadow = camera->cullingMask != 0 && !items.empty() ? drawShadow(items, view, lighting) : SunShadow{};
    if (shadow.texture) glFlush();
    batchForView(items, view, batches_);
    stats_.meshesDrawn += batches_.size();
    const PassView pass = passView(view, *camera);
    // That wait also ends llvmpipe's batch of work: taken before the view's clear, the clear
    // stays in the view's batch instead of being drawn and waited for on its own.
    if (shadow.texture && batches_.size() > 0) meshes_->readyShadowLookups(pass, lighting, shadow);
    const Color bg = sky ? SkyBackground::kHorizon : camera->backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (batches_.size() == 0) {
      if (sky) sky_->draw(view.rotation, view.fieldOfView, aspect);
      continue;
    }
    meshes_->drawOpaque(pass, lighting, shadow, batches_, stats_);
    if (sky) sky_->draw(view.rotation, view.fieldOfView, aspect);
    meshes_->drawTransparent(pass, lighting, shadow, batches_, stats_);
  }
}

}  // namespace eng
