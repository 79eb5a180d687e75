// What the simulated ad networks show right now: banner boxes at their anchors and at most
// one full-screen ad over everything. The window draws it; scripts ask it
// (`expect-ad FORMAT showing|hidden`) and close the full-screen ad (`ads close`).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AdTypes.h"

namespace sdk {

struct ShownBanner {
  int id = 0;  // owner's handle
  AdNetwork network = AdNetwork::Direct;
  AdFormat format = AdFormat::Banner;  // Banner or MRec
  std::string adUnitId;
  AdPosition position = AdPosition::TopRight;
  int width = 0, height = 0;  // density-independent units
  int houseAd = 0;            // which of our house ads fills it (AdScreen::nextHouseAd)
  AdColor background{0, 0, 0, 0};  // behind the creative
  std::function<void()> clicked;   // the owning network's click handling
};

struct ShownFullScreen {
  AdNetwork network = AdNetwork::Direct;
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  double shownAtReal = 0;  // real time it opened
  double seconds = 5;      // real time it stays up before it closes by itself
  int houseAd = 0;                      // set by the screen: which house ad fills it
  std::function<void(bool watchedThrough)> closed;  // the owning network's close handling
  std::function<void()> clicked;

  // A rewarded ad may be closed only once watched; the others at once.
  double closableAtReal() const;
  double remaining(double realNow) const;
};

class AdScreen {
 public:
  int newBannerId() { return ++lastId_; }
  int nextHouseAd() { return nextHouseAd_++; }
  void showBanner(const ShownBanner& b);  // shows or updates the banner of that id
  void hideBanner(int id);
  const std::vector<ShownBanner>& banners() const { return banners_; }

  bool fullScreenShowing() const { return fullScreen_.has_value(); }
  const std::optional<ShownFullScreen>& fullScreen() const { return fullScreen_; }
  // Opens a full-screen ad now (the engine's real time) for `seconds`.
  void openFullScreen(AdNetwork n, AdFormat f, const std::string& adUnitId, double seconds,
                      std::function<void(bool watchedThrough)> closed, std::function<void()> clicked);
  // Closes the full-screen ad (the player's close control, or its time ran out); false when
  // none is up, or it may not close yet and `force` is false. A forced close before its time
  // is a skip: a rewarded ad skipped pays nothing.
  bool closeFullScreen(double realNow, bool force);
  // Closes an ad whose time is up; called every frame.
  void tick(double realNow);

  // The mediation network's debugging page, over everything until closed.
  void openDebugPage(std::string text) { debugPage_ = std::move(text); }
  const std::optional<std::string>& debugPage() const { return debugPage_; }
  bool closeDebugPage();

  bool showing(AdFormat f) const;
  // The player taps the shown ad of that format (the newest banner of it); false when none shows.
  bool click(AdFormat f);
  bool clickBanner(int id);
  void clear();

 private:
  std::vector<ShownBanner> banners_;
  std::optional<ShownFullScreen> fullScreen_;
  int lastId_ = 0;
  int nextHouseAd_ = 0;
  std::optional<std::string> debugPage_;
};

}  // namespace sdk
