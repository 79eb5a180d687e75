// The rewards panels as authored: the fortune wheel and the daily rewards screen, each built
// under a parent canvas, and the daily and timed rewards components with their prize lists.
#pragma once

#include "platform/engine/Object.h"
#include "platform/sdk/DailyRewards.h"
#include "rewards/RewardedVideoAds.h"

namespace rewardsui {

// The wheel panel (the SpinPanel of its FortuneWheelManager), shown at scale 1.
eng::Object& buildFortuneWheelPanel(eng::Object& canvas);
// The daily components on an object of their own, always active, under `parent`.
sdk::DailyRewards& buildRewardsComponents(eng::Object* parent);
// The daily screen (hidden until asked for), reading the components built above.
eng::Object& buildDailyRewardsPanel(eng::Object& canvas, sdk::DailyRewards& daily);

// The grants object of rewarded videos: the one that lives already (it survives scene
// changes), or a new one. A scene that shows the store points its labels at the scene's own.
RewardedVideoAds& rewardedVideoAds();

// The bonus panel's choice of multiplier (x2, x3, x4), its claim and its way out, under `panel`
// (a box kit::kSideWidth wide beside the clear panel's card).
void buildBonusChoice(eng::Object& panel);

}  // namespace rewardsui
