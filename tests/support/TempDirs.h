// Temporary files of the unit test programs. Each program process runs in a private directory
// of its own, made before its first test and removed with everything in it after its last:
// TMPDIR and gtest's TEST_TMPDIR point there, so std::filesystem::temp_directory_path(),
// ::testing::TempDir(), `mktemp` in a child and the game's own temporaries all land in it, and
// two runs of the suite side by side never meet on a name. With BUSLINE_KEEP_SCREENSHOTS set
// the directory stays, for a look at the window tests' pictures, and its path is printed.
#pragma once

#include <filesystem>
#include <string>

namespace test {

// The program's private directory.
const std::filesystem::path& privateTemp();

// A fresh directory inside the private one, removed with its contents when this goes.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "dir");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace test
