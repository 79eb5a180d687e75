// Screenshots of the current frame as PNG: the window's when the game runs windowed, else a
// frame of the engine's screen size drawn offscreen in a context of its own.
#pragma once

#include <string>

#include "platform/frontend/PixelCapture.h"

namespace eng {

struct FrameGrab {
  PixelImage image;
  std::string error;  // set when there is no image: no display, no OpenGL context
};

FrameGrab grabCurrentFrame();

// Returns an empty string on success, else why nothing was saved.
std::string saveScreenshot(const std::string& path);

}  // namespace eng
