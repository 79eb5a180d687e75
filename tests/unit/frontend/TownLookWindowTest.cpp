// The dressed town as a player sees it: a street of buildings with rows of window panes and a
// road with its painted lines at level 1's start, and the boarding scene at its first stop
// with the shelter and its sign beside the walking passengers.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameShots.h"

using namespace test;

namespace {

const char* kLevel1 = "pref-set Mode 1\npref-set FirstTime 0\nset MainManager.levelIndex 1\nscene 3\n";

Rgb pixel(const eng::PixelImage& img, int x, int y) {
  const uint32_t p = img.pixel(x, y);
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255)};
}

// Window glass, lit or in shade: dark and bluish (the sky and the walls are lighter).
bool glass(Rgb p) { return p.b > p.r + 10 && p.b < 150 && p.g < 140; }
bool paint(Rgb p) { return std::min({p.r, p.g, p.b}) > 200 && std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 30; }
bool lightBlue(Rgb p) { return p.b > 150 && p.b > p.r + 25 && p.g > p.r; }
bool signBlue(Rgb p) { return p.b > 120 && p.b > p.r + 60 && p.b > p.g + 20; }
bool saturated(Rgb p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 60; }

// The most separate runs of glass met going down any one column of the region: a wall of
// window rows shows one run per row.
int windowRows(const eng::PixelImage& img, Region r) {
  int best = 0;
  for (int x = r.x0; x < r.x1; x += 4) {
    int runs = 0;
    bool inside = false;
    for (int y = r.y0; y < r.y1; ++y) {
      const bool g = glass(pixel(img, x, y));
      if (g && !inside) ++runs;
      inside = g;
    }
    best = std::max(best, runs);
  }
  return best;
}

TEST(TownLookWindowTest, TheStreetHasBuildingsWithRowsOfWindowsAndAPaintedRoad) {
  const GameShot shot = shootGame("street", std::string(kLevel1) + "wait 1");
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  EXPECT_GE(windowRows(img, {870, 100, 1080, 330}), 4) << "the block across the street, right";
  EXPECT_GE(windowRows(img, {150, 150, 460, 320}), 3) << "the block on the left";
  EXPECT_GT(share(img, {450, 420, 560, 640}, paint), 0.01) << "the centre dashes left of the bus";
  EXPECT_GT(share(img, {720, 440, 860, 720}, paint), 0.02) << "the edge line on the right";
}

TEST(TownLookWindowTest, PassengersWalkToTheBusBesideTheShelterAndItsSign) {
  const GameShot shot =
      shootGame("boarding-shelter", std::string(kLevel1) + "autopilot /Level01/Route/Stop1 60\nwait 3.5");
  ASSERT_TRUE(shot.failure.empty()) << shot.failure;
  const eng::PixelImage& img = shot.png.image;
  EXPECT_GT(share(img, {900, 420, 1040, 540}, lightBlue), 0.3) << "the shelter's glazing";
  EXPECT_GT(share(img, {835, 340, 860, 370}, signBlue), 0.2) << "the stop sign's plate";
  EXPECT_GT(share(img, {690, 400, 820, 560}, saturated), 0.01) << "the passengers' clothes on the pavement";
}

}  // namespace
