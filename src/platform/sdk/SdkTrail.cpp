/*
 * Logs ad events in a bounded list and tallies them by network, format and name; the tally still
 * counts entries the list has dropped.
 */
#include "platform/sdk/SdkTrail.h"

#include "platform/engine/Engine.h"

namespace sdk {

void SdkTrail::note(AdNetwork n, AdFormat f, const std::string& event, const std::string& adUnitId) {
  entries_.push_back({n, f, event, adUnitId, eng::Engine::exists() ? eng::gameTime().frame : 0});
  while (entries_.size() > kKept) entries_.pop_front();
  ++counts_[{index(n), index(f), event}];
}

int SdkTrail::count(AdNetwork n, AdFormat f, const std::string& event) const {
  // find() keeps a query from adding an empty tally.
  auto it = counts_.find({index(n), index(f), event});
  return it == counts_.end() ? 0 : it->second;
}

}  // namespace sdk
