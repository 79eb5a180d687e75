// One whole frame as the player sees it: the cameras' 3D views, then the interface on top,
// then what the ad networks show over everything; a frame whose picture is the last one's is
// copied instead, or left as the window's back buffer still holds it (StillFrame.h).
// Needs a current OpenGL 3.3 context for its whole life.
#pragma once

#include <memory>
#include <string>

#include "platform/frontend/AdScreenPainter.h"
#include "platform/frontend/ImGuiLayer.h"
#include "platform/frontend/PixelCapture.h"
#include "platform/frontend/SceneRenderer.h"
#include "platform/frontend/StillFrame.h"
#include "platform/frontend/UiPainter.h"

namespace eng {

class FrameRenderer {
 public:
  static std::unique_ptr<FrameRenderer> create(std::string& error);

  // Into the bound framebuffer, `width`×`height` pixels; `dt` is the frame's real length.
  void draw(int width, int height, float dt);
  // The same frame drawn offscreen and read back; empty when the framebuffer cannot be made.
  PixelImage capture(int width, int height);
  // A copied frame shows the picture of the last one drawn, and its figures.
  const RenderStats& lastFrame() const { return scene_->lastFrame(); }
  FrameOrigin lastFrameOrigin() const { return still_->origin(); }
  // Something other than draw() drew into the window, or the window changed: the next frame
  // is drawn or copied, not left as its back buffer is.
  void forgetWindow() { still_->forgetWindow(); }

 private:
  FrameRenderer() = default;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<ImGuiLayer> ui_;
  std::unique_ptr<UiPainter> painter_;
  std::unique_ptr<AdScreenPainter> ads_;
  std::unique_ptr<StillFrame> still_;
};

}  // namespace eng
