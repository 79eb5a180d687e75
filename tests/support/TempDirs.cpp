#include "TempDirs.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace test {

namespace {

namespace fs = std::filesystem;

fs::path g_private;

std::optional<std::string> envValue(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::optional<std::string>(v) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& value) {
  if (value) ::setenv(name, value->c_str(), 1);
  else ::unsetenv(name);
}

fs::path makeDirectory(const std::string& pattern) {
  std::string made = pattern;
  if (!::mkdtemp(made.data())) throw std::runtime_error("cannot make a temporary directory from " + pattern);
  return made;
}

// Only the run of the tests owns the directory: it is made and removed around them, never at
// static destruction, which a forked child calling exit() would also run.
class PrivateTemp : public ::testing::Environment {
 public:
  void SetUp() override {
    tmpdir_ = envValue("TMPDIR");
    testTmpdir_ = envValue("TEST_TMPDIR");
    const std::string base = tmpdir_ && !tmpdir_->empty() ? *tmpdir_ : "/tmp";
    g_private = makeDirectory(base + "/busline-test-XXXXXX");
    // Open to all, as /tmp is: some tests give up root for an ordinary user.
    ::chmod(g_private.c_str(), 01777);
    ::setenv("TMPDIR", g_private.c_str(), 1);
    ::setenv("TEST_TMPDIR", g_private.c_str(), 1);
  }
  void TearDown() override {
    restore("TMPDIR", tmpdir_);
    restore("TEST_TMPDIR", testTmpdir_);
    // A developer who asked to look at the window tests' pictures finds them where this says.
    if (std::getenv("BUSLINE_KEEP_SCREENSHOTS")) {
      std::fprintf(stderr, "test: the temporary files, screenshots too, are kept in %s\n", g_private.c_str());
      return;
    }
    std::error_code ec;
    // Tests may leave read-only folders behind; the owner may always make them writable again.
    for (auto it = fs::recursive_directory_iterator(g_private, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(g_private, ec);
    if (ec) std::fprintf(stderr, "test: cannot remove %s: %s\n", g_private.c_str(), ec.message().c_str());
    g_private.clear();
  }

 private:
  std::optional<std::string> tmpdir_, testTmpdir_;
};

[[maybe_unused]] ::testing::Environment* const kPrivateTemp = ::testing::AddGlobalTestEnvironment(new PrivateTemp);

}  // namespace

const fs::path& privateTemp() {
  if (g_private.empty()) throw std::logic_error("the private temporary directory exists only while the tests run");
  return g_private;
}

TempDir::TempDir(const std::string& prefix) : path_(makeDirectory((privateTemp() / (prefix + "-XXXXXX")).string())) {}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace test
