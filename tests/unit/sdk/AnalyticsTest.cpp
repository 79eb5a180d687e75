// Analytics events: one JSON object per line, in order with types, kept in memory too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "SdkTestContext.h"

// Logs events through the analytics service and checks both places they end up: the file given to
// setFile, read back line by line as JSON, and the list that recent() returns. One test uses a
// writable path and looks at parameter order and types; the other uses a directory that does not
// exist.
TEST(Analytics, WritesOneTypedJsonObjectPerLine) {
  SdkTestContext t;
  const std::string path = (std::filesystem::temp_directory_path() / "busline-analytics-test.jsonl").string();
  // A file left by an earlier run must go first, or its lines could be read as this run's.
  std::filesystem::remove(path);
  sdk::Analytics& a = t.sdks().analytics;
  a.setFile(path);
  a.logEvent("ad_impression", {{"ad_platform", "mediation"}, {"value", 0.0125}, {"count", int64_t{3}}});
  a.logEvent("second", {});
  std::ifstream in(path);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  const auto first = nlohmann::json::parse(line);
  EXPECT_EQ(first["name"], "ad_impression");
  ASSERT_EQ(first["parameters"].size(), 3u);
  EXPECT_EQ(first["parameters"][0]["name"], "ad_platform");
  EXPECT_EQ(first["parameters"][0]["type"], "string");
  EXPECT_EQ(first["parameters"][1]["type"], "double");
  EXPECT_DOUBLE_EQ(first["parameters"][1]["value"].get<double>(), 0.0125);
  EXPECT_EQ(first["parameters"][2]["type"], "long");
  // 10 characters of date, the T, 12 of time with milliseconds, and the Z make 24.
  EXPECT_EQ(first["time"].get<std::string>().size(), 24u);  // 2026-12-25T02:45:05.123Z
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(nlohmann::json::parse(line)["name"], "second");
  ASSERT_EQ(a.recent().size(), 2u);
  EXPECT_EQ(sdk::parametersText(a.recent()[0].parameters), "ad_platform=mediation, value=0.0125, count=3");
  std::filesystem::remove(path);
}

TEST(Analytics, AFailedWriteIsReportedOnceAndEventsStayInMemory) {
  SdkTestContext t;
  sdk::Analytics& a = t.sdks().analytics;
  a.setFile("/nonexistent-busline-dir/analytics.jsonl");
  a.logEvent("one", {});
  a.logEvent("two", {});
  // Both events fail to write, yet the count is 1, not 2.
  EXPECT_EQ(t.log.sink->count("Analytics: cannot write"), 1);
  EXPECT_EQ(a.recent().size(), 2u);
}
