// What the simulated ad networks reported, in order: every event as it fires, with the frame
// it fired on. Scripts count them (`expect-ad-event`); a recorder can read them.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <tuple>
#include <string>

#include "platform/sdk/AdTypes.h"

namespace sdk {

struct TrailEntry {
  AdNetwork network;
  AdFormat format;  // Banner for the initialisation
  std::string event;
  std::string adUnitId;
  uint64_t frame;
};

class SdkTrail {
 public:
  static constexpr size_t kKept = 1024;
  void note(AdNetwork n, AdFormat f, const std::string& event, const std::string& adUnitId);
  int count(AdNetwork n, AdFormat f, const std::string& event) const;  // since the start
  const std::deque<TrailEntry>& entries() const { return entries_; }

 private:
  std::deque<TrailEntry> entries_;  // the last kKept
  std::map<std::tuple<int, int, std::string>, int> counts_;
};

}  // namespace sdk
