// The level manager's rewarded videos: the clear paid twice, the skip of a failed level, the
// bonus multiplier after a clear, and the bus offer. Option-code videos go through the grants
// object; the bonus asks by its reward kind, and its payout is this level's bonus only.
#include <string>

#include "ads/AdsManager.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelProgress.h"
#include "menu/MainManager.h"
#include "menu/loading/LoadingManager.h"
#include "gameplay/SceneRefs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/tween/Tweens.h"
#include "rewards/RewardIndex.h"
#include "rewards/RewardedVideoAds.h"
#include "state/PrefKeys.h"

using gameplay::setShown;

namespace {
constexpr int kDoubleCoinsOption = 10, kSkipOption = 11, kBusOption = 14;
constexpr int kBonusKind = 17;
constexpr int kLoadingScene = 2;

// Writes the option code of the video about to be asked for.
bool writeOption(int code) {
  RewardedVideoAds* r = gameplay::required(RewardedVideoAds::instance, "RewardedVideoAds");
  if (r) r->option = code;
  return r != nullptr;
}
}  // namespace

void LevelManager::TwoXReward() {
  if (writeOption(kDoubleCoinsOption)) RewardedVideoAds::askForOption();
}

void LevelManager::_TwoXReward() {
  setShown(TwoXRewardButton, "TwoXRewardButton", false);
  setShown(doubleRewardedPanel, "doubleRewardedPanel", true);
  if (eng::Text* t = gameplay::required(doubleRewardTxt, "doubleRewardTxt"))
    t->text = std::to_string(levelClearCoins) + " x 2 = " + std::to_string(2 * levelClearCoins);
  eng::addToInt(eng::prefs(), keys::Coins, levelClearCoins);
}

void LevelManager::SkipLevel() {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->HideSmallBanner();
  if (writeOption(kSkipOption)) RewardedVideoAds::askForOption();
}

void LevelManager::skipNextttt() {
  const int next = eng::saturatingAdd(gameplay::levelNumber(), 1);
  MainManager::levelIndex = next;
  setShown(loadingPanel, "loadingPanel", true);
  gameplay::unlockAfter(next);
  setShown(TaptoContinueNext, "TaptoContinueNext", false);
  eng::setDefaultTimeMode(eng::TimeMode::Real);
  setShown(secondsStars, "secondsStars", false);
  fillLoadingBar();
  setShown(loadingPanel, "loadingPanel", true);
  setShown(LevelClearPanel, "LevelClearPanel", false);
  LoadingManager::isskip = true;
  eng::Engine::current().scenes().load(kLoadingScene);
}

void LevelManager::show2XrewarPanelVideo() {
  RewardedVideoAds::askForKind(kBonusKind, [] {
    if (LevelManager* level = LevelManager::instance.get()) level->_show2XrewardPanelVideo();
  });
}

void LevelManager::_show2XrewardPanelVideo() {
  AdsManager* ads = AdsManager::Instance.get();
  if (ads) setShown(ads->Reward2xPanel, "Reward2xPanel", false);
  setShown(TwoXRewardButton, "TwoXRewardButton", false);
  setShown(doubleRewardedPanel, "doubleRewardedPanel", true);
  const int multiplier = RewardIndex::instance ? RewardIndex::instance->RewardValue : 0;
  const int bonus = levelClearCoins + multiplier * RewardIndex::kCoinsPerStep;
  if (eng::Text* t = gameplay::required(doubleRewardTxt, "doubleRewardTxt")) t->text = std::to_string(bonus);
  eng::addToInt(eng::prefs(), keys::Coins, bonus);
  if (ads) ads->startRoutine(ads->_removeAd(), "_removeAd");
}

void LevelManager::WatchVideoForBus() {
  if (writeOption(kBusOption)) RewardedVideoAds::instance->ViewVideoAd();
}
