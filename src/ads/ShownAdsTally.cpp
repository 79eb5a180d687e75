/*
 * Turns repeated snapshots of the ad screen into counts by comparing each with the one before, so
 * an ad that comes and goes between two calls of observe is not counted.
 */
#include "ads/ShownAdsTally.h"

namespace ads {

void ShownAdsTally::observe(const sdk::AdScreen& screen) {
  std::set<int> inView;
  for (const sdk::ShownBanner& b : screen.banners()) {
    inView.insert(b.id);
    // Only the previous call's ids are kept, so a banner that leaves view and returns counts
    // again.
    if (!bannersInView_.count(b.id)) ++counts_[sdk::index(b.format)];
  }
  bannersInView_ = std::move(inView);

  const auto& full = screen.fullScreen();
  // A different opening time marks a new ad even when no call saw the gap between the two.
  if (full && (!fullScreenUp_ || full->shownAtReal != fullScreenOpenedAt_)) {
    ++counts_[sdk::index(full->format)];
    fullScreenOpenedAt_ = full->shownAtReal;
  }
  fullScreenUp_ = full.has_value();
}

std::string ShownAdsTally::summary() const {
  static constexpr const char* kNames[sdk::kAdFormatCount] = {"banner", "medium rectangle", "interstitial", "app-open",
                                                               "rewarded"};
  std::string out;
  for (int f = 0; f < sdk::kAdFormatCount; ++f) {
    if (f) out += ", ";
    out += std::string(kNames[f]) + " " + std::to_string(counts_[f]);
  }
  return out;
}

}  // namespace ads
