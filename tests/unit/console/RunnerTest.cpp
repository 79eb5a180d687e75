// Commands that other layers provide, script files, and the random source behind `seed`.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "ConsoleTestScene.h"
#include "platform/console/ScriptCommands.h"
#include "platform/console/ScriptRegistry.h"
#include "platform/engine/Random.h"

using namespace eng;

namespace {

const char* const kLayerCommands[] = {"tap",       "touch-begin", "touch-move",   "touch-end",   "touch-count",
                                      "key",       "expect-text", "expect-fill",  "drive",       "drive-release",
                                      "autopilot", "remote",      "remote-clear", "remote-fail", "ads",
                                      "expect-ad", "screenshot"};

// A name may or may not be registered in the build under test. Registered ones are skipped after
// the table lookup, so the test holds either way; the others must be refused with a message naming
// the layer from the table, whatever arguments follow.
TEST_F(ConsoleTest, LayerCommandsNameTheirLayerUntilRegistered) {
  for (const char* name : kLayerCommands) {
    ASSERT_NE(pendingScriptCommandLayer(name), nullptr) << name;
    if (findScriptCommand(name)) continue;  // this build has the layer
    ScriptResult r = run(std::string(name) + " 1 2");
    EXPECT_EQ(r.exitCode, 2) << name;
    EXPECT_EQ(r.message, "test.scn:1: '" + std::string(name) +
                             "' is not available in this build yet (it arrives with " +
                             pendingScriptCommandLayer(name) + ")");
  }
  EXPECT_NE(std::string(pendingScriptCommandLayer("tap")).find("interface"), std::string::npos);
  EXPECT_NE(std::string(pendingScriptCommandLayer("drive")).find("driving"), std::string::npos);
  // A built-in command has no pending layer, and the lookup reports that with a null pointer.
  EXPECT_EQ(pendingScriptCommandLayer("frames"), nullptr);
}

TEST_F(ConsoleTest, ARegisteredCommandTakesOverItsName) {
  std::string shot;
  registerScriptCommand("screenshot", "screenshot FILE", [&](ScriptContext& s) {
    // Exactly one argument is accepted. The check comes before arg(0), so a bare "screenshot" gets
    // the count message with the usage text given at registration.
    s.expectArgs(1, 1);
    shot = s.arg(0);
  });
  EXPECT_EQ(run("screenshot \"out.png\"").exitCode, 0);
  EXPECT_EQ(shot, "out.png");
  ScriptResult r = run("screenshot");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.message, "test.scn:1: wrong number of arguments (0); usage: screenshot FILE");
}

TEST_F(ConsoleTest, CommandsReportThroughFailAndError) {
  // fail() has to end the command by itself: there is no return after it, yet "test-report fail"
  // must give exit code 1 and not reach error(), which gives 2. With no argument, arg(0) raises
  // the script error, and its message counts from 1.
  registerScriptCommand("test-report", "test-report fail|error", [](ScriptContext& s) {
    if (s.arg(0) == "fail") s.fail("calm", "storm");
    s.error("told to");
  });
  EXPECT_EQ(run("test-report fail").message, "test.scn:1: expected calm got storm");
  EXPECT_EQ(run("test-report fail").exitCode, 1);
  EXPECT_EQ(run("test-report error").message, "test.scn:1: told to");
  EXPECT_EQ(run("test-report error").exitCode, 2);
  EXPECT_EQ(run("test-report").message, "test.scn:1: missing argument 1 (usage: test-report fail|error)");
}

class ScriptFileTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    // The process id in the name keeps test processes running at the same time from sharing a
    // directory, which matters because TearDown removes it with its contents.
    dir = std::filesystem::temp_directory_path() / ("busline-console-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    ConsoleTest::TearDown();
  }
  std::string write(const std::string& name, const std::string& text) {
    std::string path = (dir / name).string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller passes the path to the runner.
    std::ofstream(path) << text;
    return path;
  }
  std::filesystem::path dir;
};

TEST_F(ScriptFileTest, ExitCodeFollowsTheScript) {
  EXPECT_EQ(runScriptFile(write("pass.scn", "scene console-test\r\nexpect Gadget.count 3\r\n")), 0)
      << "Windows line ends are blanks";
  // runScriptFile returns just the exit code and writes the message to stderr. Capturing starts
  // right before each run, and GetCapturedStderr both returns the text and ends the capture, so
  // every run needs its own pair.
  testing::internal::CaptureStderr();
  const std::string failing = write("fail.scn", "scene console-test\nexpect Gadget.count 4\n");
  EXPECT_EQ(runScriptFile(failing), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), failing + ":2: expected Gadget.count = 4 got 3\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(runScriptFile(write("error.scn", "frames two\n")), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(":1: argument 1 must be a whole number"), std::string::npos);
}

// No line has been read when opening fails, so these messages carry line number 0. A directory is
// reported separately from a missing file.
TEST_F(ScriptFileTest, UnreadableFilesAreScriptErrors) {
  const std::string missing = (dir / "missing.scn").string();
  testing::internal::CaptureStderr();
  EXPECT_EQ(runScriptFile(missing), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            missing + ":0: cannot read the script: No such file or directory\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(runScriptFile(dir.string()), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), dir.string() + ":0: cannot read the script: it is a directory\n");
}

// The upper bound is exclusive, so range(10, 30) has the 20 values 10 to 29, and range(1, 2) can
// give nothing but 1. The seeds are fixed, so whether 200 draws reach all 20 values does not vary
// from run to run.
TEST(RandomTest, SeededSourcesRepeatAndStayInRange) {
  Random a(42), b(42), c(43);
  std::vector<int> da, db, dc;
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    da.push_back(a.range(10, 30));
    db.push_back(b.range(10, 30));
    dc.push_back(c.range(10, 30));
    seen.insert(da.back());
    ASSERT_GE(da.back(), 10);
    ASSERT_LT(da.back(), 30);
  }
  EXPECT_EQ(da, db);
  EXPECT_NE(da, dc);
  EXPECT_EQ(seen.size(), 20u) << "every value of the range comes up";
  EXPECT_EQ(a.range(1, 2), 1);
  EXPECT_EQ(a.range(5, 5), 5) << "an empty range gives its lower bound";
  for (int i = 0; i < 1000; ++i) {
    float v = a.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
  }
}

// Each unseeded source takes the next place in a sequence that seedAll restarts. "again" is the
// first source after a restart and so matches "first"; "skip" exists to use up that place, so that
// "secondAgain" lines up with "second". The order of construction is therefore part of the test.
TEST(RandomTest, UnseededSourcesFollowTheEngineWideSequence) {
  Random::seedAll(99);
  Random first, second;
  Random::seedAll(99);
  Random again;
  EXPECT_EQ(first.range(0, 1 << 30), again.range(0, 1 << 30));
  Random::seedAll(99);
  Random skip;
  Random secondAgain;
  EXPECT_EQ(second.range(0, 1 << 30), secondAgain.range(0, 1 << 30));
  // The sequence is shared by the whole process, so the fixed seed is put back for tests that do
  // not go through ConsoleTest::SetUp.
  Random::seedAll(Random::kFixedSeed);
}

}  // namespace
