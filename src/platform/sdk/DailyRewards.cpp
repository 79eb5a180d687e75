/*
 * Offers one prize per local calendar day from a numbered list and keeps the progress in the
 * preference store. CheckRewards works out which day's prize is due, and ClaimPrize repeats that
 * check before it saves the claim and raises the event. Both use a clock that AdvanceDay can push
 * forward by whole days.
 */
#include "platform/sdk/DailyRewards.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/WallClock.h"

namespace sdk {

namespace {
constexpr const char* kLastReward = "LastReward";
constexpr const char* kLastRewardTime = "LastRewardTime";
constexpr const char* kFirstTimeReward = "FirstTimeReward";
}  // namespace

ENG_REGISTER_TYPE(DailyRewards);

void DailyRewards::created() {
  instance = this;
  eng::PreferenceStore& store = eng::prefs();
  // On the very first start only the flag is stored, so no prize is offered until something calls
  // CheckRewards.
  if (store.getInt(kFirstTimeReward, 0) == 1) CheckRewards();
  store.setInt(kFirstTimeReward, 1);
}

TimePoint DailyRewards::now() const { return eng::WallClock::now() + std::chrono::hours(24) * advancedDays; }

std::optional<TimePoint> DailyRewards::lastRewardTime() const { return storedTime(kLastRewardTime); }

// With 7 rewards, 0 gives 1, 6 gives 7, and 7 wraps round to 1.
int DailyRewards::dayAfter(int day) const {
  const int days = static_cast<int>(rewards.size());
  return (day < 0 || day >= days) ? 1 : day + 1;
}

// Missed days do not restart the series, and a clock set back before the last claim's day offers
// nothing.
void DailyRewards::CheckRewards() {
  availableReward = 0;
  lastReward = eng::prefs().getInt(kLastReward, 0);
  isInitialized = true;
  if (rewards.empty()) {
    eng::Log::error("DailyRewards has no prizes");
    return;
  }
  const std::optional<TimePoint> last = lastRewardTime();
  // Due when nothing was claimed yet, or when the calendar has moved past the last claim's day.
  if (!last || localDay(now()) > localDay(*last)) availableReward = dayAfter(lastReward);
}

bool DailyRewards::ClaimPrize() {
  // Checking again makes a second claim on the same day find day 0, for which GetReward returns
  // null.
  CheckRewards();
  const Reward* prize = GetReward(availableReward);
  if (!prize) {
    eng::Log::print("Error! The player is trying to claim the same reward twice.");
    return false;
  }
  // Kept aside because availableReward is cleared before the event, so listeners already see the
  // prize as claimed.
  const int day = availableReward;
  lastReward = day;
  eng::prefs().setInt(kLastReward, day);
  eng::prefs().setString(kLastRewardTime, roundTripText(now()));
  reward = prize->reward;
  availableReward = 0;
  onClaimPrize.raise(day);
  return true;
}

void DailyRewards::AdvanceDay() {
  ++advancedDays;
  CheckRewards();
}

// Days count from 1, so day 1 is rewards[0].
const Reward* DailyRewards::GetReward(int day) const {
  if (day < 1 || day > static_cast<int>(rewards.size())) return nullptr;
  return &rewards[static_cast<size_t>(day - 1)];
}

double DailyRewards::secondsToNextReward() const {
  // Relies on the last CheckRewards; it does not look for a newly due prize itself.
  if (availableReward > 0) return 0;
  const std::optional<TimePoint> last = lastRewardTime();
  if (!last) return 0;
  const auto left = nextLocalMidnight(*last) - now();
  // Once midnight has passed the difference is negative and is reported as 0.
  return std::max(0.0, std::chrono::duration<double>(left).count());
}

void DailyRewards::reflect(eng::TypeBuilder<DailyRewards>& t) {
  t.instance(&DailyRewards::instance)
      .field("lastReward", &DailyRewards::lastReward)
      .field("availableReward", &DailyRewards::availableReward)
      .field("reward", &DailyRewards::reward)
      .field("advancedDays", &DailyRewards::advancedDays)
      .field("isInitialized", &DailyRewards::isInitialized)
      .op("CheckRewards", &DailyRewards::CheckRewards)
      .op("ClaimPrize", &DailyRewards::ClaimPrize)
      .op("AdvanceDay", &DailyRewards::AdvanceDay)
      .readOnly<int>("dayCount", [](const DailyRewards& d) { return static_cast<int>(d.rewards.size()); })
      .readOnly<float>("secondsToNextReward",
                       [](const DailyRewards& d) { return static_cast<float>(d.secondsToNextReward()); });
}

}  // namespace sdk
