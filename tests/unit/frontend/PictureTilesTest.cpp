// Cutting a kept picture into what a clear, flat rectangles and texel copies redraw: drawn
// back in that order, the parts give the picture again, pixel for pixel.
#include <gtest/gtest.h>

#include <random>

#include "platform/frontend/PictureTiles.h"

using namespace eng;

namespace {

constexpr uint32_t kBack = 0xff201008, kCard = 0xff403020, kInk = 0xffffffff;

struct Picture {
  int width, height;
  std::vector<uint32_t> pixels;
  Picture(int w, int h, uint32_t fill) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}
  void fill(int x0, int y0, int x1, int y1, uint32_t c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = c;
  }
};

// The parts drawn back as the window does: the clear, the flat rectangles, then the copies
// (taken from the picture itself).
std::vector<uint32_t> redraw(const Picture& p, const PictureTiles& t) {
  Picture out(p.width, p.height, t.background);
  for (const PixelRect& r : t.flat) out.fill(r.x, r.y, r.x + r.width, r.y + r.height, r.colour);
  for (const PixelRect& r : t.copied)
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x);
        out.pixels[i] = p.pixels[i];
      }
  return out.pixels;
}

long area(const std::vector<PixelRect>& rects) {
  long a = 0;
  for (const PixelRect& r : rects) a += static_cast<long>(r.width) * r.height;
  return a;
}

TEST(PictureTiles, APanelIsClearedToItsBackdropWithItsCardFlatAndOnlyItsLettersCopied) {
  Picture p(200, 120, kBack);
  p.fill(40, 20, 160, 100, kCard);  // on tile edges: wholly flat
  p.fill(50, 30, 70, 38, kInk);     // "letters" over two tiles of the card
  const PictureTiles t = splitIntoTiles(p.pixels, p.width, p.height, 10);
  EXPECT_EQ(t.background, kBack);
  EXPECT_EQ(redraw(p, t), p.pixels);
  EXPECT_EQ(area(t.copied), 2 * 10 * 10) << "the two tiles under the letters";
  EXPECT_EQ(area(t.flat), 120 * 80 - 200);
  EXPECT_LE(t.flat.size(), 4u) << "runs merged along rows and down the rows below";
}

TEST(PictureTiles, EdgeTilesAndOffGridShapesAreRedrawnExactly) {
  std::mt19937 rng(7);
  for (int round = 0; round < 40; ++round) {
    const int w = 17 + static_cast<int>(rng() % 90), h = 9 + static_cast<int>(rng() % 70), tile = 1 + static_cast<int>(rng() % 16);
    Picture p(w, h, kBack);
    for (int k = 0; k < 6; ++k) {
      const int x0 = static_cast<int>(rng() % static_cast<unsigned>(w)), y0 = static_cast<int>(rng() % static_cast<unsigned>(h));
      p.fill(x0, y0, std::min(w, x0 + 1 + static_cast<int>(rng() % 40)), std::min(h, y0 + 1 + static_cast<int>(rng() % 30)),
             k % 2 ? kCard : 0xff000000u + (rng() & 0xffffffu));
    }
    for (int k = 0; k < 20; ++k)
      p.pixels[rng() % p.pixels.size()] = kInk;
    const PictureTiles t = splitIntoTiles(p.pixels, w, h, tile);
    EXPECT_EQ(redraw(p, t), p.pixels) << w << "x" << h << " in tiles of " << tile;
    EXPECT_LE(area(t.flat) + area(t.copied), static_cast<long>(w) * h);
  }
}

TEST(PictureTiles, APictureOfOneColourIsOnlyItsClear) {
  Picture p(64, 48, kCard);
  const PictureTiles t = splitIntoTiles(p.pixels, p.width, p.height, 16);
  EXPECT_EQ(t.background, kCard);
  EXPECT_TRUE(t.flat.empty());
  EXPECT_TRUE(t.copied.empty());
}

}  // namespace
