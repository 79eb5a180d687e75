// The simulated direct ad network: banner views made from an ad-unit identifier, a size and
// a position, and full-screen ads (interstitial, app-open, rewarded) loaded by ad-unit
// identifier with a completion that yields the ad or an error. Every callback and event
// fires on the main loop, on a frame after the call that caused it. Ads and views are held
// by shared pointer; one that is destroyed, or no longer held by anyone, fires nothing more.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/AdSimulation.h"
#include "platform/sdk/AdTypes.h"
#include "platform/sdk/SdkEvent.h"

namespace sdk {

class AdScreen;
class SdkQueue;
class SdkTrail;
class DirectNetwork;

struct DirectAdRequest {};  // a fresh ad request; the simulation needs nothing in it

struct DirectAdSize {
  int width = 320;
  int height = 50;
  static DirectAdSize mediumRectangle();                     // 300 x 250
  static DirectAdSize anchoredAdaptiveLandscape(int width);  // the banner height for that width
};

// A load or show error; toString() is "the error's text".
struct DirectAdError {
  int code = 0;
  std::string domain;
  std::string message;
  std::string toString() const;
};

struct DirectResponseInfo {
  std::string responseId;
  std::string adapter;
  std::string adUnitId;
  std::string toString() const;  // the response information as text
};

// A paid event: the value in micros of the currency, as an integer.
struct DirectAdValue {
  int64_t value = 0;
  std::string currencyCode = "USD";
};

struct DirectReward {
  std::string type;
  double amount = 0;
};

class DirectBannerView : public std::enable_shared_from_this<DirectBannerView> {
 public:
  // Views are made by DirectNetwork::createBannerView.
  void loadAd(const DirectAdRequest& request);
  void show();
  void hide();
  void setPosition(AdPosition position);
  void destroy();

  const std::string& adUnitId() const { return adUnitId_; }
  DirectAdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  bool visible() const { return visible_; }
  bool hasAd() const { return loaded_; }
  DirectResponseInfo responseInfo() const { return response_; }

  SdkEvent<> loaded;
  SdkEvent<const DirectAdError&> loadFailed;
  SdkEvent<const DirectAdValue&> paid;
  SdkEvent<> clicked;

 private:
  friend class DirectNetwork;
  DirectBannerView(DirectNetwork& net, AdFormat format, std::string adUnitId, DirectAdSize size, AdPosition pos);
  void refreshScreen();
  void putOnScreen();

  DirectNetwork& net_;
  AdFormat format_;  // Banner or MRec (from the size)
  std::string adUnitId_;
  DirectAdSize size_;
  AdPosition position_;
  bool visible_ = true;  // a new view shows itself once it has an ad, until hidden
  bool loaded_ = false;
  bool destroyed_ = false;
  int screenId_;
  int houseAd_;
  DirectResponseInfo response_;
};

class DirectFullScreenAd : public std::enable_shared_from_this<DirectFullScreenAd> {
 public:
  // Ads are made by DirectNetwork's loads. A rewarded ad calls `earned` when the player has
  // watched it through (and the simulation says it pays); other formats ignore it.
  bool canShow() const;
  void show(std::function<void(const DirectReward&)> earned = {});
  void destroy();

  AdFormat format() const { return format_; }
  const std::string& adUnitId() const { return adUnitId_; }
  DirectResponseInfo responseInfo() const { return response_; }

  SdkEvent<const DirectAdValue&> paid;
  SdkEvent<> fullScreenOpened;
  SdkEvent<> fullScreenClosed;
  SdkEvent<const DirectAdError&> fullScreenFailed;
  SdkEvent<> impression;
  SdkEvent<> clicked;

 private:
  friend class DirectNetwork;
  DirectFullScreenAd(DirectNetwork& net, AdFormat format, std::string adUnitId, DirectResponseInfo response);

  DirectNetwork& net_;
  AdFormat format_;
  std::string adUnitId_;
  DirectResponseInfo response_;
  bool shown_ = false;  // each ad shows once
  bool destroyed_ = false;
};

struct DirectInitStatus {
  bool ready = true;
};

class DirectNetwork {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<DirectFullScreenAd> ad, std::optional<DirectAdError> error)>;

  DirectNetwork(AdSimulation& sim, SdkQueue& queue, AdScreen& screen, SdkTrail& trail);

  // `done` runs once initialisation completes, or never when the simulation says so.
  void initialize(std::function<void(const DirectInitStatus&)> done);
  bool isInitialized() const { return initialized_; }

  std::shared_ptr<DirectBannerView> createBannerView(const std::string& adUnitId, DirectAdSize size, AdPosition position);
  void loadInterstitial(const std::string& adUnitId, const DirectAdRequest& request, LoadCallback done);
  void loadAppOpenAd(const std::string& adUnitId, const DirectAdRequest& request, LoadCallback done);
  void loadRewardedAd(const std::string& adUnitId, const DirectAdRequest& request, LoadCallback done);

  // --- for scripts and tests ---------------------------------------------------------------------
  int loadsAsked(AdFormat f) const { return loadsAsked_[index(f)]; }

 private:
  friend class DirectBannerView;
  friend class DirectFullScreenAd;
  void loadFullScreen(AdFormat f, const std::string& adUnitId, LoadCallback done);
  DirectResponseInfo newResponse(const std::string& adUnitId);

  void note(AdFormat f, const char* event, const std::string& adUnitId);

  AdSimulation& sim_;
  SdkQueue& queue_;
  AdScreen& screen_;
  SdkTrail& trail_;
  bool initialized_ = false;
  std::array<int, kAdFormatCount> loadsAsked_{};
  uint64_t nextResponse_ = 1;
};

}  // namespace sdk
