// The simulated mediation ad network: one SDK object per engine that serves banners and
// medium rectangles (MRecs) by ad-unit identifier, and loads and shows interstitial,
// app-open and rewarded ads by ad-unit identifier. Its events are per format; every event
// fires on the main loop, on a frame after the call that caused it.
//
// Typical use: subscribe to events(format), setSdkKey, initialize, wait for `initialized`,
// then createBanner / loadInterstitial / ... Loads and shows before initialisation has
// completed fail (load-failed with NotInitialized, or nothing shown).
#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/sdk/AdSimulation.h"
#include "platform/sdk/AdTypes.h"
#include "platform/sdk/SdkEvent.h"

namespace sdk {

class AdScreen;
class SdkQueue;
class SdkTrail;

enum class MediationErrorCode { Unspecified, NoFill, AdLoadFailed, NetworkError, NetworkTimeout, NoNetwork, NotInitialized, AdNotReady, AdAlreadyShowing };
// The code's name as the SDK reports it ("NoFill", "NetworkError", ...).
const char* mediationErrorCodeName(MediationErrorCode c);

struct MediationAdInfo {
  std::string adUnitId;
  std::string format;       // mediationFormatLabel: "BANNER", "MREC", "INTER", "APPOPEN", "REWARDED"
  std::string networkName;  // the ad source that served the impression
  double revenue = 0;       // USD, for revenue-paid events
};

struct MediationError {
  MediationErrorCode code = MediationErrorCode::Unspecified;
  std::string message;
};

struct MediationReward {
  std::string label;
  int amount = 0;
};

struct MediationConfiguration {
  bool consentGiven = false;
};

// Each handler gets the ad-unit identifier first.
struct MediationFormatEvents {
  SdkEvent<const std::string&, const MediationAdInfo&> loaded;
  SdkEvent<const std::string&, const MediationError&> loadFailed;
  SdkEvent<const std::string&, const MediationAdInfo&> displayed;
  SdkEvent<const std::string&, const MediationError&, const MediationAdInfo&> displayFailed;
  SdkEvent<const std::string&, const MediationAdInfo&> hidden;  // a full-screen ad closed
  SdkEvent<const std::string&, const MediationAdInfo&> clicked;
  SdkEvent<const std::string&, const MediationAdInfo&> revenuePaid;
  SdkEvent<const std::string&, const MediationReward&, const MediationAdInfo&> receivedReward;  // rewarded only
};

class MediationNetwork {
 public:
  MediationNetwork(AdSimulation& sim, SdkQueue& queue, AdScreen& screen, SdkTrail& trail);

  // --- start-up -----------------------------------------------------------------------------
  void setHasUserConsent(bool consent) { consent_ = consent; }
  void setSdkKey(const std::string& key) { sdkKey_ = key; }
  // Starts initialisation (again, if asked twice); `initialized` fires once it completes,
  // or never when the simulation says so. An empty SDK key fails with an error line.
  void initialize();
  bool isInitialized() const { return initialized_; }
  SdkEvent<const MediationConfiguration&> initialized;

  MediationFormatEvents& events(AdFormat f) { return events_[index(f)]; }

  // --- banners and MRecs: created at a position, loaded at once, shown and hidden by id ------
  void setBannerWidth(const std::string& adUnitId, float width);
  void createBanner(const std::string& adUnitId, AdPosition position);
  void setBannerBackgroundColor(const std::string& adUnitId, AdColor colour);
  void showBanner(const std::string& adUnitId);
  void hideBanner(const std::string& adUnitId);
  void createMRec(const std::string& adUnitId, AdPosition position);
  void showMRec(const std::string& adUnitId);
  void hideMRec(const std::string& adUnitId);

  // --- full-screen formats ---------------------------------------------------------------------
  void loadInterstitial(const std::string& adUnitId);
  bool isInterstitialReady(const std::string& adUnitId) const;
  void showInterstitial(const std::string& adUnitId);
  void loadAppOpenAd(const std::string& adUnitId);
  bool isAppOpenAdReady(const std::string& adUnitId) const;
  void showAppOpenAd(const std::string& adUnitId);
  void loadRewardedAd(const std::string& adUnitId);
  bool isRewardedAdReady(const std::string& adUnitId) const;
  void showRewardedAd(const std::string& adUnitId);

  // The built-in ad-debugging screen: a full-screen page listing the network's state.
  void showMediationDebugger();

  // --- for scripts and tests ---------------------------------------------------------------------
  int loadsAsked(AdFormat f) const { return loadsAsked_[index(f)]; }
  const std::string& sdkKey() const { return sdkKey_; }
  bool consent() const { return consent_; }

 private:
  struct Slot {
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    bool created = false;  // views: made at a position
    bool visible = false;  // views: asked to show
    bool loaded = false;   // has an ad (views: to show; full-screen: ready)
    bool loading = false;
    AdPosition position = AdPosition::TopRight;
    int width = 320, height = 50;
    int screenId = 0;
    int houseAd = 0;
    AdColor background{0, 0, 0, 0};
  };
  using SlotKey = std::pair<int, std::string>;

  Slot& slot(AdFormat f, const std::string& adUnitId);
  const Slot* findSlot(AdFormat f, const std::string& adUnitId) const;
  MediationAdInfo info(const Slot& s, double revenue = 0) const;
  void createView(AdFormat f, const std::string& adUnitId, AdPosition position);
  void setViewVisible(AdFormat f, const std::string& adUnitId, bool visible);
  void putOnScreen(Slot& s);
  void load(AdFormat f, const std::string& adUnitId);
  void loadAnswered(SlotKey key, const SdkAnswer& answer);
  bool isReady(AdFormat f, const std::string& adUnitId) const;
  void show(AdFormat f, const std::string& adUnitId);
  void closed(SlotKey key, const SdkAnswer& shown, bool watchedThrough);
  void clicked(AdFormat f, const std::string& adUnitId);

  void note(AdFormat f, const char* event, const std::string& adUnitId);

  AdSimulation& sim_;
  SdkQueue& queue_;
  AdScreen& screen_;
  SdkTrail& trail_;
  std::string sdkKey_;
  bool consent_ = false;
  bool initialized_ = false;
  std::array<MediationFormatEvents, kAdFormatCount> events_{};
  std::array<int, kAdFormatCount> loadsAsked_{};
  std::map<SlotKey, Slot> slots_;
};

}  // namespace sdk
