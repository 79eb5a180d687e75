// Opening an address: recorded always, handed to xdg-open as one argument when launching is
// on, so no shell ever reads it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/engine/App.h"
#include "platform/engine/CaptureLog.h"

namespace fs = std::filesystem;

namespace {

class PathGuard {
 public:
  explicit PathGuard(const std::string& path) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", path.c_str(), 1);
  }
  ~PathGuard() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

// The opener runs detached from us, so there is nothing to wait on but its file. It writes the
// file whole under another name and renames it, so a file that is there is complete; the wait
// is long enough that only an opener that never runs can end it.
std::string readWhenThere(const fs::path& file) {
  for (int i = 0; i < 6000 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

TEST(OpenUrlTest, TheAddressReachesTheOpenerVerbatimAsOneArgument) {
  const fs::path dir = fs::temp_directory_path() / ("busline-open-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path seen = dir / "seen";
  {
    std::ofstream opener(dir / "xdg-open");
    opener << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << seen.string() << ".part' && mv '" << seen.string()
           << ".part' '" << seen.string() << "'\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  PathGuard path(dir.string() + ":/usr/bin:/bin");

  eng::AppState app;
  app.launchUrls = true;
  const std::string url = "https://example.invalid/a?b=1&c=$(touch pwned); rm -rf x `id`";
  app.openUrl(url);
  EXPECT_EQ(readWhenThere(seen), "1|" + url);
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  ASSERT_EQ(app.openedUrls.size(), 1u);
  EXPECT_EQ(app.openedUrls[0], url);
  fs::remove_all(dir);
}

TEST(OpenUrlTest, HeadlessRunsOnlyRecordAndAMissingOpenerIsReported) {
  eng::CaptureLog log;
  eng::AppState app;
  app.openUrl("market://details?id=x");
  EXPECT_EQ(app.openedUrls, (std::vector<std::string>{"market://details?id=x"}));
  EXPECT_FALSE(log.sink->contains("Could not open"));

  PathGuard nowhere("/nonexistent-dir");
  app.launchUrls = true;
  app.openUrl("https://example.invalid/");
  EXPECT_TRUE(log.sink->contains("Could not open https://example.invalid/: xdg-open is not available"));
}
