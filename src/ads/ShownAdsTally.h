// Counts the ads the networks put on screen, format by format, from what the ad screen shows
// frame by frame: a full-screen ad when it opens, a banner or medium rectangle each time it
// comes into view. The demo prints it.
#pragma once

#include <array>
#include <set>
#include <string>

#include "platform/sdk/AdScreen.h"
#include "platform/sdk/AdTypes.h"

namespace ads {

class ShownAdsTally {
 public:
  void observe(const sdk::AdScreen& screen);
  int count(sdk::AdFormat f) const { return counts_[sdk::index(f)]; }
  // "banner 2, medium rectangle 1, interstitial 1, app-open 1, rewarded 0"
  std::string summary() const;

 private:
  std::array<int, sdk::kAdFormatCount> counts_{};
  std::set<int> bannersInView_;
  bool fullScreenUp_ = false;
  double fullScreenOpenedAt_ = -1;
};

}  // namespace ads
