#include "platform/frontend/OffscreenFrames.h"

namespace eng {

std::unique_ptr<OffscreenFrames> OffscreenFrames::open(std::string& error) {
  std::unique_ptr<OffscreenFrames> f(new OffscreenFrames);
  WindowSettings settings;
  settings.hidden = true;
  settings.width = 64;  // only its context is used
  settings.height = 64;
  f->window_ = GlWindow::open(settings, error);
  if (!f->window_) return nullptr;
  f->renderer_ = FrameRenderer::create(error);
  if (!f->renderer_) return nullptr;
  return f;
}

OffscreenFrames::~OffscreenFrames() {
  if (!window_) return;
  window_->makeCurrent();  // its GL objects go with its own context
  renderer_.reset();
}

PixelImage OffscreenFrames::capture(int width, int height) {
  window_->makeCurrent();
  return renderer_->capture(width, height);
}

}  // namespace eng
