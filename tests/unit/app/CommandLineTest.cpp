// The command line of the game binary: help, version, bad options, an unusable data directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ChildRun.h"
#include "TempDirs.h"

namespace {

using Result = ChildResult;

// Starts the real game binary as a child process and returns its exit code and output. The
// arguments are joined into one command line without quoting, so a path passed here must not
// contain blanks.
Result run(const std::string& args) { return runCommand(std::string(BUSLINE_BINARY) + " " + args); }

}  // namespace

TEST(CommandLine, HelpAndVersion) {
  Result help = run("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
  EXPECT_NE(help.output.find("--data-dir DIR"), std::string::npos);
  Result version = run("--version");
  EXPECT_EQ(version.exitCode, 0);
  // The whole output is compared, so one extra line printed by --version fails the test; the help
  // text is only searched for parts.
  EXPECT_EQ(version.output, std::string("busline ") + BUSLINE_VERSION + "\n");
}

TEST(CommandLine, BadOptionsExitWithTwoAndSayWhy) {
  Result unknown = run("--frobnicate");
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.output.find("unknown option '--frobnicate'"), std::string::npos);
  Result missing = run("--script");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.output.find("--script needs a value"), std::string::npos);
}

// The data directory is placed below a regular file, where no directory can be created, not even
// by root, whom permissions wouldn't stop. Exit code 0 also means the script's expect-pref passed,
// so preferences still work in memory.
TEST(CommandLine, UnusableDataDirectoryIsReportedAndTheRunGoesOn) {
  const test::TempDir temp("cli");
  const std::string dir = temp.path();
  std::string blocker = dir + "/not-a-dir";
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // child starts.
  std::ofstream(blocker) << "x";
  std::string script = dir + "/s.scn";
  std::ofstream(script) << "pref-set Coins 5\nexpect-pref Coins 5\n";
  Result r = run("--data-dir " + blocker + "/sub --script " + script);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Data directory unusable"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("progress will not be saved"), std::string::npos);
}

// The two runs are separate processes, so the second can find 250 only through the files of the
// first.
TEST(CommandLine, SavesGoToTheDataDirectoryAndSurviveTheRun) {
  const test::TempDir temp("cli");
  const std::string dir = temp.path();
  std::string script = dir + "/write.scn";
  std::ofstream(script) << "pref-set Coins 250\n";
  ASSERT_EQ(run("--data-dir " + dir + "/data --script " + script).exitCode, 0);
  EXPECT_TRUE(std::filesystem::exists(dir + "/data/prefs.sqlite"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/data/busline.log"));
  std::string check = dir + "/check.scn";
  std::ofstream(check) << "expect-pref Coins 250\n";
  EXPECT_EQ(run("--data-dir " + dir + "/data --script " + check).exitCode, 0);
}
