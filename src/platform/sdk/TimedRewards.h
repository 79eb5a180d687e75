// The timed rewards component: a prize that comes back a fixed time after the last one was
// claimed ("TimedRewardsTime", round-trip text). Claiming raises its prize-claimed event with
// the index of the prize chosen.
#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/sdk/CalendarTime.h"
#include "platform/sdk/RewardEvent.h"

namespace sdk {

class TimedRewards : public eng::Component {
 public:
  static inline eng::Ref<TimedRewards> instance;
  static inline RewardEvent<int> onClaimPrize;  // the index of the prize claimed

  std::vector<Reward> rewards;
  int maxSeconds = 4 * 3600;  // time between two prizes
  int reward = 0;             // the amount of the prize claimed last

  void created() override;

  bool isReady() const;
  double secondsToNextReward() const;
  // Claims prize `index` when the time has come; false (and a line) otherwise.
  bool ClaimReward(int index);
  const Reward* GetReward(int index) const;  // null outside 0..count - 1

  static void reflect(eng::TypeBuilder<TimedRewards>& t);

 private:
  std::optional<TimePoint> lastClaim() const;
};

}  // namespace sdk
