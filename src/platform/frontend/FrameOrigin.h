// How a frame's picture came to be, for tests and benchmarks (StillFrame.h).
#pragma once

namespace eng {

enum class FrameOrigin {
  Drawn,   // scene and interface drawn
  Copied,  // copied from the kept picture of the frame before, unchanged
  Left,    // the window's back buffer still held the unchanged picture: only swapped
};

}  // namespace eng
