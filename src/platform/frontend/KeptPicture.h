// A frame's picture kept in a texture of its own size, to be drawn into another framebuffer
// later: a full-screen triangle that fetches its texels one for one, unblended (cheaper on
// llvmpipe's main thread than a framebuffer blit).
#pragma once

#include <memory>
#include <string>

#include "platform/frontend/Gl.h"
#include "platform/frontend/ShaderProgram.h"

namespace eng {

class KeptPicture {
 public:
  static std::unique_ptr<KeptPicture> create(std::string& error);
  ~KeptPicture();
  KeptPicture(const KeptPicture&) = delete;
  KeptPicture& operator=(const KeptPicture&) = delete;

  // Binds its framebuffer at `width`×`height` (made anew at another size) for the picture to
  // be drawn into; false, with nothing bound, when the framebuffer cannot be made.
  bool beginKeeping(int width, int height);
  // Draws the kept picture over all of `framebuffer` (the same size), which is left bound.
  void show(GLuint framebuffer) const;

 private:
  KeptPicture() = default;
  void release();
  ShaderProgram shader_;
  GLuint vao_ = 0, framebuffer_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace eng
