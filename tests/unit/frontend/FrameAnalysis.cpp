/*
 * Measures screenshots by counting pixels in a rectangle, so tests can say how much of an area has
 * a colour without comparing whole pictures. loadPng fills an RGBA image, share asks a predicate
 * about each pixel of a region, and near builds such a predicate from a colour.
 */
#include "FrameAnalysis.h"

#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace test {

namespace {
// Red sits in the top byte and alpha in the lowest, which is dropped: 0xff8000ff becomes 255, 128,
// 0.
Rgb at(const eng::PixelImage& img, int x, int y) {
  const uint32_t p = img.pixel(x, y);
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255)};
}
}  // namespace

size_t distinctColours(const eng::PixelImage& img, Region r) {
  std::unordered_set<uint32_t> seen;
  // Alpha is forced to 255 so that pixels differing only in alpha count as one colour.
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) seen.insert(img.pixel(x, y) | 255u);
  return seen.size();
}

double share(const eng::PixelImage& img, Region r, const std::function<bool(Rgb)>& match) {
  size_t hits = 0, total = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      ++total;
      if (match(at(img, x, y))) ++hits;
    }
  // An empty region gives 0 instead of a division by zero.
  return total ? static_cast<double>(hits) / static_cast<double>(total) : 0;
}

std::function<bool(Rgb)> near(eng::Color c, int tolerance) {
  // A channel of 0.5 becomes 128, so a tolerance of 3 accepts 125 to 131.
  const Rgb want{static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                 static_cast<int>(std::lround(c.b * 255))};
  return [want, tolerance](Rgb p) {
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance && std::abs(p.b - want.b) <= tolerance;
  };
}

LoadedPng loadPng(const std::string& path) {
  LoadedPng out;
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) return out;
  out.image.width = w;
  out.image.height = h;
  out.image.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  out.ok = true;
  return out;
}

}  // namespace test
