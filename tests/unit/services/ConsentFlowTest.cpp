// The consent flow's request and the simulated service's answers that scripts cannot see.
#include "ServiceFixture.h"
#include "platform/sdk/ConsentService.h"
#include "services/AskConsentOnce.h"
#include "services/GDPR.h"

namespace {

// Drives the GDPR flow against the simulated consent service and inspects what passes between
// them: the request sent, the form shown, the answer stored in the preferences and the time scale
// afterwards. A test creates the flow, sets the service's region, calls CreateGdprMessage() and
// then plays the user through answer(). The last test goes through AskConsentOnce, which triggers
// the flow by itself.
class ConsentFlow : public ServiceFixture {
 protected:
  // The device id is set before the frame runs, so it is in place from the flow's first frame on.
  GDPR& flow(const std::string& testDevice = "0123456789ABCDEF0123456789ABCDEF") {
    auto& g = service<GDPR>("GDPR");
    g.testDeviceHashedId = testDevice;
    frame();
    return g;
  }
};

TEST_F(ConsentFlow, EachRefreshSendsTheRequestParameters) {
  GDPR& g = flow();
  EXPECT_EQ(GDPR::instance.get(), &g);
  g.CreateGdprMessage();
  const auto& sent = eng::ConsentService::get().lastRequest();
  ASSERT_TRUE(sent.has_value());
  EXPECT_FALSE(sent->tagForUnderAgeOfConsent);
  EXPECT_EQ(sent->debugSettings.geography, eng::DebugGeography::EEA);
  ASSERT_EQ(sent->debugSettings.testDeviceHashedIds.size(), 1u);
  EXPECT_EQ(sent->debugSettings.testDeviceHashedIds[0], "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_FALSE(logged("test-device id"));
}

TEST_F(ConsentFlow, AMalformedTestDeviceIdIsReported) {
  // Lower-case digits, too short, and 32 characters whose last one, G, is not a hex digit.
  for (const char* bad : {"0123456789abcdef0123456789abcdef", "0123", "0123456789ABCDEF0123456789ABCDEG"}) {
    flow(bad).CreateGdprMessage();
    EXPECT_TRUE(logged(std::string("the test-device id \"") + bad + "\" is not 32")) << bad;
  }
}

TEST_F(ConsentFlow, TheFormIsKeptAndTheAnswerStoredUnderTheServiceKey) {
  GDPR& g = flow();
  auto& service = eng::ConsentService::get();
  service.setRegion(eng::ConsentService::Region::Required);
  // Stopped on purpose: the scale of 1 checked after the answer can then come just from the flow's
  // dismissal handling.
  engine.setTimeScale(0);
  g.CreateGdprMessage();
  EXPECT_NE(g._consentForm, nullptr);
  EXPECT_TRUE(service.formShowing());
  service.answer(eng::ConsentService::Answer::Obtained);
  EXPECT_EQ(eng::prefs().getInt(eng::ConsentService::kAnswerKey, 0), 1);
  EXPECT_EQ(engine.time().scale, 1.0f);
  // A form shows once: showing it again without a new load is an error, not a second dialog.
  bool failed = false;
  // The callback gets an optional error; holding a value means the form could not be shown.
  g._consentForm->show([&](const eng::ConsentResult& e) { failed = e.has_value(); });
  EXPECT_TRUE(failed);
  EXPECT_EQ(service.formsShown(), 1);
}

TEST_F(ConsentFlow, ADestroyedFlowIgnoresALateDismissal) {
  GDPR& g = flow();
  auto& service = eng::ConsentService::get();
  service.setRegion(eng::ConsentService::Region::Required);
  engine.setTimeScale(0);
  g.CreateGdprMessage();
  eng::Object::destroy(g.object());
  frame();
  // The dialog outlives the scene object that asked; answering it stores the answer only.
  ASSERT_TRUE(service.formShowing());
  service.answer(eng::ConsentService::Answer::Obtained);
  EXPECT_EQ(eng::prefs().getInt(eng::ConsentService::kAnswerKey, 0), 1);
  // Still 0, where a living flow would have set it back to 1: the dismissal did not reach the
  // destroyed object.
  EXPECT_EQ(engine.time().scale, 0.0f);
}

}  // namespace

namespace {

TEST_F(ConsentFlow, TheFirstEntryOfARunAsksAndLaterEntriesDoNot) {
  // The once-per-run mark outlives a single test, so it is cleared first; otherwise an earlier
  // entry in this process could suppress the question.
  AskConsentOnce::forgetThisRun();
  eng::ConsentService::get().setRegion(eng::ConsentService::Region::Required);
  flow();
  service<AskConsentOnce>("AskConsent");
  frame();
  EXPECT_EQ(eng::ConsentService::get().formsShown(), 1);
  eng::ConsentService::get().answer(eng::ConsentService::Answer::Denied);
  eng::ConsentService::get().reset();  // would be asked again, were it asked
  service<AskConsentOnce>("AskConsentAgain");
  frame();
  // Since the service was reset, a new request would have raised the count to 2.
  EXPECT_EQ(eng::ConsentService::get().formsShown(), 1);
  EXPECT_FALSE(eng::ConsentService::get().formShowing());
}

}  // namespace
