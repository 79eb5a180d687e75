// Asking for a rewarded video and paying it by the path that asked: an option code (the
// grant of `option`) or a reward kind (its own grant and nothing else). The kind and the code
// both stay as written, so without this record a wheel video would also pay the code written
// last, and an option video the bonus of an old kind 17.
#include "ads/AdsManager.h"
#include "gameplay/LevelManager.h"
#include "rewards/RewardedVideoAds.h"

namespace {
constexpr int kBonusKind = 17;

void showVideo() {
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowRewardedAd();
}
}  // namespace

RewardedVideoAds::Request& RewardedVideoAds::lastRequest() {
  static Request request;
  return request;
}

void RewardedVideoAds::askForOption() {
  lastRequest() = {Request::Path::Option, 0, {}};
  showVideo();
}

void RewardedVideoAds::askForKind(int kind, std::function<void()> grant) {
  AdsManager::rewardType = kind;
  lastRequest() = {Request::Path::Kind, kind, std::move(grant)};
  showVideo();
}

void RewardedVideoAds::payRequested() {
  const Request request = lastRequest();  // a grant may ask for another video
  switch (request.path) {
    case Request::Path::Option:
      if (RewardedVideoAds* r = instance.get()) r->GiveFinishReward();
      break;
    case Request::Path::Kind:
      if (request.grant) request.grant();
      break;
    case Request::Path::None:
      // A payout with no request of ours behind it (a direct call): the grant of the code and
      // the bonus of kind 17, as the ads manager always paid.
      if (RewardedVideoAds* r = instance.get()) r->GiveFinishReward();
      if (AdsManager::rewardType == kBonusKind)
        if (LevelManager* level = LevelManager::instance.get()) level->_show2XrewardPanelVideo();
      break;
  }
}

void RewardedVideoAds::ViewVideoAd() { askForOption(); }

void RewardedVideoAds::WatchAgain() {
  if (eng::Object* b = watchAgainButton.get()) b->setActive(true);
  if (option >= 2 && option <= 8) ViewVideoAd();
}
