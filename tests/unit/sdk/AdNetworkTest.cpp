// What the simulated ad networks report, and when.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SdkTestContext.h"
#include "platform/engine/Random.h"

namespace {
// Brings both networks up for the tests that load ads. The key must come before initialize(),
// since mediation without one never reports itself initialised. The half second gives both
// start-ups time to finish.
void startBoth(SdkTestContext& t) {
  t.sdks().mediation.setSdkKey("key");
  t.sdks().mediation.initialize();
  t.sdks().direct.initialize({});
  t.seconds(0.5);
}
}  // namespace

TEST(MediationNetwork, RevenuePaidCarriesNetworkUnitFormatAndRevenue) {
  SdkTestContext t;
  startBoth(t);
  sdk::MediationNetwork& m = t.sdks().mediation;
  // Set before the load, so that the ad loaded below carries this revenue.
  t.sdks().simulation.format(sdk::AdNetwork::Mediation, sdk::AdFormat::Interstitial).revenue = 0.0125;
  std::vector<sdk::MediationAdInfo> paid;
  m.events(sdk::AdFormat::Interstitial).revenuePaid.subscribe([&](const std::string&, const sdk::MediationAdInfo& i) { paid.push_back(i); });
  m.loadInterstitial("unit-7");
  // Loading takes simulated time; 0.6 s is enough for the answer to arrive.
  t.seconds(0.6);
  ASSERT_TRUE(m.isInterstitialReady("unit-7"));
  m.showInterstitial("unit-7");
  EXPECT_FALSE(m.isInterstitialReady("unit-7")) << "a shown ad is used up";
  EXPECT_TRUE(paid.empty()) << "events wait for the main loop";
  // One frame is enough to deliver the event queued by the show.
  t.frames(1);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].networkName, "House Ads");
  EXPECT_EQ(paid[0].adUnitId, "unit-7");
  EXPECT_EQ(paid[0].format, "INTER");
  EXPECT_DOUBLE_EQ(paid[0].revenue, 0.0125);
}

TEST(MediationNetwork, LoadFailuresNameTheirErrorCode) {
  SdkTestContext t;
  startBoth(t);
  sdk::MediationNetwork& m = t.sdks().mediation;
  std::vector<std::string> codes;
  m.events(sdk::AdFormat::Rewarded).loadFailed.subscribe(
      [&](const std::string&, const sdk::MediationError& e) { codes.push_back(sdk::mediationErrorCodeName(e.code)); });
  // The rate stays at 0 for the rest of the test, so the two later codes also show which cause
  // wins when several apply.
  t.sdks().simulation.setFillRate(sdk::AdNetwork::Mediation, sdk::AdFormat::Rewarded, 0);
  m.loadRewardedAd("r");
  t.seconds(0.6);
  // A forced failure takes precedence over the fill rate: the code is NetworkTimeout although the
  // rate would give NoFill.
  t.sdks().simulation.format(sdk::AdNetwork::Mediation, sdk::AdFormat::Rewarded).failure = sdk::LoadFailure::Timeout;
  m.loadRewardedAd("r");
  t.seconds(0.6);
  t.engine.device.reachability = eng::Reachability::NotReachable;
  // With the forced failure cleared, the missing connection is reported ahead of the zero fill
  // rate.
  t.sdks().simulation.format(sdk::AdNetwork::Mediation, sdk::AdFormat::Rewarded).failure = sdk::LoadFailure::None;
  m.loadRewardedAd("r");
  t.seconds(0.6);
  EXPECT_EQ(codes, (std::vector<std::string>{"NoFill", "NetworkTimeout", "NoNetwork"}));
}

TEST(MediationNetwork, NoKeyNoInitialisation) {
  SdkTestContext t;
  int reports = 0;
  t.sdks().mediation.initialized.subscribe([&](const sdk::MediationConfiguration&) { ++reports; });
  t.sdks().mediation.initialize();
  t.seconds(1);
  // A refused initialisation raises no event, not even one that reports failure; the log line is
  // the only sign.
  EXPECT_EQ(reports, 0);
  EXPECT_TRUE(t.log.sink->contains("no SDK key"));
}

TEST(DirectNetwork, LoadYieldsTheAdOrAnErrorOnALaterFrame) {
  SdkTestContext t;
  startBoth(t);
  sdk::DirectNetwork& d = t.sdks().direct;
  std::shared_ptr<sdk::DirectFullScreenAd> ad;
  std::optional<sdk::DirectAdError> error;
  bool answered = false;
  // Stores both halves of the answer on every call, so a second load overwrites the first. That is
  // why ad is null again after the load that fails.
  auto keep = [&](std::shared_ptr<sdk::DirectFullScreenAd> a, std::optional<sdk::DirectAdError> e) {
    answered = true;
    ad = std::move(a);
    error = std::move(e);
  };
  d.loadInterstitial("i", {}, keep);
  // The callback must not run inside the load call itself.
  EXPECT_FALSE(answered);
  t.seconds(0.6);
  ASSERT_TRUE(ad);
  EXPECT_FALSE(error);
  EXPECT_NE(ad->responseInfo().toString().find("AdUnit: i"), std::string::npos);

  t.sdks().simulation.setFillRate(sdk::AdNetwork::Direct, sdk::AdFormat::Interstitial, 0);
  d.loadInterstitial("i", {}, keep);
  t.seconds(0.6);
  EXPECT_FALSE(ad);
  ASSERT_TRUE(error);
  // Code 3 is this network's answer for no fill, caused here by the fill rate of 0.
  EXPECT_EQ(error->code, 3);
  EXPECT_NE(error->toString().find("No ad to show."), std::string::npos);
}

