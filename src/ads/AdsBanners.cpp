// Small banners (top-right) and medium rectangles (bottom-right). Each view is created once,
// when the network its key named at initialisation finishes initialising; afterwards the
// operations only show and hide it. `bannerAd` decides where the small banner may appear and
// whether it stays beside the medium rectangle; `RectBanner` "0" turns the rectangle off.
#include "ads/AdSettings.h"
#include "ads/AdsManager.h"
#include "platform/engine/Log.h"
#include "platform/sdk/SdkServices.h"

using RC = FireBaseRemoteConfig;

namespace {

// Used for the small banner of both networks.
constexpr float kBannerWidth = 468;

// Placement 2 (gameplay) takes the small banner with `bannerAd` "1" to "3", placement 1 (menus
// and loading) only with "2" or "3"; other placements never.
bool smallBannerAllowedAt(int index) {
  const std::string& mode = ads::setting(&RC::bannerAd);
  if (index == 2) return mode == "1" || mode == "2" || mode == "3";
  if (index == 1) return mode == "2" || mode == "3";
  return false;
}

}  // namespace

// --- set-up ------------------------------------------------------------------------------------

void AdsManager::InitializeBannerAds() {
  // The handlers are in place before the banner is created, so that no load result is missed:
  // ShowSmallBanner relies on `BannerNotLoaded`, which only these events update here.
  if (!ads::reachable()) return;
  sdk::MediationNetwork& mediation = sdk::mediation();
  sdk::MediationFormatEvents& events = mediation.events(sdk::AdFormat::Banner);
  events.loaded.subscribe(whileAlive(&AdsManager::OnBannerAdLoadedEvent));
  events.loadFailed.subscribe(whileAlive(&AdsManager::OnBannerAdFailedEvent));
  subscribeRevenue(sdk::AdFormat::Banner);
  mediation.setBannerWidth(BannerAdUnitId, kBannerWidth);
  mediation.createBanner(BannerAdUnitId, sdk::AdPosition::TopRight);
  mediation.setBannerBackgroundColor(BannerAdUnitId, {alpha.r, alpha.g, alpha.b, alpha.a});
}

// Same order as for the small banner: handlers first, then the view, so that `MRECNotLoaded`
// follows its first load result.
void AdsManager::InitializeMRecAds() {
  if (ads::adsRemoved() || !ads::reachable()) return;
  sdk::MediationNetwork& mediation = sdk::mediation();
  sdk::MediationFormatEvents& events = mediation.events(sdk::AdFormat::MRec);
  events.loaded.subscribe(whileAlive(&AdsManager::OnMRecAdLoadedEvent));
  events.loadFailed.subscribe(whileAlive(&AdsManager::OnMRecAdFailedEvent));
  subscribeRevenue(sdk::AdFormat::MRec);
  mediation.createMRec(MRecAdUnitId, sdk::AdPosition::BottomRight);
}

// Opens the way for the next ShowSmallBanner call; the loaded banner is not shown from here.
void AdsManager::OnBannerAdLoadedEvent(const std::string&, const sdk::MediationAdInfo&) { BannerNotLoaded = false; }

// A failure after an earlier success sets the flag again. The next show request is then refused,
// while a banner already on screen is not hidden by this handler.
void AdsManager::OnBannerAdFailedEvent(const std::string&, const sdk::MediationError& error) {
  eng::Log::print(std::string("Banner ad failed to load with error code: ") + sdk::mediationErrorCodeName(error.code));
  BannerNotLoaded = true;
}

void AdsManager::OnMRecAdLoadedEvent(const std::string&, const sdk::MediationAdInfo&) {
  eng::Log::print("MRec ad loaded");
  MRECNotLoaded = false;
}

void AdsManager::OnMRecAdFailedEvent(const std::string&, const sdk::MediationError& error) {
  eng::Log::print(std::string("MRec ad failed to load with error code: ") + sdk::mediationErrorCodeName(error.code));
  MRECNotLoaded = true;
}

namespace {

void logViewLoadFailure(const sdk::DirectAdError& error) {
  eng::Log::error("Banner view failed to load an ad with error : " + error.toString());
}

}  // namespace

// Creates the view and starts its load but leaves it hidden, so that the small banner appears only
// through ShowSmallBanner_Admob, where the placement is checked.
void AdsManager::RequestBanner_Admob() {
  if (ads::adsRemoved() || !ads::reachable()) return;
  smallBannerView = sdk::direct().createBannerView(
      admob_BannerID, sdk::DirectAdSize::anchoredAdaptiveLandscape(static_cast<int>(kBannerWidth)),
      sdk::AdPosition::TopRight);
  smallBannerView->loadAd({});
  // A view is not hidden by default, so without this call the ad would appear as soon as it loads.
  smallBannerView->hide();
  smallBannerView->loadFailed.subscribe(logViewLoadFailure);
  // The view owns this handler. A shared pointer in the capture would make the view keep itself
  // alive, hence the weak one.
  smallBannerView->loaded.subscribe([view = std::weak_ptr<sdk::DirectBannerView>(smallBannerView)] {
    if (auto v = view.lock()) eng::Log::print("Banner view loaded an ad with response : " + v->responseInfo().toString());
  });
}

