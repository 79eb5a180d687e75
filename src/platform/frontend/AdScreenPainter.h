// Draws what the simulated ad networks show, over everything: banners and medium rectangles
// as framed boxes at their anchors with a small "Ad" label, a full-screen ad as a cover with
// its format, a countdown and a close control once it may close. The content is one of our
// house ads (the game's modes and buses, from the settings document). In the window the
// full-screen ad takes the pointer, as an ad's own screen does on a phone.
#pragma once

#include <string>
#include <vector>

struct ImDrawList;
struct ImFont;

namespace sdk {
class AdScreen;
}

namespace eng {

struct AdBox {
  float x0, y0, x1, y1;  // pixels, from the top-left
  bool contains(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

class AdScreenPainter {
 public:
  explicit AdScreenPainter(ImFont& font);

  void paint(ImDrawList& list, const sdk::AdScreen& screen, int width, int height, float dpi, double realNow) const;
  // A press at (x, y) from the top-left while the ads cover the game: the close control closes
  // the ad once it may. True when the ads took the press (the game gets nothing).
  static bool press(sdk::AdScreen& screen, float x, float y, int width, int height, double realNow);
  static bool coversGame(const sdk::AdScreen& screen);

  // Where things are, for drawing and for the tests.
  static AdBox closeBox(int width, int height);

 private:
  struct HouseAd {
    std::string title, line;
  };
  const HouseAd& houseAd(int index) const;
  void paintBanners(ImDrawList& list, const sdk::AdScreen& screen, int width, int height, float dpi) const;
  void paintFullScreen(ImDrawList& list, const sdk::AdScreen& screen, int width, int height, double realNow) const;
  void paintDebugPage(ImDrawList& list, const std::string& text, int width, int height) const;

  ImFont& font_;
  std::vector<HouseAd> houseAds_;
};

}  // namespace eng
