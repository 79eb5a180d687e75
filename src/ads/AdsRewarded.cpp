// Rewarded videos: the one request every grant goes through, their loading on both networks,
// the payout, and the 1.5 s notice when no video can be shown. Unlike every other format they
// ignore the ads-removed flag.
#include <charconv>

#include "ads/AdPanels.h"
#include "ads/AdSettings.h"
#include "ads/AdsManager.h"
#include "platform/engine/Log.h"
#include "platform/sdk/SdkServices.h"
#include "rewards/RewardedVideoAds.h"

using RC = FireBaseRemoteConfig;

namespace {

constexpr double kReloadAfter = 2;    // game time
constexpr double kNoticeSeconds = 1.5;  // game time: stays up while paused

// The shortest text that reads back as the same number ("1", "2.5").
std::string numberText(double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

}  // namespace

// --- request -----------------------------------------------------------------------------------

void AdsManager::ShowRewardedAd() {
  if (!IsInitialize) return;  // silently, no notice
  if (!ads::reachable()) {
    startRoutine(NoAd(), "NoAd");
    return;
  }
  switch (ads::networkFor(&RC::rewardNetwork)) {
    case ads::Network::Mediation:
      if (sdk::mediation().isRewardedAdReady(RewardedAdUnitId)) {
        IsReward_InSession = false;
        ResetTime();
        isOpenAdAllow = false;
        sdk::mediation().showRewardedAd(RewardedAdUnitId);
      } else {
        requestRewarded_Max();
        startRoutine(NoAd(), "NoAd");
      }
      break;
    case ads::Network::Direct:
      ShowRewardedAd_Admob();
      break;
    case ads::Network::None:
      break;
  }
}

eng::Routine AdsManager::NoAd() {
  ads::showPanel(adnotAvailible, "adnotAvailible", true);
  co_await eng::seconds(kNoticeSeconds);
  ads::showPanel(adnotAvailible, "adnotAvailible", false);
}

// The grant for the current option code goes to RewardedVideoAds, and reward kind 17 also pays
// the level-finish bonus; both receivers arrive with the rewards and are called from here.
// The grant of the request that asked for the video: its option code, or its reward kind
// (kind 17 from the bonus panel is the level manager's bonus).
void AdsManager::userEarnedReward() {
  ++payouts_;
  RewardedVideoAds::payRequested();
}

// --- direct network ------------------------------------------------------------------------------

void AdsManager::ShowRewardedAd_Admob() {
  if (!ads::reachable()) return;
  if (rewardedAd) {
    IsReward_InSession = false;
    rewardedOnScreen_ = rewardedAd;
    rewardedAd->show([self = eng::Ref<AdsManager>(this)](const sdk::DirectReward& reward) {
      if (AdsManager* m = self.get()) m->ResetTime();
      eng::Log::print("Rewarded ad rewarded the user. Type: " + reward.type + ", amount: " + numberText(reward.amount) + ".");
    });
  } else {
    startRoutine(NoAd(), "NoAd");
  }
  if (!IsReward_InSession) startRoutine(LoadAdmobReward(), "LoadAdmobReward");
}

eng::Routine AdsManager::LoadAdmobReward() {
  co_await eng::seconds(kReloadAfter);
  LoadRewardedAd_Admob();
}

void AdsManager::LoadRewardedAd_Admob() {
  if (!ads::reachable()) return;
  if (rewardedAd) {
    // The game runs on under a video, so the reload can come while it is still up: that one is
    // let go, not destroyed, as destroying it would silence its close (and the guard it re-arms).
    if (rewardedAd != rewardedOnScreen_.lock()) rewardedAd->destroy();
    rewardedAd.reset();
  }
  IsReward_InSession = true;
  sdk::direct().loadRewardedAd(
      admob_RewardedID, {},
      [self = eng::Ref<AdsManager>(this)](std::shared_ptr<sdk::DirectFullScreenAd> ad,
                                           std::optional<sdk::DirectAdError> error) {
        AdsManager* m = self.get();
        if (!m) return;
        if (!ad || error) {
          // The flag stays set: direct videos stay unavailable unless the network choice changes.
          eng::Log::error("Rewarded ad failed to load an ad with error : " + (error ? error->toString() : ""));
          return;
        }
        eng::Log::print("Rewarded ad loaded with response : " + ad->responseInfo().toString());
        m->RegisterEventHandlers(RewardedAd{ad});
        m->rewardedAd = ad;
      });
}

void AdsManager::RegisterEventHandlers(const RewardedAd& held) {
  sdk::DirectFullScreenAd& ad = *held.ad;
  const eng::Ref<AdsManager> self(this);
  ad.paid.subscribe([](const sdk::DirectAdValue& v) {
    eng::Log::print("Rewarded ad paid " + std::to_string(v.value) + " " + v.currencyCode + ".");
  });
  // The direct network grants when the video opens, even if the player closes it at once.
  ad.fullScreenOpened.subscribe([self] {
    if (AdsManager* m = self.get()) {
      m->userEarnedReward();
      m->isOpenAdAllow = false;
    }
    eng::Log::print("Rewarded ad full screen content opened.");
  });
  ad.fullScreenClosed.subscribe([self] {
    eng::Log::print("Rewarded ad full screen content closed.");
    if (AdsManager* m = self.get()) m->startRoutine(m->AllowAppswitch(), "AllowAppswitch");
  });
  ad.fullScreenFailed.subscribe([self](const sdk::DirectAdError& error) {
    if (AdsManager* m = self.get()) {
      m->IsReward_InSession = false;
      m->startRoutine(m->NoAd(), "NoAd");
    }
    eng::Log::error("Rewarded ad failed to open full screen content with error : " + error.toString());
  });
}

// --- mediation network ---------------------------------------------------------------------------

void AdsManager::RequestRewardedAds_Max() {
  if (!ads::reachable()) return;
  sdk::MediationFormatEvents& events = sdk::mediation().events(sdk::AdFormat::Rewarded);
  events.loaded.subscribe(whileAlive(&AdsManager::OnRewardedAdLoadedEvent));
  events.hidden.subscribe(whileAlive(&AdsManager::OnRewardedAdDismissedEvent));
  events.receivedReward.subscribe(whileAlive(&AdsManager::OnRewardedAdReceivedRewardEvent));
  subscribeRevenue(sdk::AdFormat::Rewarded);
  events.loadFailed.subscribe(whileAlive(&AdsManager::OnRewardedAdFailedEvent));
  events.displayed.subscribe(whileAlive(&AdsManager::OnRewardedAdDisplayEvent));
  mediationRewardedSetUp_ = true;
  LoadRewardedAd_Max();
}

// As for interstitials: the flag a direct load left set does not block the first mediation
// load after the settings moved the format.
void AdsManager::requestRewarded_Max() {
  if (!mediationRewardedSetUp_) RequestRewardedAds_Max();
  else if (!IsReward_InSession) LoadRewardedAd_Max();
}

void AdsManager::LoadRewardedAd_Max() {
  if (!ads::reachable()) return;
  sdk::mediation().loadRewardedAd(RewardedAdUnitId);
  IsReward_InSession = true;
}

void AdsManager::OnRewardedAdLoadedEvent(const std::string&, const sdk::MediationAdInfo&) {
  eng::Log::print("Rewarded ad loaded");
}

void AdsManager::OnRewardedAdFailedEvent(const std::string&, const sdk::MediationError& error) {
  eng::Log::print(std::string("Rewarded ad failed to load with error code: ") + sdk::mediationErrorCodeName(error.code));
  IsReward_InSession = false;
}

void AdsManager::OnRewardedAdDisplayEvent(const std::string&, const sdk::MediationAdInfo&) {
  eng::Log::print("Rewarded ad displayed");
}

void AdsManager::OnRewardedAdDismissedEvent(const std::string&, const sdk::MediationAdInfo&) {
  startRoutine(AllowAppswitch(), "AllowAppswitch");
  if (IsReward_InSession) return;
  eng::Log::print("Max_rewardtimerRequest");
  LoadRewardedAd_Max();
}

void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const sdk::MediationReward&,
                                                 const sdk::MediationAdInfo&) {
  userEarnedReward();
  eng::Log::print("Rewarded ad received reward");
}