// Loads the rectangle hidden, like the small banner; ShowLargeBanner_Admob brings it up later.
void AdsManager::RequestLargeBanner_Admob() {
  if (ads::adsRemoved() || !ads::reachable()) return;
  largeBannerView = sdk::direct().createBannerView(admob_LargeBannerID, sdk::DirectAdSize::mediumRectangle(),
                                                   sdk::AdPosition::BottomRight);
  largeBannerView->loadAd({});
  largeBannerView->hide();
  largeBannerView->loadFailed.subscribe(logViewLoadFailure);
}

// --- small banner ------------------------------------------------------------------------------

void AdsManager::ShowSmallBanner(int index) {
  // The general gates come first, then the placement. With `bannerAd` "1", index 2 passes and
  // index 1 is refused; an unset `bannerAd` gets past this line but is refused at both placements
  // by the next.
  if (!IsInitialize || ads::adsRemoved() || !ads::reachable() || ads::setting(&RC::bannerAd) == "0") return;
  if (!smallBannerAllowedAt(index)) return;
  switch (ads::networkFor(&RC::smllBnrNetwork)) {
    case ads::Network::Mediation:
      // With no ad loaded yet nothing shows, and a later load does not show it by itself.
      if (!BannerNotLoaded) sdk::mediation().showBanner(BannerAdUnitId);
      break;
    case ads::Network::Direct:
      // Null when the direct network has not created its view, for instance because
      // `smllBnrNetwork` named the other network at initialisation. Nothing is created at this
      // point.
      if (smallBannerView) {
        smallBannerView->setPosition(sdk::AdPosition::TopRight);
        ShowSmallBanner_Admob(index);
      }
      break;
    case ads::Network::None:
      break;
  }
}

// Repeats the gates of ShowSmallBanner, so the placement rule also holds when this is called
// directly.
void AdsManager::ShowSmallBanner_Admob(int index) {
  if (ads::adsRemoved() || !ads::reachable() || !smallBannerAllowedAt(index)) return;
  if (!smallBannerView) return;
  smallBannerView->hide();
  smallBannerView->show();
  smallBannerView->setPosition(sdk::AdPosition::TopRight);
}

// Has none of the show gates: a banner that is already up must still go after ads were removed or
// the connection was lost.
void AdsManager::HideSmallBanner() {
  switch (ads::networkFor(&RC::smllBnrNetwork)) {
    case ads::Network::Mediation:
      sdk::mediation().hideBanner(BannerAdUnitId);
      break;
    case ads::Network::Direct:
      HideSmallBanner_Admob();
      break;
    case ads::Network::None:
      break;
  }
}

// Harmless before the view exists, since callers hide banners without knowing whether one was
// created.
void AdsManager::HideSmallBanner_Admob() {
  if (smallBannerView) smallBannerView->hide();
}

// --- medium rectangle --------------------------------------------------------------------------

namespace {

// The small banner beside the rectangle: hidden with `bannerAd` "1" or "2", shown with "3".
void smallBannerBesideRectangle(AdsManager& manager, int index) {
  // Any other mode, including "0" and unset, leaves the small banner as it is. With "3" the show
  // still passes through the gates and the placement check of ShowSmallBanner.
  const std::string& mode = ads::setting(&RC::bannerAd);
  if (mode == "1" || mode == "2") manager.HideSmallBanner();
  else if (mode == "3") manager.ShowSmallBanner(index);
}

}  // namespace

// Settles the small banner first and the rectangle second, so one call arranges both.
void AdsManager::ShowLargeBanner(int index) {
  if (!IsInitialize || !ads::reachable() || ads::adsRemoved()) return;
  // Runs before the rectangle's own switch is read: with `bannerAd` "3" and `RectBanner` "0" the
  // call still shows the small banner, and with "2" it still hides it.
  smallBannerBesideRectangle(*this, index);
  if (ads::setting(&RC::RectBanner) == "0") return;
  switch (ads::networkFor(&RC::rectBnrNetwork)) {
    case ads::Network::Mediation:
      // As with the small banner, a rectangle that has not loaded is skipped and does not appear
      // by itself later.
      if (!MRECNotLoaded) sdk::mediation().showMRec(MRecAdUnitId);
      break;
    case ads::Network::Direct:
      ShowLargeBanner_Admob(index);
      break;
    case ads::Network::None:
      break;
  }
}

// Coming from ShowLargeBanner, the small banner is settled a second time with the same index and
// ends in the same state; the step is needed for direct calls.
void AdsManager::ShowLargeBanner_Admob(int index) {
  if (ads::adsRemoved() || !ads::reachable()) return;
  smallBannerBesideRectangle(*this, index);
  if (ads::setting(&RC::RectBanner) == "0" || !largeBannerView) return;
  eng::Log::print("banner showing");
  largeBannerView->show();
}

// Takes down the rectangle only. A small banner that ShowLargeBanner hid does not come back here;
// callers that want it must show it again. As with the small banner, no gate applies.
void AdsManager::HideLargeBanner() {
  switch (ads::networkFor(&RC::rectBnrNetwork)) {
    case ads::Network::Mediation:
      sdk::mediation().hideMRec(MRecAdUnitId);
      break;
    case ads::Network::Direct:
      eng::Log::print("its working");
      HideLargeBanner_Admob();
      break;
    case ads::Network::None:
      break;
  }
}

void AdsManager::HideLargeBanner_Admob() {
  if (largeBannerView) largeBannerView->hide();
}
