// Reading back what was drawn and saving it as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // top row first

  uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA, y from the top
};

// The bound read framebuffer's colour, from its bottom-left corner.
PixelImage readPixels(int width, int height);

// Returns an empty string on success, else why the file could not be written.
std::string writePng(const PixelImage& image, const std::string& path);

}  // namespace eng