TEST(DirectNetwork, PaidValueIsMicrosAndARewardedAdPaysWhenWatchedThrough) {
  SdkTestContext t;
  startBoth(t);
  // 0.015 dollars times 1,000,000 gives the 15000 micros expected in the paid event.
  t.sdks().simulation.format(sdk::AdNetwork::Direct, sdk::AdFormat::Rewarded).revenue = 0.015;
  std::shared_ptr<sdk::DirectFullScreenAd> ad;
  t.sdks().direct.loadRewardedAd("r", {}, [&](auto a, auto) { ad = std::move(a); });
  t.seconds(0.6);
  ASSERT_TRUE(ad);
  std::vector<std::string> seen;
  // The handlers are attached before show(), because the opening and the payment are reported soon
  // after it.
  ad->fullScreenOpened.subscribe([&] { seen.push_back("opened"); });
  ad->paid.subscribe([&](const sdk::DirectAdValue& v) { seen.push_back("paid " + std::to_string(v.value) + " " + v.currencyCode); });
  ad->fullScreenClosed.subscribe([&] { seen.push_back("closed"); });
  ad->show([&](const sdk::DirectReward& r) { seen.push_back("earned " + r.type); });
  // The video lasts 15 s: at 14.9 s it is still on screen, and 0.2 s later it has closed. The
  // reward comes before the close, so a close handler can already rely on it.
  t.seconds(14.9);
  EXPECT_TRUE(t.sdks().screen.showing(sdk::AdFormat::Rewarded));
  t.seconds(0.2);
  EXPECT_FALSE(t.sdks().screen.showing(sdk::AdFormat::Rewarded));
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "paid 15000 USD", "earned coins", "closed"}));
}

TEST(DirectNetwork, ViewsShowOnlyWithAnAdAndOnlyUntilHidden) {
  SdkTestContext t;
  startBoth(t);
  auto view = t.sdks().direct.createBannerView("b", sdk::DirectAdSize::anchoredAdaptiveLandscape(468), sdk::AdPosition::TopRight);
  // The load is still under way when hide() is called. Hiding does not cancel it: the ad arrives
  // and is kept, but stays off the screen until show().
  view->loadAd({});
  view->hide();
  t.seconds(0.6);
  EXPECT_TRUE(view->hasAd());
  EXPECT_FALSE(t.sdks().screen.showing(sdk::AdFormat::Banner)) << "hidden before its ad arrived";
  view->show();
  ASSERT_TRUE(t.sdks().screen.showing(sdk::AdFormat::Banner));
  EXPECT_EQ(t.sdks().screen.banners()[0].position, sdk::AdPosition::TopRight);
  // Moves the banner already on screen, without another load.
  view->setPosition(sdk::AdPosition::BottomLeft);
  EXPECT_EQ(t.sdks().screen.banners()[0].position, sdk::AdPosition::BottomLeft);
  view.reset();  // the owner lets go: nothing is left behind that fires
  // These frames give anything still queued for the destroyed view a chance to run.
  t.frames(2);
  EXPECT_EQ(sdk::DirectAdSize::mediumRectangle().width, 300);
}

TEST(AdSimulation, SameSeedSameFills) {
  // Builds a new context for each call, so the seed is the only thing that differs between two
  // sequences.
  auto fills = [](uint32_t seed) {
    SdkTestContext t;
    eng::Random::seedAll(seed);
    t.sdks().simulation.setFillRate(sdk::AdNetwork::Direct, sdk::AdFormat::Interstitial, 0.5);
    std::string sequence;
    // With 24 draws at one half, a sequence of all 0s or all 1s has a chance of about one in eight
    // million, so the checks for both digits below are meaningful.
    for (int i = 0; i < 24; ++i)
      sequence += t.sdks().simulation.decideLoad(sdk::AdNetwork::Direct, sdk::AdFormat::Interstitial, "i").ok ? '1' : '0';
    return sequence;
  };
  const std::string a = fills(11);
  EXPECT_EQ(a, fills(11));
  EXPECT_NE(a, fills(12));
  EXPECT_NE(a.find('0'), std::string::npos);
  EXPECT_NE(a.find('1'), std::string::npos);
}

TEST(SdkAnswers, AReplaySourceAnswersAndObserversSeeEveryAnswer) {
  SdkTestContext t;
  sdk::SdkAnswers& answers = t.sdks().answers;
  std::vector<std::string> seen;
  // The observer stays attached across the change of source, so it records answers of both kinds.
  answers.addObserver([&](const sdk::SdkQuestion& q, const sdk::SdkAnswer& a) { seen.push_back(q.subject + (a.ok ? " ok" : " no")); });
  EXPECT_TRUE(t.sdks().simulation.decideLoad(sdk::AdNetwork::Direct, sdk::AdFormat::Banner, "b").ok);
  // From here the source decides instead of the simulation: the same question that was filled
  // above now gets no ad.
  answers.setReplaySource([](const sdk::SdkQuestion&) {
    sdk::SdkAnswer a;
    a.ok = false;
    a.code = static_cast<int>(sdk::LoadFailure::NoFill);
    return a;
  });
  EXPECT_FALSE(t.sdks().simulation.decideLoad(sdk::AdNetwork::Direct, sdk::AdFormat::Banner, "b").ok);
  // The second entry shows that replayed answers reach observers just as simulated ones do.
  EXPECT_EQ(seen, (std::vector<std::string>{"b ok", "b no"}));
}
