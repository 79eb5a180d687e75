// The level manager's rewarded-video grants: the clear paid twice, the skip of a failed
// level, the bonus multiplier after a clear, and the bus offer.
#include <string>

#include "gameplay/LevelManager.h"
#include "gameplay/SceneRefs.h"
#include "platform/engine/PreferenceStore.h"
#include "state/PrefKeys.h"

using gameplay::setShown;

void LevelManager::_TwoXReward() {
  setShown(TwoXRewardButton, "TwoXRewardButton", false);
  setShown(doubleRewardedPanel, "doubleRewardedPanel", true);
  if (eng::Text* t = gameplay::required(doubleRewardTxt, "doubleRewardTxt"))
    t->text = std::to_string(levelClearCoins) + " x 2 = " + std::to_string(2 * levelClearCoins);
  eng::addToInt(eng::prefs(), keys::Coins, levelClearCoins);
}
