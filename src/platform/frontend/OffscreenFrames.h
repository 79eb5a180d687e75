// A GL context without a visible window, for drawing frames of a headless run (screenshots).
// SDL gives it a hidden window, or its offscreen driver when there is no display.
#pragma once

#include <memory>
#include <string>

#include "platform/frontend/FrameRenderer.h"
#include "platform/frontend/GlWindow.h"

namespace eng {

class OffscreenFrames {
 public:
  static std::unique_ptr<OffscreenFrames> open(std::string& error);
  ~OffscreenFrames();
  PixelImage capture(int width, int height);

 private:
  OffscreenFrames() = default;
  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<FrameRenderer> renderer_;
};

}  // namespace eng
