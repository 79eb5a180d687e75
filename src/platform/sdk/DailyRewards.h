// The daily rewards component: one prize per calendar day in a fixed sequence of days. It
// remembers the day claimed last ("LastReward") and when ("LastRewardTime", round-trip text),
// decides which day's prize is due, refuses a second claim on the same day, and raises its
// prize-claimed event with the day number. A new day begins at local midnight; the sequence
// starts again at day 1 after its last day. A clock moved backwards pays nothing until the
// calendar passes the last claim again.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/sdk/CalendarTime.h"
#include "platform/sdk/RewardEvent.h"

namespace sdk {

class DailyRewards : public eng::Component {
 public:
  static inline eng::Ref<DailyRewards> instance;
  static inline RewardEvent<int> onClaimPrize;  // the day number claimed

  std::vector<Reward> rewards;  // by day: rewards[0] is day 1
  int lastReward = 0;           // the day claimed last, 0 before the first claim
  int availableReward = 0;      // the day whose prize is due now, 0 when none is
  int reward = 0;               // the amount of the prize claimed last
  int advancedDays = 0;         // days the component's clock runs ahead of the calendar
  bool isInitialized = false;   // the due prize has been worked out at least once

  // Runs the start-up only when a previous creation already happened on this device.
  void created() override;

  // Works out the due prize from the stored day and time and the current date.
  void CheckRewards();
  // Claims the due prize; false, with the refusal line, when none is due.
  bool ClaimPrize();
  // Moves the component's clock one day forward, as if a day had passed.
  void AdvanceDay();

  const Reward* GetReward(int day) const;  // null outside 1..number of days
  TimePoint now() const;
  // Seconds until the next prize is due (0 while one is due).
  double secondsToNextReward() const;

  static void reflect(eng::TypeBuilder<DailyRewards>& t);

 private:
  std::optional<TimePoint> lastRewardTime() const;
  int dayAfter(int day) const;
};

}  // namespace sdk
