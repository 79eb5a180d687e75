// A framebuffer of its own size to draw a frame into without showing it (screenshots of
// headless runs, benchmarks).
#pragma once

#include "platform/frontend/Gl.h"

namespace eng {

class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool complete() const { return complete_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void bind() const;  // for drawing and reading
  static void bindWindow();

 private:
  int width_, height_;
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  bool complete_ = false;
};

}  // namespace eng
