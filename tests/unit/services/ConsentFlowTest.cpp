// The consent flow's request and the simulated service's answers that scripts cannot see.
#include <gtest/gtest.h>

#include "platform/engine/CaptureLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/sdk/ConsentService.h"
#include "services/GDPR.h"

namespace {

class ConsentFlow : public ::testing::Test {
 protected:
  ConsentFlow() { eng::setPrefs(nullptr); }
  GDPR& flow(const std::string& testDevice = "0123456789ABCDEF0123456789ABCDEF") {
    auto& g = eng::Object::create("GDPR").add<GDPR>();
    g.testDeviceHashedId = testDevice;
    engine.frame(1.0 / 60);
    return g;
  }
  eng::Engine engine;
  eng::CaptureLog log;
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
  EXPECT_FALSE(log.sink->contains("test-device id"));
}

TEST_F(ConsentFlow, AMalformedTestDeviceIdIsReported) {
  for (const char* bad : {"0123456789abcdef0123456789abcdef", "0123", "0123456789ABCDEF0123456789ABCDEG"}) {
    log.sink->clear();
    flow(bad).CreateGdprMessage();
    EXPECT_TRUE(log.sink->contains(std::string("the test-device id \"") + bad + "\" is not 32")) << bad;
  }
}

TEST_F(ConsentFlow, TheFormIsKeptAndTheAnswerStoredUnderTheServiceKey) {
  GDPR& g = flow();
  auto& service = eng::ConsentService::get();
  service.setRegion(eng::ConsentService::Region::Required);
  engine.setTimeScale(0);
  g.CreateGdprMessage();
  EXPECT_NE(g._consentForm, nullptr);
  EXPECT_TRUE(service.formShowing());
  service.answer(eng::ConsentService::Answer::Obtained);
  EXPECT_EQ(eng::prefs().getInt(eng::ConsentService::kAnswerKey, 0), 1);
  EXPECT_EQ(engine.time().scale, 1.0f);
  // A form shows once: showing it again without a new load is an error, not a second dialog.
  bool failed = false;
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
  engine.frame(1.0 / 60);
  // The dialog outlives the scene object that asked; answering it stores the answer only.
  ASSERT_TRUE(service.formShowing());
  service.answer(eng::ConsentService::Answer::Obtained);
  EXPECT_EQ(eng::prefs().getInt(eng::ConsentService::kAnswerKey, 0), 1);
  EXPECT_EQ(engine.time().scale, 0.0f);
}

}  // namespace
