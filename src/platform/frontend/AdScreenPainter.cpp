/*
 * Draws simulated ads with Dear ImGui and turns presses on them into calls on the ad screen.
 * Painting goes banners first, then the full-screen ad, then the debug page, so later layers hide
 * earlier ones, and press handling gives priority in the same order of visibility. Both sides take
 * their rectangles from the same box functions, so what is drawn and what reacts stay aligned as
 * long as changes are made there. Painting changes nothing in the ad screen; only press and close
 * do.
 */
#include "platform/frontend/AdScreenPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "imgui.h"
#include "platform/engine/Settings.h"
#include "platform/sdk/AdScreen.h"

namespace eng {

namespace {

ImU32 rgb(int r, int g, int b, int a = 255) { return IM_COL32(r, g, b, a); }

const ImU32 kBannerFill = rgb(250, 246, 232);
const ImU32 kBannerFrame = rgb(40, 46, 58);
const ImU32 kBannerAccent = rgb(232, 150, 28);
const ImU32 kInk = rgb(28, 32, 40);
const ImU32 kSoftInk = rgb(86, 92, 104);
const ImU32 kBadge = rgb(255, 204, 0);
const ImU32 kCover = rgb(14, 20, 32);
const ImU32 kCard = rgb(30, 110, 190);
const ImU32 kCardBand = rgb(232, 150, 28);
const ImU32 kWhite = rgb(255, 255, 255);
const ImU32 kCloseFill = rgb(236, 238, 242);

const char* formatTitle(sdk::AdFormat f) {
  switch (f) {
    case sdk::AdFormat::Interstitial: return "Interstitial";
    case sdk::AdFormat::AppOpen: return "App open";
    case sdk::AdFormat::Rewarded: return "Rewarded video";
    default: return "Ad";
  }
}

// Banners sit on the screen's edge at their anchor.
AdBox anchored(sdk::AdPosition p, float w, float h, int width, int height) {
  using P = sdk::AdPosition;
  // Starts from the centred position and then overrides each axis by itself, so a position named
  // in none of the tests stays centred. A 640 x 100 box at BottomCenter on a 1280 x 720 screen
  // keeps x = 320 and gets y = 620.
  const float W = static_cast<float>(width), H = static_cast<float>(height);
  float x = (W - w) / 2, y = (H - h) / 2;
  if (p == P::TopLeft || p == P::CenterLeft || p == P::BottomLeft) x = 0;
  if (p == P::TopRight || p == P::CenterRight || p == P::BottomRight) x = W - w;
  if (p == P::TopLeft || p == P::TopCenter || p == P::TopRight) y = 0;
  if (p == P::BottomLeft || p == P::BottomCenter || p == P::BottomRight) y = H - h;
  return {x, y, x + w, y + h};
}

// The game's bus, side on: body, windows, door and wheels, `s` times 300 x 110 pixels.
void paintBus(ImDrawList& list, ImVec2 at, float s) {
  const ImU32 body = rgb(255, 204, 0), glass = rgb(170, 215, 240), dark = rgb(28, 32, 40), stripe = rgb(235, 235, 235);
  list.AddRectFilled(at, ImVec2(at.x + 300 * s, at.y + 90 * s), body, 12 * s);
  for (int i = 0; i < 5; ++i) {
    // Windows are 40 units wide and 54 apart; the fifth ends at 16 + 216 + 40 = 272, just before
    // the door at 278.
    const float x = at.x + (16 + 54 * static_cast<float>(i)) * s;
    list.AddRectFilled(ImVec2(x, at.y + 12 * s), ImVec2(x + 40 * s, at.y + 42 * s), glass, 4 * s);
  }
  list.AddRectFilled(ImVec2(at.x + 278 * s, at.y + 12 * s), ImVec2(at.x + 294 * s, at.y + 80 * s), glass, 3 * s);
  list.AddRectFilled(ImVec2(at.x, at.y + 58 * s), ImVec2(at.x + 300 * s, at.y + 66 * s), stripe);
  // Wheels come last because their centres lie 2 units below the body's bottom edge, so their
  // upper parts must cover it.
  for (float wx : {62.0f, 236.0f}) {
    list.AddCircleFilled(ImVec2(at.x + wx * s, at.y + 92 * s), 20 * s, dark, 24);
    list.AddCircleFilled(ImVec2(at.x + wx * s, at.y + 92 * s), 8 * s, stripe, 16);
  }
}

}  // namespace

// The font is kept by reference and must outlive the painter. Each key under the house ads setting
// is itself the title, and its text is the line below it.
AdScreenPainter::AdScreenPainter(ImFont& font) : font_(font) {
  const Settings& settings = Settings::shared();
  for (const std::string& title : settings.keys("ads.houseAds"))
    houseAds_.push_back({title, settings.text("ads.houseAds." + title)});
  // The fallback keeps the list from being empty, which houseAd needs for its modulo.
  if (houseAds_.empty()) houseAds_.push_back({"Busline", "Drive the city's bus routes"});
}

const AdScreenPainter::HouseAd& AdScreenPainter::houseAd(int index) const {
  const int n = static_cast<int>(houseAds_.size());
  // Wraps any index into the list, negative ones too: with three ads, -1 % 3 is -1, adding 3 gives
  // 2, and the last ad is chosen.
  return houseAds_[static_cast<size_t>(((index % n) + n) % n)];
}

bool AdScreenPainter::coversGame(const sdk::AdScreen& screen) { return screen.fullScreenShowing() || screen.debugPage(); }

AdBox AdScreenPainter::closeBox(int width, int) {
  // Fixed pixels, unlike the full-screen ad's scaled card: at width 1280 the box spans x 1192 to
  // 1256 and y 24 to 88. The height plays no part because the box hangs from the top.
  const float size = 64, margin = 24;
  const float W = static_cast<float>(width);
  return {W - margin - size, margin, W - margin, margin + size};
}

AdBox AdScreenPainter::bannerBox(const sdk::ShownBanner& b, int width, int height, float dpi) {
  // At 320 dpi k is 2, so a 320 x 50 banner covers 640 x 100 pixels.
  const float k = dpi / 160;  // density-independent units to pixels
  return anchored(b.position, static_cast<float>(b.width) * k, static_cast<float>(b.height) * k, width, height);
}

bool AdScreenPainter::press(sdk::AdScreen& screen, float x, float y, int width, int height, float dpi, double realNow) {
  if (!coversGame(screen)) {
    const auto& banners = screen.banners();
    // Searched backwards because paintBanners draws in list order: where banners overlap, the last
    // one is on top and gets the press.
    for (auto it = banners.rbegin(); it != banners.rend(); ++it)
      if (bannerBox(*it, width, height, dpi).contains(x, y)) return screen.clickBanner(it->id);
    return false;
  }
  if (closeBox(width, height).contains(x, y)) {
    close(screen, realNow);
  } else if (!screen.debugPage()) {
    // With no debug page up, coversGame can only have been true because of a full-screen ad, so
    // there is one to read the format from.
    screen.click(screen.fullScreen()->format);
  }
  // While something covers the game the press is taken even if it had no effect, so it can't fall
  // through to the game.
  return true;
}

void AdScreenPainter::close(sdk::AdScreen& screen, double realNow) {
  // The debug page is painted over a full-screen ad, so it goes first; one press closes one layer.
  // The ad's turn comes only when there was no page to close.
  if (!screen.closeDebugPage()) screen.closeFullScreen(realNow, false);
}

void AdScreenPainter::paint(ImDrawList& list, const sdk::AdScreen& screen, int width, int height, float dpi, double realNow) const {
  paintBanners(list, screen, width, height, dpi);
  if (screen.fullScreenShowing()) paintFullScreen(list, screen, width, height, realNow);
  if (screen.debugPage()) paintDebugPage(list, *screen.debugPage(), width, height);
}

void AdScreenPainter::paintBanners(ImDrawList& list, const sdk::AdScreen& screen, int width, int height, float dpi) const {
  const float k = dpi / 160;
  for (const sdk::ShownBanner& b : screen.banners()) {
    const AdBox box = bannerBox(b, width, height, dpi);
    const ImVec2 lo(box.x0, box.y0), hi(box.x1, box.y1);
    const float h = box.y1 - box.y0;
    list.PushClipRect(lo, hi, true);  // the house ad stays inside its box
    const sdk::AdColor bg = b.background;
    list.AddRectFilled(lo, hi, ImGui::ColorConvertFloat4ToU32(ImVec4(bg.r, bg.g, bg.b, bg.a)));
    list.AddRectFilled(lo, hi, kBannerFill);
    list.AddRectFilled(lo, ImVec2(box.x0 + 8 * k, box.y1), kBannerAccent);
    list.AddRect(lo, hi, kBannerFrame, 0, 0, 2 * k);
    const HouseAd& ad = houseAd(b.houseAd);
    const bool tall = b.format == sdk::AdFormat::MRec;
    // A medium rectangle has room for fixed sizes; other banners also limit text by their height.
    // At k = 1 and h = 50 the title is min(24, 21) = 21 and the line min(16, 14) = 14, which puts
    // the line at about y = 30 and its end near 44, inside the box.
    const float titleSize = tall ? 30 * k : std::min(24 * k, h * 0.42f);
    const float lineSize = tall ? 18 * k : std::min(16 * k, h * 0.28f);
    const float left = box.x0 + 20 * k;
    const float top = tall ? box.y0 + 70 * k : box.y0 + h * 0.12f;
    list.AddText(&font_, titleSize, ImVec2(left, top), kInk, ad.title.c_str());
    const float wrap = box.x1 - left - 10 * k;
    // A wrap width of 0 turns wrapping off, so on a low banner a long line runs on and is cut by
    // the clip rectangle.
    list.AddText(&font_, lineSize, ImVec2(left, top + titleSize * 1.15f), kSoftInk, ad.line.c_str(), nullptr, tall ? wrap : 0);
    // The small label every ad carries, in its top-right corner.
    const float badgeW = 30 * k, badgeH = 18 * k;
    const ImVec2 badgeLo(box.x1 - badgeW - 4 * k, box.y0 + 4 * k);
    list.AddRectFilled(badgeLo, ImVec2(badgeLo.x + badgeW, badgeLo.y + badgeH), kBadge, 3 * k);
    list.AddText(&font_, 14 * k, ImVec2(badgeLo.x + 6 * k, badgeLo.y + 1 * k), kInk, "Ad");
    // Must match the push at the top of each pass, or the next banner would be clipped to this one
    // as well.
    list.PopClipRect();
  }
}

void AdScreenPainter::paintFullScreen(ImDrawList& list, const sdk::AdScreen& screen, int width, int height, double realNow) const {
  const sdk::ShownFullScreen& ad = *screen.fullScreen();
  const float W = static_cast<float>(width), H = static_cast<float>(height);
  // Lengths below are in units of a 1280 x 720 layout. Taking the smaller ratio keeps the card on
  // screen for other shapes: 1920 x 1080 gives 1.5, 1920 x 720 gives 1.
  const float s = std::min(W / 1280, H / 720);
  list.AddRectFilled(ImVec2(0, 0), ImVec2(W, H), kCover);

  // The house ad in a card in the middle.
  const HouseAd& house = houseAd(ad.houseAd);
  const ImVec2 cardLo(W * 0.5f - 420 * s, H * 0.5f - 200 * s), cardHi(W * 0.5f + 420 * s, H * 0.5f + 220 * s);
  list.AddRectFilled(cardLo, cardHi, kCard, 18 * s);
  // Only the bottom corners are rounded, with the card's own radius, so the band follows its
  // outline and has a straight top.
  list.AddRectFilled(ImVec2(cardLo.x, cardHi.y - 90 * s), cardHi, kCardBand, 18 * s, ImDrawFlags_RoundCornersBottom);
  list.AddText(&font_, 64 * s, ImVec2(cardLo.x + 48 * s, cardLo.y + 60 * s), kWhite, house.title.c_str());
  list.AddText(&font_, 30 * s, ImVec2(cardLo.x + 48 * s, cardLo.y + 150 * s), kWhite, house.line.c_str(), nullptr, 740 * s);
  list.AddText(&font_, 34 * s, ImVec2(cardLo.x + 48 * s, cardHi.y - 68 * s), kInk, "Play now");
  // The wheels reach 112 units below this point, to 327 of the card's 420, just above the band
  // that starts at 330.
  paintBus(list, ImVec2(cardHi.x - 330 * s, cardLo.y + 215 * s), s);

  // Its format and the ad label at the top left.
  list.AddRectFilled(ImVec2(24 * s, 30 * s), ImVec2(70 * s, 58 * s), kBadge, 4 * s);
  list.AddText(&font_, 22 * s, ImVec2(33 * s, 32 * s), kInk, "Ad");
  list.AddText(&font_, 30 * s, ImVec2(86 * s, 28 * s), kWhite, formatTitle(ad.format));

  // The countdown, and the close control once the ad may close.
  const double remaining = ad.remaining(realNow);
  const bool closable = realNow >= ad.closableAtReal();
  char countdown[64];
  // Rounded up, so 0.2 s left still reads as 1. Both format strings must keep exactly one %d for
  // the single argument.
  std::snprintf(countdown, sizeof countdown, ad.format == sdk::AdFormat::Rewarded && !closable ? "Reward in %d s" : "Closes in %d s",
                static_cast<int>(std::ceil(remaining)));
  const AdBox close = closeBox(width, height);
  // Measured first so the text can be right-aligned: it ends 20 units left of the close box
  // however many digits it has.
  const ImVec2 textSize = font_.CalcTextSizeA(26 * s, 1e9f, 0, countdown);
  list.AddText(&font_, 26 * s, ImVec2(close.x0 - 20 * s - textSize.x, close.y0 + 18 * s), kWhite, countdown);
  // The cross is drawn from closeBox, the same rectangle that press tests.
  if (closable) {
    const ImVec2 c((close.x0 + close.x1) / 2, (close.y0 + close.y1) / 2);
    const float r = (close.x1 - close.x0) / 2;
    list.AddCircleFilled(c, r, kCloseFill, 32);
    const float d = r * 0.42f;
    list.AddLine(ImVec2(c.x - d, c.y - d), ImVec2(c.x + d, c.y + d), kInk, 5 * s);
    list.AddLine(ImVec2(c.x - d, c.y + d), ImVec2(c.x + d, c.y - d), kInk, 5 * s);
  }
}

void AdScreenPainter::paintDebugPage(ImDrawList& list, const std::string& text, int width, int height) const {
  // Text and margins are plain pixels here, matching the fixed size of the close box.
  const float W = static_cast<float>(width), H = static_cast<float>(height);
  list.AddRectFilled(ImVec2(0, 0), ImVec2(W, H), rgb(245, 246, 248));
  list.AddText(&font_, 22, ImVec2(40, 40), kInk, text.c_str());
  const AdBox close = closeBox(width, height);
  list.AddRectFilled(ImVec2(close.x0, close.y0), ImVec2(close.x1, close.y1), kBannerFrame, 8);
  list.AddText(&font_, 20, ImVec2(close.x0 + 8, close.y0 + 20), kWhite, "Close");
}

}  // namespace eng
