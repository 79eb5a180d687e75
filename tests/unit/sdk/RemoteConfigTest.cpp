// Remote-config documents, fetches from files, and the record's failure line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "SdkTestContext.h"
#include "ads/FireBaseRemoteConfig.h"
#include "platform/engine/Object.h"
#include "platform/sdk/RemoteConfigDocument.h"

namespace {

// Covers remote config at three levels: reading a document into values and skipped keys, fetching
// and activating through the service, and the record that fetches by itself. The document cases
// are flattened to plain strings so that a whole result fits in one table row. The service tests
// write a file, point the service at it, start a fetch and run frames until the task completes;
// fetched values can be read after activate().
struct DocumentCase {
  const char* text;
  const char* error;     // empty: read
  const char* values;    // "k=v;k=v"
  const char* skipped;   // "k;k"
};

// The order is that of d.values, and the expected strings depend on it: adDelay stands before
// WinLose as in the document, though a byte-wise sort would put the capital W first.
std::string joined(const sdk::RemoteConfigDocument& d) {
  std::string s;
  for (const auto& [k, v] : d.values) s += (s.empty() ? "" : ";") + k + "=" + v;
  return s;
}

std::string joinedSkipped(const sdk::RemoteConfigDocument& d) {
  std::string s;
  for (const auto& k : d.skipped) s += (s.empty() ? "" : ";") + k;
  return s;
}

// Opening the stream truncates, so a second call with the same name replaces the content.
std::string tempFile(const std::string& name, const std::string& content) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

}  // namespace

class RemoteConfigDocumentRead : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(RemoteConfigDocumentRead, KeepsTextAndNumbersAsTextAndRefusesTheRest) {
  const DocumentCase& c = GetParam();
  const sdk::RemoteConfigDocument d = sdk::readRemoteConfigDocument(c.text);
  // Compares just the start of the error, so a case can give "not valid JSON" and ignore any
  // detail after it. An empty expectation cuts the error to nothing and would match whatever it
  // says, which is why the next check compares emptiness.
  EXPECT_EQ(d.error.substr(0, std::string(c.error).size()), c.error) << c.text;
  EXPECT_EQ(d.error.empty(), std::string(c.error).empty()) << c.text;
  EXPECT_EQ(joined(d), c.values) << c.text;
  EXPECT_EQ(joinedSkipped(d), c.skipped) << c.text;
}

// Numbers keep their spelling: 12.50 stays "12.50" and 1e3 stays "1e3". Booleans, null, objects
// and arrays are listed as skipped without spoiling the other keys, and of two equal keys the
// later value wins. An empty object is a valid document with no values, while empty text is an
// error.
INSTANTIATE_TEST_SUITE_P(
    Documents, RemoteConfigDocumentRead,
    ::testing::Values(DocumentCase{R"({"adDelay":"12.5","WinLose":"3"})", "", "adDelay=12.5;WinLose=3", ""},
                      DocumentCase{R"({"adDelay":12.50,"WinLose":3,"big":1e3})", "", "adDelay=12.50;WinLose=3;big=1e3", ""},
                      DocumentCase{R"({"a":true,"b":null,"c":{"x":"1"},"d":["1"],"e":"ok"})", "", "e=ok", "a;b;c;d"},
                      DocumentCase{R"({"a":"1","a":"2"})", "", "a=2", ""},
                      DocumentCase{R"({})", "", "", ""},
                      DocumentCase{R"(["adDelay"])", "not a JSON object", "", ""},
                      DocumentCase{R"("text")", "not a JSON object", "", ""},
                      DocumentCase{R"({"adDelay": )", "not valid JSON", "", ""},
                      DocumentCase{"", "not valid JSON", "", ""}));

