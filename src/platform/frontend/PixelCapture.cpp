/*
 * Turns the framebuffer into a top-down RGBA image with no gaps between rows, and hands that same
 * layout to the PNG writer.
 */
#include "platform/frontend/PixelCapture.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/frontend/Gl.h"

namespace eng {

uint32_t PixelImage::pixel(int x, int y) const {
  // x and y must lie inside the image. Bytes 11, 22, 33, 44 in hex give 0x11223344 whatever the
  // machine's byte order.
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

PixelImage readPixels(int width, int height) {
  PixelImage image;
  image.width = width;
  image.height = height;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL reads from the bottom; images are stored from the top.
  image.rgba.resize(bottomUp.size());
  const size_t row = static_cast<size_t>(width) * 4;
  // With height 3, image row 0 is taken from GL row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(&image.rgba[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
  return image;
}

std::string writePng(const PixelImage& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0) return "nothing to save: the frame is empty";
  // Open the file ourselves first: stb only says that it failed, not why.
  std::ofstream probe(path, std::ios::binary | std::ios::app);
  // Append mode creates a missing file but keeps an existing one's content until stb overwrites
  // it.
  if (!probe) return "cannot write " + path + ": " + std::strerror(errno);
  probe.close();
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4))
    return "cannot write " + path;
  return {};
}

}  // namespace eng
