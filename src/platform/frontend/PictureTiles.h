// A picture cut into square tiles by what it takes to draw each again: tiles of the most
// common single colour are the background (one clear), other single-colour tiles are flat
// rectangles, and the rest are copied texel for texel. On llvmpipe a clear costs a fraction
// of copying the same pixels, and a panel screen is mostly flat colour.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;  // pixels from the picture's first row and column
  uint32_t colour = 0;                      // a flat rectangle's pixel value
};

struct PictureTiles {
  uint32_t background = 0;       // the pixel value the whole picture is cleared to first
  std::vector<PixelRect> flat;   // single-colour runs of tiles in another colour
  std::vector<PixelRect> copied; // runs of tiles of more than one colour
};

// `pixels`: `width`×`height` pixel values, row after row. Runs of neighbouring tiles along a
// row are merged into one rectangle, and runs of the same span in the rows that follow into
// it; tiles at the right and last edges may be smaller.
PictureTiles splitIntoTiles(const std::vector<uint32_t>& pixels, int width, int height, int tile);

}  // namespace eng
