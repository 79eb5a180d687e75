// The game's hooks into the daily rewards screen: prizes are paid into "gold".
#include "platform/engine/PreferenceStore.h"
#include "platform/sdk/DailyRewardsInterface.h"
#include "state/PrefKeys.h"

namespace {

using sdk::DailyRewardsInterface;

void payGold(DailyRewardsInterface& screen, int times) {
  screen.hideMessage();
  const sdk::DailyRewards* d = screen.dailyRewards.get();
  if (d) eng::addToInt(eng::prefs(), keys::RewardsGold, static_cast<int64_t>(d->reward) * times);
}

[[maybe_unused]] const bool hooked = [] {
  sdk::DailyRewardHooks& h = DailyRewardsInterface::hooks();
  h.OnClaimClick = [](DailyRewardsInterface& s) { s.claimToday(); };
  h.ClaimReward = [](DailyRewardsInterface& s) { payGold(s, 1); };
  h.DoubleReward = [](DailyRewardsInterface& s) { payGold(s, 2); };
  h._OnAdvanceDayClick = [](DailyRewardsInterface& s) {
    if (sdk::DailyRewards* d = s.dailyRewards.get()) d->AdvanceDay();
    s.refresh();
  };
  return true;
}();

}  // namespace
