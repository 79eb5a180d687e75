/*
 * Keeps the chosen multiplier, shows the coins it stands for and requests the bonus video. The
 * choice only changes the number and its label; the payout runs later through the callback handed
 * to RewardedVideoAds.
 */
#include "rewards/RewardIndex.h"

#include <string>

#include "ads/AdsManager.h"
#include "gameplay/LevelManager.h"
#include "rewards/RewardedVideoAds.h"

ENG_REGISTER_TYPE(RewardIndex);

void RewardIndex::created() { instance = this; }

void RewardIndex::choose(int multiplier) {
  RewardValue = multiplier;
  showClaim();
}

void RewardIndex::showClaim() const {
  // A multiplier of 3 shows 3 x 200 = 600; before any choice the amount is 0.
  if (RewardText) RewardText->text = "GET REWARD    " + std::to_string(RewardValue * kCoinsPerStep);
}

void RewardIndex::updateReward() {
  showClaim();
  // The bonus is the level manager's: it pays only while a level of the gameplay scene is up.
  RewardedVideoAds::askForKind(17, [] {
    // The level is looked up when the video pays, not when it is requested.
    if (LevelManager* level = LevelManager::instance.get()) level->_show2XrewardPanelVideo();
  });
}

void RewardIndex::skipReward2xPanel() {
  AdsManager* ads = AdsManager::Instance.get();
  // Without an ads manager there is no panel to close.
  if (!ads) return;
  ads->Enable_removeAd();
  if (eng::Object* panel = ads->Reward2xPanel.get()) panel->setActive(false);
}

void RewardIndex::reflect(eng::TypeBuilder<RewardIndex>& t) {
  t.instance(&RewardIndex::instance)
      .field("RewardValue", &RewardIndex::RewardValue)
      .field("RewardText", &RewardIndex::RewardText)
      .op("Index2", &RewardIndex::Index2)
      .op("Index3", &RewardIndex::Index3)
      .op("Index4", &RewardIndex::Index4)
      .op("updateReward", &RewardIndex::updateReward)
      .op("skipReward2xPanel", &RewardIndex::skipReward2xPanel);
}
