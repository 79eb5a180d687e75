// How many frames ago the window's back buffer was last drawn, as the driver reports it
// (GLX_EXT_buffer_age or EGL_EXT_buffer_age): 1 when it still holds the last frame, 0 when
// its content is undefined. Nothing when the driver does not say (Mesa's software path on X).
#pragma once

#include <optional>

namespace eng {

class BackBufferAge {
 public:
  // Looks the query up for the current context; call with the window's context current.
  BackBufferAge();
  std::optional<unsigned> now() const;

 private:
  void* display_ = nullptr;
  unsigned long glxDrawable_ = 0;  // 0: not GLX
  void* eglSurface_ = nullptr;
  void* eglQuerySurface_ = nullptr;
};

}  // namespace eng
