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
struct ShownBanner;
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
  // A press at (x, y) from the top-left: while a full-screen ad covers the game its close
  // control closes it once it may, and a press elsewhere on it is a click on the ad; otherwise
  // a press on a banner is a click on that banner. True when the ads took the press (the game
  // gets nothing).
  static bool press(sdk::AdScreen& screen, float x, float y, int width, int height, float dpi, double realNow);
  // The close control: closes the debugging page, or the full-screen ad once it may close.
  static void close(sdk::AdScreen& screen, double realNow);
  static bool coversGame(const sdk::AdScreen& screen);

  // Where things are, for drawing and for the tests.
  static AdBox closeBox(int width, int height);
  static AdBox bannerBox(const sdk::ShownBanner& b, int width, int height, float dpi);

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
