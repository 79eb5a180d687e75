// The settings document: dotted paths, typed reads, clear errors with file and key.
#include <gtest/gtest.h>

#include "platform/engine/CaptureLog.h"
#include "platform/engine/Settings.h"

// Reads settings from text, from a file and from the shared document, and checks what callers get
// when something is wrong. A document that cannot be used makes ok() false and leaves the reason
// in error(), while a bad key in a good document is logged and the read returns its fallback. The
// log capture is created before the reads so that it catches those lines.
TEST(Settings, ReadsByDottedPathAndNamesTheFileAndKeyOfAMissingSetting) {
  eng::CaptureLog log;
  const eng::Settings s = eng::Settings::fromText(R"({"ads":{"direct":{"banner":"b-1"},"isTestAds":true,"n":2.5}})", "test.json");
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(s.text("ads.direct.banner"), "b-1");
  EXPECT_TRUE(s.flag("ads.isTestAds", false));
  EXPECT_DOUBLE_EQ(s.number("ads.n", 0), 2.5);
  // Just the direct children: "banner", one level further down, is not listed.
  EXPECT_EQ(s.keys("ads"), (std::vector<std::string>{"direct", "isTestAds", "n"}));
  EXPECT_EQ(s.text("ads.direct.mrec", "fallback"), "fallback");
  EXPECT_TRUE(log.sink->contains("test.json: setting \"ads.direct.mrec\" is missing"));
  // A value of the wrong type is not converted: 2.5 does not become "2.5". It gets its own
  // message, distinct from that of a missing key.
  EXPECT_EQ(s.text("ads.n"), "");
  EXPECT_TRUE(log.sink->contains("test.json: setting \"ads.n\" is not text"));
}

TEST(Settings, ABadDocumentIsReportedAndReadsGiveFallbacks) {
  eng::CaptureLog log;
  const eng::Settings broken = eng::Settings::fromText("{\"a\": ", "broken.json");
  EXPECT_FALSE(broken.ok());
  EXPECT_NE(broken.error().find("broken.json: not valid JSON"), std::string::npos);
  EXPECT_EQ(broken.text("a", "x"), "x");
  EXPECT_FALSE(eng::Settings::fromFile("/nonexistent/settings.json").ok());
  // Valid JSON, but the top level has to be an object.
  EXPECT_FALSE(eng::Settings::fromText("[1]", "list.json").ok());
}

// Every identifier the ads read is in the shipped document.
TEST(Settings, TheShippedDocumentHoldsEveryAdIdentifier) {
  eng::CaptureLog log;
  const eng::Settings& s = eng::Settings::shared();
  ASSERT_TRUE(s.ok()) << s.error();
  for (const char* key : {"ads.mediation.sdkKey", "ads.mediation.platformName", "ads.mediation.interstitial", "ads.mediation.rewarded",
                          "ads.mediation.appOpen", "ads.mediation.banner", "ads.mediation.mrec", "ads.direct.appId", "ads.direct.banner",
                          "ads.direct.mrec", "ads.direct.interstitial", "ads.direct.appOpen", "ads.direct.rewarded",
                          "ads.directTest.banner", "ads.directTest.interstitial", "ads.directTest.appOpen", "ads.directTest.rewarded",
                          "remoteConfig.address", "addresses.privacyPolicy", "addresses.store", "addresses.publisherStore"})
    EXPECT_FALSE(s.text(key).empty()) << key;
  // A missing key is logged by text(), so an empty log confirms that each read above found its
  // setting.
  EXPECT_TRUE(log.sink->lines().empty());
}

// Found by the fuzzer: a number past the double range threw past the reader, and a deep
// nesting overflowed the stack when the document was copied.
TEST(Settings, NumbersPastTheDoubleRangeAndDeepNestingAreReportedNotThrown) {
  // 1e400 is well-formed JSON, but a double ends near 1.8e308.
  const eng::Settings huge = eng::Settings::fromText(R"({"ads": {"n": 1e400}})", "huge.json");
  EXPECT_FALSE(huge.ok());
  EXPECT_NE(huge.error().find("huge.json: not valid JSON"), std::string::npos) << huge.error();
  EXPECT_NE(huge.error().find("number overflow"), std::string::npos) << huge.error();
  // The brackets balance, so the text is valid JSON and depth is the sole reason to refuse it.
  const std::string deep = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  const eng::Settings nested = eng::Settings::fromText(deep, "deep.json");
  EXPECT_FALSE(nested.ok());
  EXPECT_NE(nested.error().find("deep.json: nested deeper than 64"), std::string::npos) << nested.error();
  EXPECT_EQ(nested.number("a", 3), 3) << "reads give their fallbacks";
}
