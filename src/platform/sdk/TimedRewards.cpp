/*
 * Gates a prize behind a waiting time counted from the last claim, which is kept in the
 * preferences as text. Readiness is worked out from that stored time and the wall clock at each
 * call, so no timer runs here.
 */
#include "platform/sdk/TimedRewards.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/WallClock.h"

namespace sdk {

namespace {
constexpr const char* kTimedRewardsTime = "TimedRewardsTime";
}

ENG_REGISTER_TYPE(TimedRewards);

void TimedRewards::created() { instance = this; }

std::optional<TimePoint> TimedRewards::lastClaim() const { return storedTime(kTimedRewardsTime); }

double TimedRewards::secondsToNextReward() const {
  const std::optional<TimePoint> last = lastClaim();
  if (!last) return 0;
  // A clock moved back before the last claim waits longer, never less.
  const auto left = *last + std::chrono::seconds(maxSeconds) - eng::WallClock::now();
  // With maxSeconds at 14400, a claim 1000 seconds old leaves 13400; one 15000 seconds old gives
  // -600, raised to 0.
  return std::max(0.0, std::chrono::duration<double>(left).count());
}

bool TimedRewards::isReady() const { return secondsToNextReward() <= 0; }

bool TimedRewards::ClaimReward(int index) {
  // Both checks come before anything is stored, so a refused claim does not restart the wait.
  const Reward* prize = GetReward(index);
  if (!prize) {
    eng::Log::error("TimedRewards has no prize " + std::to_string(index));
    return false;
  }
  if (!isReady()) {
    eng::Log::print("The timed reward is not ready yet");
    return false;
  }
  // Time and amount are set before the event, so a handler that reads them sees this claim.
  eng::prefs().setString(kTimedRewardsTime, roundTripText(eng::WallClock::now()));
  reward = prize->reward;
  onClaimPrize.raise(index);
  return true;
}

const Reward* TimedRewards::GetReward(int index) const {
  if (index < 0 || index >= static_cast<int>(rewards.size())) return nullptr;
  return &rewards[static_cast<size_t>(index)];
}

void TimedRewards::reflect(eng::TypeBuilder<TimedRewards>& t) {
  t.instance(&TimedRewards::instance)
      .field("maxSeconds", &TimedRewards::maxSeconds)
      .field("reward", &TimedRewards::reward)
      .op("ClaimReward", &TimedRewards::ClaimReward)
      .readOnly<bool>("isReady", [](const TimedRewards& r) { return r.isReady(); })
      .readOnly<float>("secondsToNextReward",
                       [](const TimedRewards& r) { return static_cast<float>(r.secondsToNextReward()); });
}

}  // namespace sdk
