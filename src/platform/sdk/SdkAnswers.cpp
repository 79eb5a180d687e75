/*
 * Gives out the answers of the simulated SDKs, taking them from the replay source when one is set,
 * and shows each to the observers.
 */
#include "platform/sdk/SdkAnswers.h"

#include <algorithm>

namespace sdk {

SdkAnswer SdkAnswers::pass(const SdkQuestion& q, SdkAnswer live) {
  // The live answer is dropped when replaying.
  SdkAnswer given = replay_ ? replay_(q) : std::move(live);
  const auto now = observers_;  // an observer may remove itself
  for (const auto& [id, observe] : now) observe(q, given);
  return given;
}

int SdkAnswers::addObserver(Observer o) {
  observers_.emplace_back(++lastId_, std::move(o));
  return lastId_;
}

void SdkAnswers::removeObserver(int id) {
  std::erase_if(observers_, [id](const auto& e) { return e.first == id; });
}

}  // namespace sdk
