/*
 * Gets the current frame as an image, from the open window if there is one and otherwise from a
 * shared offscreen renderer at the engine's screen size. Saving goes through the same grab and
 * writes a PNG only if it reported no error.
 */
#include "platform/frontend/Screenshots.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/frontend/Frontend.h"
#include "platform/frontend/OffscreenFrames.h"

namespace eng {

namespace {

// Made on the first headless screenshot and kept for the next ones.
OffscreenFrames* offscreen(std::string& error) {
  static std::unique_ptr<OffscreenFrames> frames;
  static std::string failure;
  // A failed open is remembered: later calls return the same message without trying again.
  if (!frames && failure.empty()) {
    frames = OffscreenFrames::open(failure);
    if (!frames) failure = "no display or OpenGL context for drawing a frame (" + failure + ")";
  }
  error = failure;
  return frames.get();
}

}  // namespace

FrameGrab grabCurrentFrame() {
  FrameGrab grab;
  if (Frontend* window = Frontend::current()) {
    grab.image = window->capture();
  } else if (OffscreenFrames* frames = offscreen(grab.error)) {
    const DeviceState& screen = Engine::current().device;
    grab.image = frames->capture(screen.screenWidth, screen.screenHeight);
  }
  // An empty image with no reason given still becomes an error.
  if (grab.error.empty() && grab.image.rgba.empty()) grab.error = "the frame could not be drawn offscreen";
  return grab;
}

std::string saveScreenshot(const std::string& path) {
  FrameGrab grab = grabCurrentFrame();
  if (!grab.error.empty()) return grab.error;
  return writePng(grab.image, path);
}

}  // namespace eng
