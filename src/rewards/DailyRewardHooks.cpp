// The game's hooks into the daily rewards screen: prizes are paid into "gold", and the video
// buttons ask for reward kinds whose payout acts on the screen that asked.
#include "platform/engine/PreferenceStore.h"
#include "platform/sdk/DailyRewardsInterface.h"
#include "rewards/RewardedVideoAds.h"
#include "state/PrefKeys.h"

namespace {

using sdk::DailyRewardsInterface;

void payGold(DailyRewardsInterface& screen, int times) {
  screen.hideMessage();
  const sdk::DailyRewards* d = screen.dailyRewards.get();
  if (d) eng::addToInt(eng::prefs(), keys::RewardsGold, static_cast<int64_t>(d->reward) * times);
}

// Asks for a video of `kind` whose payout runs `hook` on this screen.
void askForVideo(DailyRewardsInterface& screen, int kind, void (DailyRewardsInterface::*grant)()) {
  RewardedVideoAds::askForKind(kind, [ref = eng::Ref<DailyRewardsInterface>(&screen), grant] {
    if (DailyRewardsInterface* s = ref.get()) (s->*grant)();
  });
}

[[maybe_unused]] const bool hooked = [] {
  sdk::DailyRewardHooks& h = DailyRewardsInterface::hooks();
  h.OnClaimClick = [](DailyRewardsInterface& s) { s.claimToday(); };
  h.ClaimReward = [](DailyRewardsInterface& s) { payGold(s, 1); };
  h.DoubleReward = [](DailyRewardsInterface& s) { payGold(s, 2); };
  h.WatchAdToDoubleReward = [](DailyRewardsInterface& s) { askForVideo(s, 20, &DailyRewardsInterface::DoubleReward); };
  h.OnDoubleRewardClick = [](DailyRewardsInterface& s) { askForVideo(s, 18, &DailyRewardsInterface::DoubleReward); };
  h.OnAdvanceDayClick = [](DailyRewardsInterface& s) { askForVideo(s, 17, &DailyRewardsInterface::_OnAdvanceDayClick); };
  h._OnAdvanceDayClick = [](DailyRewardsInterface& s) {
    if (sdk::DailyRewards* d = s.dailyRewards.get()) d->AdvanceDay();
    s.refresh();
  };
  return true;
}();

}  // namespace
