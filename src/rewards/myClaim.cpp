/*
 * Adds click listeners that forward to the daily screen, leaving out a button that is not
 * assigned.
 */
#include "rewards/myClaim.h"

#include "platform/sdk/DailyRewardsInterface.h"

ENG_REGISTER_TYPE(myClaim);

void myClaim::firstFrame() {
  using sdk::DailyRewardsInterface;
  if (claimbtn)
    claimbtn->onClick.addListener([] {
      // The listener captures nothing, so it holds no pointer to this component or to an old
      // screen.
      if (DailyRewardsInterface* screen = DailyRewardsInterface::instance.get()) screen->OnClaimClick();
    });
  if (AdvanceDay)
    AdvanceDay->onClick.addListener([] {
      if (DailyRewardsInterface* screen = DailyRewardsInterface::instance.get()) screen->OnAdvanceDayClick();
    });
}

void myClaim::reflect(eng::TypeBuilder<myClaim>& t) {
  t.field("claimbtn", &myClaim::claimbtn).field("AdvanceDay", &myClaim::AdvanceDay);
}
