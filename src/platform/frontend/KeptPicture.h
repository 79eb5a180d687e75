// A frame's picture kept in a texture of its own size, to be shown again in another
// framebuffer: cleared to its most common colour, flat rectangles where it is of one other
// colour, and its texels fetched one for one only where it is not (PictureTiles.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/frontend/Gl.h"
#include "platform/frontend/PictureTiles.h"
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
  // Once the picture is drawn: reads it back and works out how to show it.
  void endKeeping();
  // Draws the kept picture over all of `framebuffer` (the same size), which is left bound.
  void show(GLuint framebuffer) const;
  // Whether `framebuffer`'s colour buffer (the same size) holds the kept picture, read back
  // pixel for pixel; alpha, which a window may not keep, is not compared.
  bool heldBy(GLuint framebuffer) const;

 private:
  KeptPicture() = default;
  void release();
  ShaderProgram copyShader_, flatShader_;
  GLint copySize_ = -1, flatSize_ = -1;
  GLuint copyVao_ = 0, copyVertices_ = 0, flatVao_ = 0, flatVertices_ = 0;
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  PictureTiles tiles_;
  std::vector<uint32_t> pixels_;  // as read back
  GLsizei copyCount_ = 0, flatCount_ = 0;  // vertices
};

}  // namespace eng
