/*
 * Keeps the ads on display as plain state, with no timer of its own. Banners sit in a list in the
 * order they were first shown, and the full-screen ad sits in one optional slot. closeFullScreen,
 * which tick also uses, empties the slot and reports to the ad's closed callback, whereas clear
 * drops everything without calling back.
 */
#include "platform/sdk/AdScreen.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace sdk {

double ShownFullScreen::closableAtReal() const { return format == AdFormat::Rewarded ? shownAtReal + seconds : shownAtReal; }
double ShownFullScreen::remaining(double realNow) const { return std::max(0.0, shownAtReal + seconds - realNow); }

void AdScreen::showBanner(const ShownBanner& b) {
  for (ShownBanner& shown : banners_)
    if (shown.id == b.id) {
      // Overwriting in place keeps the banner's place in the list, so an update does not make it
      // the newest one for click.
      shown = b;
      return;
    }
  banners_.push_back(b);
}

void AdScreen::hideBanner(int id) {
  std::erase_if(banners_, [id](const ShownBanner& b) { return b.id == id; });
}

void AdScreen::openFullScreen(AdNetwork n, AdFormat f, const std::string& adUnitId, double seconds,
                              std::function<void(bool watchedThrough)> closed, std::function<void()> clicked) {
  ShownFullScreen ad;
  ad.network = n;
  ad.format = f;
  ad.adUnitId = adUnitId;
  ad.shownAtReal = eng::gameTime().real;
  ad.seconds = seconds;
  ad.houseAd = nextHouseAd_++;
  ad.closed = std::move(closed);
  ad.clicked = std::move(clicked);
  fullScreen_ = std::move(ad);
}

bool AdScreen::closeFullScreen(double realNow, bool force) {
  if (!fullScreen_) return false;
  if (!force && realNow < fullScreen_->closableAtReal()) return false;
  // The ad is moved out and the slot emptied before the callback runs, so a callback that opens
  // the next ad does not have it wiped on return.
  ShownFullScreen closing = std::move(*fullScreen_);
  fullScreen_.reset();
  // Time alone decides this, not `force`: a 15 s ad shown at 100 reports false when closed at 110
  // and true at 115.
  if (closing.closed) closing.closed(realNow >= closing.shownAtReal + closing.seconds);
  return true;
}

void AdScreen::tick(double realNow) {
  if (fullScreen_ && fullScreen_->remaining(realNow) <= 0) closeFullScreen(realNow, true);
}

bool AdScreen::showing(AdFormat f) const {
  if (isFullScreen(f)) return fullScreen_ && fullScreen_->format == f;
  return std::any_of(banners_.begin(), banners_.end(), [f](const ShownBanner& b) { return b.format == f; });
}

bool AdScreen::click(AdFormat f) {
  if (isFullScreen(f)) {
    if (!fullScreen_ || fullScreen_->format != f) return false;
    if (fullScreen_->clicked) fullScreen_->clicked();
    return true;
  }
  for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
    if (it->format == f) return clickBanner(it->id);
  return false;
}

bool AdScreen::clickBanner(int id) {
  for (const ShownBanner& b : banners_)
    if (b.id == id) {
      if (b.clicked) b.clicked();
      return true;
    }
  return false;
}

bool AdScreen::closeDebugPage() {
  const bool was = debugPage_.has_value();
  debugPage_.reset();
  return was;
}

void AdScreen::clear() {
  banners_.clear();
  fullScreen_.reset();
  debugPage_.reset();
}

}  // namespace sdk
