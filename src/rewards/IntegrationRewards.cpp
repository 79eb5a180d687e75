// The game's listeners on the rewards components' prize-claimed events.
#include <string>

#include "platform/engine/Log.h"
#include "platform/sdk/DailyRewards.h"
#include "platform/sdk/TimedRewards.h"
#include "rewards/IntegrationDailyRewards.h"
#include "rewards/IntegrationTimedRewards.h"

namespace {
void logPrize(const sdk::Reward* prize) {
  // A null reward, as when the lookup finds none, logs nothing instead of being dereferenced.
  if (!prize) return;
  eng::Log::print(prize->unit);
  eng::Log::print(std::to_string(prize->reward));
}
}  // namespace

ENG_REGISTER_TYPE(IntegrationDailyRewards);
ENG_REGISTER_TYPE(IntegrationTimedRewards);

void IntegrationDailyRewards::shown() {
  // The listener captures this component, so the handle is kept for hidden() to remove exactly
  // this one; left in place, it would go on logging while hidden and could outlive the component.
  handle_ = sdk::DailyRewards::onClaimPrize.add([this](int day) { OnClaimPrizeDailyRewards(day); });
}
void IntegrationDailyRewards::hidden() { sdk::DailyRewards::onClaimPrize.remove(handle_); }

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
  // The event carries only the day, so the prize is looked up here through the current instance,
  // and without one nothing is logged.
  if (sdk::DailyRewards* d = sdk::DailyRewards::instance.get()) logPrize(d->GetReward(day));
}

void IntegrationDailyRewards::reflect(eng::TypeBuilder<IntegrationDailyRewards>& t) {
  t.op("OnClaimPrizeDailyRewards", &IntegrationDailyRewards::OnClaimPrizeDailyRewards);
}

void IntegrationTimedRewards::shown() {
  // Same pairing as the daily listener: each showing adds one, and hiding removes it by its
  // handle.
  handle_ = sdk::TimedRewards::onClaimPrize.add([this](int index) { OnClaimPrizeTimedRewards(index); });
}
void IntegrationTimedRewards::hidden() { sdk::TimedRewards::onClaimPrize.remove(handle_); }

void IntegrationTimedRewards::OnClaimPrizeTimedRewards(int index) {
  if (sdk::TimedRewards* t = sdk::TimedRewards::instance.get()) logPrize(t->GetReward(index));
}

void IntegrationTimedRewards::reflect(eng::TypeBuilder<IntegrationTimedRewards>& t) {
  t.op("OnClaimPrizeTimedRewards", &IntegrationTimedRewards::OnClaimPrizeTimedRewards);
}
