// The game program without its window module: headless runs need none of the window's, the
// sound system's or the download library's code, and what needs a window says which file is
// missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ChildRun.h"
#include "TempDirs.h"

namespace {

namespace fs = std::filesystem;

// The program alone in a folder of its own (a hard link where the file system allows one).
class WithoutModule : public ::testing::Test {
 protected:
  // A hard link fails across file systems; the error code overload reports that without throwing,
  // and the copy takes over. The final check guards the premise of these tests: with the module
  // beside the program, they would prove nothing.
  void SetUp() override {
    binary_ = dir_ + "/busline";
    std::error_code ec;
    fs::create_hard_link(BUSLINE_BINARY, binary_, ec);
    if (ec) fs::copy_file(BUSLINE_BINARY, binary_);
    ASSERT_FALSE(fs::exists(dir_ + "/busline-window.so"));
  }

  // Changing into the folder first makes relative names in a script, such as shot.png, land where
  // the tests look for them.
  ChildResult run(const std::string& args) {
    return runCommand("cd " + dir_ + " && " + binary_ + " --data-dir " + dir_ + "/data " + args);
  }
  // The file name is fixed, so a second call overwrites the first script; run one before writing
  // the next.
  std::string script(const std::string& text) {
    const std::string path = dir_ + "/s.scn";
    std::ofstream(path) << text;
    return path;
  }

  // Must stay above dir_, which is initialised from it: members are initialised in the order they
  // are declared.
  test::TempDir temp_{"nomodule"};
  std::string dir_ = temp_.path(), binary_;
};

}  // namespace

TEST(HeadlessProgram, LoadsNoWindowSoundOrDownloadLibraryAtStart) {
  // With this variable set, the dynamic loader lists the libraries the program is linked to and
  // exits without running it. A library opened later at run time doesn't appear in that list.
  const ChildResult loaded = runCommand(std::string("LD_TRACE_LOADED_OBJECTS=1 ") + BUSLINE_BINARY);
  ASSERT_EQ(loaded.exitCode, 0) << loaded.output;
  // Proves that a list was printed at all; with empty output every check for an absent library
  // below would pass.
  ASSERT_NE(loaded.output.find("libc.so"), std::string::npos) << loaded.output;
  for (const char* library : {"libSDL2", "libGL", "libOpenGL", "libX11", "libxcb", "libwayland", "libpulse", "libasound",
                              "libcurl", "libssl", "libstb"})
    EXPECT_EQ(loaded.output.find(library), std::string::npos) << library << " in\n" << loaded.output;
}

TEST_F(WithoutModule, AHeadlessLevelPlaysToItsClear) {
  // A level that isn't cleared by the end of the wait leaves the panel inactive, which fails the
  // expectation and with it the exit code.
  const ChildResult r = run("--script " + script("pref-set Mode 1\npref-set FirstTime 1\nset MainManager.levelIndex 1\n"
                                                 "scene gameplay\nautopilot route 120\nwait 3.5\n"
                                                 "expect-active LevelManager.LevelClearPanel\n"));
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(WithoutModule, AScreenshotIsAScriptErrorNamingTheMissingModule) {
  const ChildResult r = run("--script " + script("scene sandbox\nframes 1\nscreenshot shot.png\n"));
  // Code 2 is a script error, as distinct from 1 for a failed expectation.
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("screenshot: the window module " + dir_ + "/busline-window.so cannot be loaded"),
            std::string::npos)
      << r.output;
  EXPECT_FALSE(fs::exists(dir_ + "/shot.png"));
}

TEST_F(WithoutModule, TheWindowedGameSaysSoAndPlaysTheHeadlessDemo) {
  // Without --script or another mode the program tries to open its window, so an empty argument
  // list is the windowed case.
  const ChildResult r = run("");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("No window: the window module " + dir_ + "/busline-window.so cannot be loaded"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("playing the headless demo instead"), std::string::npos) << r.output;
}

TEST_F(WithoutModule, AReplayInAWindowExitsWithTwoNamingTheMissingModule) {
  const std::string record = dir_ + "/run.rec";
  // Recording works headless, so only the replay needs the module. The assertion stops the test
  // here if no recording was made, since the replay below would then have nothing to play.
  ASSERT_EQ(run("--record " + record + " --script " + script("scene sandbox\nframes 3\n")).exitCode, 0);
  const ChildResult r = run("--replay " + record + " --window");
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("cannot open the replay's window: the window module"), std::string::npos) << r.output;
}
