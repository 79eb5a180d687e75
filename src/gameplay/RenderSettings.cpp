/*
 * Sets the frame-rate target and the main camera's view together. Both public views go through
 * applyView, so each overwrites every setting the other one made and they can be switched in
 * either order.
 */
#include "gameplay/RenderSettings.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace gameplay {

namespace {
constexpr int kLowMemoryMB = 4096;

void applyView(eng::Camera* camera, float farClip, int cullingMask, eng::Camera::ClearMode clear, int frameRate) {
  // Set before the null check, so the target applies even without a camera.
  eng::Engine::current().app.targetFrameRate = frameRate;
  if (!camera) {
    eng::Log::print("MainCamera is Null");
    return;
  }
  camera->farClip = farClip;
  camera->cullingMask = cullingMask;
  camera->clearMode = clear;
}
}  // namespace

int drivingFrameRate(int systemMemoryMB) { return systemMemoryMB <= kLowMemoryMB ? 30 : 60; }

void applyDrivingView(eng::Camera* mainCamera) {
  applyView(mainCamera, 400, -1, eng::Camera::ClearMode::Sky,
            drivingFrameRate(eng::Engine::current().device.systemMemoryMB));
}

void applyPanelView(eng::Camera* mainCamera) { applyView(mainCamera, 2, 0, eng::Camera::ClearMode::Solid, 30); }

}  // namespace gameplay
