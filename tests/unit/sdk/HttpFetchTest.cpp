// Local documents: read directly when the address is plain, through libcurl when it is not.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempDirs.h"
#include "platform/sdk/HttpFetch.h"

namespace {

namespace fs = std::filesystem;

class HttpFetchLocal : public ::testing::Test {
 protected:
  std::string file(const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  // The flag is a stop signal that stays false, so these fetches run to their own end. The default
  // limit of 64 bytes is small enough for a test to cross with a tiny file.
  sdk::HttpFetchResult fetch(const std::string& address, size_t maxBytes = 64) {
    const std::atomic<bool> never{false};
    return sdk::httpFetch(address, 5, maxBytes, never);
  }
  test::TempDir temp_{"fetch"};
  // Initialised from temp_, so it must stay declared after it.
  std::string dir_ = temp_.path();
};

}  // namespace

TEST_F(HttpFetchLocal, ReadsPlainAndEscapedAddressesAlike) {
  const std::string plain = file("doc.json", R"({"a":1})");
  const std::string spaced = file("my doc.json", R"({"b":2})");
  const struct {
    std::string address, body;
  } cases[] = {
      {"file://" + plain, R"({"a":1})"},
      {"file://localhost" + plain, R"({"a":1})"},
      {"file://" + dir_ + "/my%20doc.json", R"({"b":2})"},  // escaped: through libcurl
  };
  for (const auto& c : cases) {
    const sdk::HttpFetchResult r = fetch(c.address);
    EXPECT_TRUE(r.ok) << c.address << ": " << r.reason;
    EXPECT_EQ(r.body, c.body) << c.address;
  }
}

TEST_F(HttpFetchLocal, RefusesWhatIsMissingTooLargeOrNotAFile) {
  // One byte over the default limit; exact.json, at 64 bytes, sits right on it and must still be
  // read.
  const std::string big = file("big.json", std::string(65, 'x'));
  const std::string exact = file("exact.json", std::string(64, 'y'));
  const std::string fifo = dir_ + "/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string address, reason;
  } refused[] = {
      {"file://" + dir_ + "/absent.json", "cannot read " + dir_ + "/absent.json: No such file or directory"},
      {"file://" + big, "the document is larger than 64 bytes"},
      {"file://" + dir_, "cannot read " + dir_ + ": not a regular file"},
      {"file://" + fifo, "cannot read " + fifo + ": not a regular file"},  // no writer: a read would wait
  };
  for (const auto& c : refused) {
    const sdk::HttpFetchResult r = fetch(c.address);
    EXPECT_FALSE(r.ok) << c.address;
    EXPECT_EQ(r.reason, c.reason) << c.address;
  }
  const sdk::HttpFetchResult fits = fetch("file://" + exact);
  EXPECT_TRUE(fits.ok) << fits.reason;
  EXPECT_EQ(fits.body.size(), 64u);
}