TEST(RemoteConfigService, FetchesAFileOnlyActivatedValuesCountAndBadDocumentsChangeNothing) {
  SdkTestContext t;
  sdk::RemoteConfigService& remote = t.sdks().remoteConfig;
  remote.setAddress("file://" + tempFile("busline-remote-good.json", R"({"bannerAd":"3","WinLose":2})"));
  sdk::SdkTask fetched = remote.fetch(0);
  EXPECT_EQ(remote.info().lastFetchStatus, sdk::FetchStatus::Pending);
  // 0.3 s is 18 frames; the task is still pending until frames run.
  t.seconds(0.3);
  ASSERT_TRUE(fetched.isCompleted());
  EXPECT_FALSE(fetched.isFaulted());
  EXPECT_EQ(remote.info().lastFetchStatus, sdk::FetchStatus::Success);
  EXPECT_EQ(remote.valueAsText("bannerAd"), "") << "not active before activate";
  remote.activate();
  EXPECT_EQ(remote.valueAsText("bannerAd"), "3");
  EXPECT_EQ(remote.valueAsText("WinLose"), "2");

  // 70 * 1024 is 71680 characters, past the limit of 65536 bytes named in the log line below.
  const std::string big = "{\"k\":\"" + std::string(70 * 1024, 'x') + "\"}";
  for (const std::string& content : {std::string("[1,2]"), std::string("{oops"), big}) {
    remote.setAddress("file://" + tempFile("busline-remote-bad.json", content));
    sdk::SdkTask bad = remote.fetch(0);
    t.seconds(0.3);
    ASSERT_TRUE(bad.isFaulted()) << content.substr(0, 20);
    EXPECT_EQ(remote.info().lastFetchStatus, sdk::FetchStatus::Failure);
    // Activating after the failure is the point: values kept from a refused document would now
    // replace the 3.
    remote.activate();
    EXPECT_EQ(remote.valueAsText("bannerAd"), "3") << "a refused document changes nothing";
  }
  EXPECT_TRUE(t.log.sink->contains("Remote config fetch failed: the document is larger than 65536 bytes"));
  EXPECT_TRUE(t.log.sink->contains("Remote config fetch failed: not a JSON object"));
  EXPECT_TRUE(t.log.sink->contains("Remote config fetch failed: not valid JSON"));

  remote.setAddress("file:///nonexistent/busline/remote.json");
  sdk::SdkTask missing = remote.fetch(0);
  t.seconds(0.3);
  EXPECT_TRUE(missing.isFaulted());
  EXPECT_FALSE(missing.failure().empty());
}

TEST(RemoteConfigService, OnlyLocalAndWebAddressesAreFetched) {
  SdkTestContext t;
  sdk::RemoteConfigService& remote = t.sdks().remoteConfig;
  remote.setAddress("ftp://127.0.0.1/remote.json");
  sdk::SdkTask task = remote.fetch(0);
  // Simulated frames take almost no actual time, so each round also sleeps 2 ms. That gives the
  // fetch at least 1.2 s over 600 rounds, and the loop ends early once the task completes.
  for (int i = 0; i < 600 && !task.isCompleted(); ++i) {
    t.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(task.isCompleted());
  EXPECT_TRUE(task.isFaulted());
  EXPECT_NE(task.failure().find("ftp"), std::string::npos) << task.failure();
}

TEST(FireBaseRemoteConfig, AFailedFetchWritesTheTwoLineErrorAndKeepsTheFields) {
  SdkTestContext t;
  // Set before the record exists, because the record starts its fetch itself; this test makes no
  // call to fetch.
  t.sdks().remoteConfig.setForcedFailure(true);
  auto& record = eng::Object::create("FireBaseRemoteConfig").add<FireBaseRemoteConfig>();
  t.frames(1);
  // Changed while the failure is still to be handled, so a handler that reset the fields would be
  // noticed.
  record.adDelay = "9";
  t.seconds(0.5);
  EXPECT_TRUE(t.log.sink->contains("FetchComplete was unsuccessful\nLastFetchStatus: Failure"));
  EXPECT_EQ(record.adDelay, "9");
  EXPECT_EQ(FireBaseRemoteConfig::instance.get(), &record);
}
