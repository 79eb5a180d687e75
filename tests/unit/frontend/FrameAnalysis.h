// Looking at captured frames: colours in a region of the image.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/frontend/PixelCapture.h"

namespace test {

struct Region {
  int x0, y0, x1, y1;  // pixels, y from the top, end exclusive
};

inline Region topShare(const eng::PixelImage& img, float share) {
  return {0, 0, img.width, static_cast<int>(static_cast<float>(img.height) * share)};
}
inline Region belowTop(const eng::PixelImage& img, float share) {
  return {0, static_cast<int>(static_cast<float>(img.height) * share) + 1, img.width, img.height};
}

struct Rgb {
  int r, g, b;
};

size_t distinctColours(const eng::PixelImage& img, Region r);
// Share (0..1) of the region's pixels for which `match` holds.
double share(const eng::PixelImage& img, Region r, const std::function<bool(Rgb)>& match);
// A colour written by the renderer unlit, within `tolerance` per channel (0..255).
std::function<bool(Rgb)> near(eng::Color c, int tolerance = 3);

struct LoadedPng {
  eng::PixelImage image;
  bool ok = false;
};
LoadedPng loadPng(const std::string& path);

}  // namespace test
