/*
 * Classifies each tile as one colour or mixed, picks the background from the counts, then turns
 * the remaining tiles into rectangles. The second pass goes row by row and relies on that order to
 * grow rectangles downwards. A drawer clears to the background first; the flat and copied
 * rectangles don't overlap, so their order is free.
 */
#include "platform/frontend/PictureTiles.h"

#include <algorithm>
#include <unordered_map>

namespace eng {

namespace {

struct Tile {
  bool single = false;
  uint32_t colour = 0;
};

Tile look(const std::vector<uint32_t>& pixels, int width, int x0, int y0, int x1, int y1) {
  const uint32_t first = pixels[static_cast<size_t>(y0) * static_cast<size_t>(width) + static_cast<size_t>(x0)];
  for (int y = y0; y < y1; ++y) {
    const uint32_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    if (!std::all_of(row + x0, row + x1, [&](uint32_t p) { return p == first; })) return {false, 0};
  }
  return {true, first};
}

}  // namespace

PictureTiles splitIntoTiles(const std::vector<uint32_t>& pixels, int width, int height, int tile) {
  PictureTiles out;
  if (width <= 0 || height <= 0 || tile <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    return out;
  // Rounded up so that a partial tile at the edge counts: 10 pixels in tiles of 4 give 3 across,
  // the last one 2 wide.
  const int across = (width + tile - 1) / tile, down = (height + tile - 1) / tile;
  std::vector<Tile> tiles;
  tiles.reserve(static_cast<size_t>(across) * static_cast<size_t>(down));
  std::unordered_map<uint32_t, int> counts;
  for (int ty = 0; ty < down; ++ty)
    for (int tx = 0; tx < across; ++tx) {
      const Tile t = look(pixels, width, tx * tile, ty * tile, std::min(width, (tx + 1) * tile), std::min(height, (ty + 1) * tile));
      if (t.single) ++counts[t.colour];
      tiles.push_back(t);
    }
  int most = 0;
  // Equal counts go to the smaller pixel value, so the choice doesn't hang on the map's iteration
  // order.
  for (const auto& [colour, n] : counts)
    if (n > most || (n == most && colour < out.background)) {
      most = n;
      out.background = colour;
    }
  if (most == 0) out.background = tiles.empty() ? 0 : pixels[0];

  // Runs along each row; a run the same as one just below it in the row before extends that one.
  for (int ty = 0; ty < down; ++ty) {
    const int y = ty * tile, h = std::min(height, y + tile) - y;
    for (int tx = 0; tx < across;) {
      const Tile t = tiles[static_cast<size_t>(ty) * static_cast<size_t>(across) + static_cast<size_t>(tx)];
      // Mixed tiles match each other whatever they hold; single ones need the same colour.
      auto sameKind = [&](int i) {
        const Tile& o = tiles[static_cast<size_t>(ty) * static_cast<size_t>(across) + static_cast<size_t>(i)];
        return o.single == t.single && (!t.single || o.colour == t.colour);
      };
      int end = tx + 1;
      while (end < across && sameKind(end)) ++end;
      const PixelRect run{tx * tile, y, std::min(width, end * tile) - tx * tile, h, t.single ? t.colour : 0};
      tx = end;
      if (t.single && t.colour == out.background) continue;
      std::vector<PixelRect>& into = t.single ? out.flat : out.copied;
      // Searched from the back, as the row before was added last. Copied runs all have colour 0,
      // so for them only the span and the touching edges decide.
      auto below = std::find_if(into.rbegin(), into.rend(), [&](const PixelRect& r) {
        return r.x == run.x && r.width == run.width && r.colour == run.colour && r.y + r.height == run.y;
      });
      if (below != into.rend()) below->height += run.height;
      else into.push_back(run);
    }
  }
  return out;
}

}  // namespace eng
