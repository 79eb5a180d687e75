/*
 * Simulates an ad network: AdSimulation decides each outcome at the moment of the call, and
 * SdkQueue delivers it later as callbacks, events and trail notes. A load yields either a
 * full-screen ad object or an error, while a banner view loads into itself and goes on screen once
 * it has an ad and is visible. Banner callbacks hold weak pointers, so a view can vanish while an
 * answer is pending; full-screen callbacks hold the ad itself, so it outlives its owner. Ads and
 * views keep a reference to the network, which must therefore outlive them.
 */
#include "platform/sdk/DirectNetwork.h"

#include <cstdio>

#include "platform/sdk/AdScreen.h"
#include "platform/sdk/SdkQueue.h"
#include "platform/sdk/SdkTrail.h"

namespace sdk {

namespace {

constexpr const char* kDomain = "direct.ads";
constexpr const char* kAdapter = "HouseAdsAdapter";

// The network's error codes: 0 internal, 1 invalid request, 2 network error, 3 no fill.
DirectAdError loadError(LoadFailure f) {
  switch (f) {
    case LoadFailure::NoFill: return {3, kDomain, "No ad to show."};
    case LoadFailure::NetworkError: return {2, kDomain, "Network error."};
    case LoadFailure::Timeout: return {2, kDomain, "Network timeout."};
    case LoadFailure::NoConnection: return {2, kDomain, "No network connection."};
    // No default case, so a compiler can warn when a new failure kind is not handled. These two
    // share the internal error below.
    case LoadFailure::Internal:
    case LoadFailure::None: break;
  }
  return {0, kDomain, "Internal error."};
}

// Every refused show has code 4; only the message tells the reasons apart.
DirectAdError showError(const char* message) { return {4, kDomain, message}; }

// Revenue in micros of a dollar.
DirectAdValue valueOf(const SdkAnswer& shown) { return {static_cast<int64_t>(shown.amount * 1e6 + 0.5), "USD"}; }

}  // namespace

// --- values ---------------------------------------------------------------------------------------

DirectAdSize DirectAdSize::mediumRectangle() { return {300, 250}; }

// The adaptive banner grows with the width, from 50 at a phone's width to 90 on wide screens.
DirectAdSize DirectAdSize::anchoredAdaptiveLandscape(int width) {
  // Whole-number arithmetic, then clamped: width 320 gives 48 and is raised to 50, 500 gives 75,
  // and 800 gives 120 and is cut to 90.
  int height = width * 15 / 100;
  if (height < 50) height = 50;
  if (height > 90) height = 90;
  return {width, height};
}

std::string DirectAdError::toString() const {
  return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message;
}

std::string DirectResponseInfo::toString() const {
  return "ResponseId: " + responseId + ", Adapter: " + adapter + ", AdUnit: " + adUnitId;
}

// --- network --------------------------------------------------------------------------------------

DirectNetwork::DirectNetwork(AdSimulation& sim, SdkQueue& queue, AdScreen& screen, SdkTrail& trail)
    : sim_(sim), queue_(queue), screen_(screen), trail_(trail) {}

void DirectNetwork::note(AdFormat f, const char* event, const std::string& adUnitId) {
  trail_.note(AdNetwork::Direct, f, event, adUnitId);
}

void DirectNetwork::initialize(std::function<void(const DirectInitStatus&)> done) {
  const SdkAnswer answer = sim_.decideInit(AdNetwork::Direct);
  // The callback is dropped and initialized_ stays false; a later call asks the simulation afresh.
  if (!answer.ok) return;  // this attempt never completes
  queue_.post(
      [this, done = std::move(done)] {
        // Set before the callback runs, so isInitialized() is already true inside it.
        initialized_ = true;
        note(AdFormat::Banner, "initialized", {});
        if (done) done(DirectInitStatus{true});
      },
      answer.seconds);
}

DirectResponseInfo DirectNetwork::newResponse(const std::string& adUnitId) {
  char id[32];
  // The first response is "sim-000001". Numbers past six digits simply grow longer, and the
  // largest 64-bit value still fits the buffer.
  std::snprintf(id, sizeof id, "sim-%06llu", static_cast<unsigned long long>(nextResponse_++));
  return {id, kAdapter, adUnitId};
}

std::shared_ptr<DirectBannerView> DirectNetwork::createBannerView(const std::string& adUnitId, DirectAdSize size, AdPosition position) {
  const DirectAdSize mrec = DirectAdSize::mediumRectangle();
  // Only an exact 300 by 250 counts as MRec; every other size is treated as a banner.
  const AdFormat f = size.width == mrec.width && size.height == mrec.height ? AdFormat::MRec : AdFormat::Banner;
  // The constructor is private, so std::make_shared could not call it. The view must be owned by a
  // shared pointer, because weak_from_this() relies on that.
  return std::shared_ptr<DirectBannerView>(new DirectBannerView(*this, f, adUnitId, size, position));
}

void DirectNetwork::loadInterstitial(const std::string& adUnitId, const DirectAdRequest&, LoadCallback done) {
  loadFullScreen(AdFormat::Interstitial, adUnitId, std::move(done));
}
void DirectNetwork::loadAppOpenAd(const std::string& adUnitId, const DirectAdRequest&, LoadCallback done) {
  loadFullScreen(AdFormat::AppOpen, adUnitId, std::move(done));
}
void DirectNetwork::loadRewardedAd(const std::string& adUnitId, const DirectAdRequest&, LoadCallback done) {
  loadFullScreen(AdFormat::Rewarded, adUnitId, std::move(done));
}

// The request is counted and its outcome fixed now; the answer's delay only sets when the caller
// hears of it.
void DirectNetwork::loadFullScreen(AdFormat f, const std::string& adUnitId, LoadCallback done) {
  ++loadsAsked_[index(f)];
  const SdkAnswer answer = sim_.decideLoad(AdNetwork::Direct, f, adUnitId);
  queue_.post(
      [this, f, adUnitId, answer, done = std::move(done)] {
        note(f, answer.ok ? "loaded" : "loadFailed", adUnitId);
        if (!done) return;
        if (!answer.ok) {
          // For a failed load, the answer's code carries the LoadFailure value.
          done(nullptr, loadError(static_cast<LoadFailure>(answer.code)));
          return;
        }
        // The callback gets exactly one of the two: an ad with no error, or a null ad with one.
        done(std::shared_ptr<DirectFullScreenAd>(new DirectFullScreenAd(*this, f, adUnitId, newResponse(adUnitId))), std::nullopt);
      },
      answer.seconds);
}

// --- banner views ---------------------------------------------------------------------------------

DirectBannerView::DirectBannerView(DirectNetwork& net, AdFormat format, std::string adUnitId, DirectAdSize size, AdPosition pos)
    : net_(net), format_(format), adUnitId_(std::move(adUnitId)), size_(size), position_(pos),
      screenId_(net.screen_.newBannerId()), houseAd_(net.screen_.nextHouseAd()) {}

void DirectBannerView::loadAd(const DirectAdRequest&) {
  if (destroyed_) return;
  ++net_.loadsAsked_[index(format_)];
  const SdkAnswer answer = net_.sim_.decideLoad(AdNetwork::Direct, format_, adUnitId_);
  // A weak pointer, so a pending load does not keep alive a view that its owner has let go.
  std::weak_ptr<DirectBannerView> self = weak_from_this();
  DirectNetwork& net = net_;
  net_.queue_.post(
      [self, answer, &net] {
        auto view = self.lock();
        if (!view || view->destroyed_) return;
        net.note(view->format_, answer.ok ? "loaded" : "loadFailed", view->adUnitId_);
        if (!answer.ok) {
          view->loadFailed.fire(loadError(static_cast<LoadFailure>(answer.code)));
          return;
        }
        // Read before loaded_ changes: only the first ad brings the view on screen from here. A
        // later load replaces the response and fires loaded, without another impression.
        // Visibility is tested after the event, so a handler that hides the view keeps it off the
        // screen.
        const bool first = !view->loaded_;
        view->loaded_ = true;
        view->response_ = net.newResponse(view->adUnitId_);
        view->loaded.fire();
        if (first && view->visible_) view->putOnScreen();
      },
      answer.seconds);
}

void DirectBannerView::show() {
  if (destroyed_) return;
  // Calling show() on a banner already up must not count a second impression. Hiding and showing
  // again does count one. Before the first ad arrives, only the wish to be visible is recorded.
  const bool wasOnScreen = visible_ && loaded_;
  visible_ = true;
  if (loaded_ && !wasOnScreen) putOnScreen();
}

void DirectBannerView::hide() {
  visible_ = false;
  net_.screen_.hideBanner(screenId_);
}

void DirectBannerView::setPosition(AdPosition position) {
  position_ = position;
  // Redraws without putOnScreen(), so moving a banner pays nothing. In other states the position
  // is kept for the next time it is drawn.
  if (visible_ && loaded_ && !destroyed_) refreshScreen();
}

void DirectBannerView::destroy() {
  // Takes the banner off the screen before the flag is set; from then on show() and loadAd() do
  // nothing and queued answers are ignored.
  hide();
  destroyed_ = true;
}

void DirectBannerView::refreshScreen() {
  std::weak_ptr<DirectBannerView> self = weak_from_this();
  auto tapped = [self] {
    auto view = self.lock();
    if (!view || view->destroyed_) return;
    // The event goes through the queue instead of firing inside the screen's own tap handling. The
    // view is checked again there, as it may be destroyed in between.
    view->net_.queue_.post([self] {
      auto later = self.lock();
      if (!later || later->destroyed_) return;
      later->net_.note(later->format_, "clicked", later->adUnitId_);
      later->clicked.fire();
    });
  };
  net_.screen_.showBanner({screenId_, AdNetwork::Direct, format_, adUnitId_, position_, size_.width, size_.height, houseAd_,
                           AdColor{0, 0, 0, 0}, tapped});
}

// Coming on screen with an ad is an impression, which pays.
void DirectBannerView::putOnScreen() {
  refreshScreen();
  const SdkAnswer shown = net_.sim_.decideShow(AdNetwork::Direct, format_, adUnitId_);
  std::weak_ptr<DirectBannerView> self = weak_from_this();
  // The amount is rounded to the nearest micro: 0.0123 dollars become 12300.
  net_.queue_.post([self, value = valueOf(shown)] {
    auto view = self.lock();
    if (!view || view->destroyed_) return;
    view->net_.note(view->format_, "paid", view->adUnitId_);
    view->paid.fire(value);
  });
}

// --- full-screen ads ------------------------------------------------------------------------------

DirectFullScreenAd::DirectFullScreenAd(DirectNetwork& net, AdFormat format, std::string adUnitId, DirectResponseInfo response)
    : net_(net), format_(format), adUnitId_(std::move(adUnitId)), response_(std::move(response)) {}

bool DirectFullScreenAd::canShow() const { return !shown_ && !destroyed_ && !net_.screen_.fullScreenShowing(); }

void DirectFullScreenAd::show(std::function<void(const DirectReward&)> earned) {
  // The ad stays alive while it is up, even if its owner lets go of it.
  std::shared_ptr<DirectFullScreenAd> self = shared_from_this();
  // The first reason that applies wins, so a destroyed ad that was also shown reports the
  // destruction. A null means the show goes ahead.
  const char* refusal = destroyed_ ? "The ad has been destroyed."
                        : shown_   ? "The ad has already been shown."
                        : net_.screen_.fullScreenShowing() ? "Another full-screen ad is showing."
                                                           : nullptr;
  if (refusal) {
    net_.queue_.post([self, error = showError(refusal)] {
      if (self->destroyed_) return;
      self->net_.note(self->format_, "failedToOpen", self->adUnitId_);
      self->fullScreenFailed.fire(error);
    });
    return;
  }
  // Set only after the refusals, so an ad turned away because another was showing can be tried
  // again later.
  shown_ = true;
  const SdkAnswer shown = net_.sim_.decideShow(AdNetwork::Direct, format_, adUnitId_);
  DirectNetwork& net = net_;
  auto closed = [self, shown, earned = std::move(earned), &net](bool watchedThrough) {
    // Three conditions must hold: a rewarded format, watched to the end, and a show the simulation
    // says pays.
    const bool pays = self->format_ == AdFormat::Rewarded && watchedThrough && shown.ok;
    net.queue_.post([self, pays, earned] {
      // The reward comes before the destroyed check, so a player who earned it gets it even if the
      // ad was destroyed meanwhile; only the closed event is then dropped.
      if (pays) self->net_.note(self->format_, "earned", self->adUnitId_);
      if (pays && earned) earned(DirectReward{"coins", 1.0});
      if (self->destroyed_) return;
      self->net_.note(self->format_, "closed", self->adUnitId_);
      self->fullScreenClosed.fire();
    });
  };
  auto tapped = [self, &net] {
    net.queue_.post([self] {
      if (self->destroyed_) return;
      self->net_.note(self->format_, "clicked", self->adUnitId_);
      self->clicked.fire();
    });
  };
  net_.screen_.openFullScreen(AdNetwork::Direct, format_, adUnitId_, shown.seconds, std::move(closed), tapped);
  // Opening the screen and reporting it are separate steps: the events fire from the queue, in the
  // same order as their notes, unless the ad is destroyed first.
  net_.queue_.post([self, value = valueOf(shown)] {
    if (self->destroyed_) return;
    for (const char* event : {"opened", "impression", "paid"}) self->net_.note(self->format_, event, self->adUnitId_);
    self->fullScreenOpened.fire();
    self->impression.fire();
    self->paid.fire(value);
  });
}

// Only silences the ad's later events and blocks further shows; an earned reward still arrives.
void DirectFullScreenAd::destroy() { destroyed_ = true; }

}  // namespace sdk
