// Crash reports from real crashes: a child game is crashed on purpose (the crash tests' switch
// enables the `crash` command) and the report it leaves is read; the next start names it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempDirs.h"

namespace fs = std::filesystem;

// Starts the game binary as a child process with a short script, lets it crash, and reads what it
// left in its data directory: report files under crashes/, the log and sometimes a play record.
// run() launches and waits, expectKilledBy() checks how the child died, and reports() and read()
// fetch the evidence. The crash happens in the child, so the test process survives it. Runs within
// one test share the data directory, which lets a later start find an earlier crash; each test has
// its own.
extern char** environ;

namespace {

struct Child {
  bool finished = false;  // false: still running after the time limit (it was killed)
  // The raw value from waitpid, to be decoded with WIFEXITED, WIFSIGNALED and their companions.
  int status = 0;
};

class CrashReport : public ::testing::Test {
 protected:

  // Runs the game on a script in the data directory; kills it if it is not over in 60 s.
  Child run(const std::string& script, bool crashSwitch = true, const std::vector<std::string>& extra = {}) {
    const fs::path file = data / "run.scn";
    std::ofstream(file) << script;
    // In sanitized builds AddressSanitizer's own fatal-signal handlers step aside: these tests
    // are about what the game does with the signal (its handler, or none at all).
    std::string asan = "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      // Options already set are kept and these are appended, so that on a conflict the later ones
      // win. An inherited "ASAN_OPTIONS=detect_leaks=0" becomes
      // "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:..." as a single entry.
      if (entry.rfind("ASAN_OPTIONS=", 0) == 0) asan = entry + ":" + asan.substr(asan.find('=') + 1);
      else env.push_back(entry);
    }
    env.push_back(asan);
    if (crashSwitch) env.emplace_back("BUSLINE_CRASH_TESTS=1");
    // Holds pointers into the strings of env, so it is built after the last push to env: growing
    // that vector could move the strings and leave the pointers dangling. The null pointer marks
    // the end for posix_spawn.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string out = (data / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Appending keeps the error output of earlier runs when a test starts the game more than once.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string bin = BUSLINE_BINARY, scriptArg = file.string(), dataArg = data.string();
    std::vector<char*> argv = {bin.data(), const_cast<char*>("--script"), scriptArg.data(),
                               const_cast<char*>("--data-dir"), dataArg.data()};
    // posix_spawn wants pointers to writable characters, which the const parameter cannot give;
    // the copy must outlive the call.
    std::vector<std::string> more = extra;
    for (auto& a : more) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    Child c;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      // WNOHANG returns at once while the child still runs, so the loop can watch the deadline and
      // poll every 20 ms.
      if (waitpid(pid, &c.status, WNOHANG) == pid) {
        c.finished = true;
        return c;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    // Collects the killed child so it does not stay behind as a zombie; finished remains false.
    waitpid(pid, &c.status, 0);
    return c;
  }

  std::vector<fs::path> reports() const {
    std::vector<fs::path> found;
    std::error_code ec;
    // No directory, or a plain file by that name, counts as no reports rather than an error.
    if (!fs::is_directory(data / "crashes", ec)) return found;
    for (const auto& e : fs::directory_iterator(data / "crashes"))
      if (e.path().filename().string().rfind("crash-", 0) == 0) found.push_back(e.path());
    return found;
  }

  static std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Returns void because the ASSERT macros need it. A failed ASSERT leaves this helper alone, and
  // the calling test goes on.
  static void expectKilledBy(const Child& c, int sig) {
    ASSERT_TRUE(c.finished) << "the crashed game did not end: the handler hangs or loops";
    // Checked first, since WTERMSIG means something just for a child that a signal ended.
    ASSERT_TRUE(WIFSIGNALED(c.status)) << "exit status " << c.status;
    EXPECT_EQ(WTERMSIG(c.status), sig);
  }

  test::TempDir temp{"crash"};
  // Takes its path from temp, which must therefore be declared first.
  fs::path data = temp.path();
};

// Level 7 of the gameplay scene, with crash reporting switched on.
const std::string kSwitchedOn = "set MainManager.levelIndex 7\nscene 3\nframes 1\ncrash-reporter wait\n";

TEST_F(CrashReport, ASegmentationFaultLeavesAReportAndTheNextStartNamesIt) {
  expectKilledBy(run(kSwitchedOn + "crash segv\n"), SIGSEGV);
  const auto found = reports();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(std::regex_match(found[0].filename().string(), std::regex(R"(crash-\d{8}-\d{6}\.txt)")))
      << found[0];
  const std::string report = read(found[0]);
  EXPECT_NE(report.find("What: signal: SIGSEGV"), std::string::npos) << report;
  EXPECT_NE(report.find(std::string("Version: ") + BUSLINE_VERSION + "\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Scene: gameplay\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Level: 7\n"), std::string::npos) << report;
  const size_t trace = report.find("Backtrace:\n");
  const size_t lines = report.find("Last log lines:\n");
  // Both headings must be found before the subtraction below; with npos the cut would be
  // meaningless.
  ASSERT_NE(trace, std::string::npos);
  ASSERT_NE(lines, std::string::npos);
  // Cut out so that a function name appearing among the log lines cannot pass for a stack frame.
  const std::string backtrace = report.substr(trace, lines - trace);
  EXPECT_NE(backtrace.find("writeToNowhere"), std::string::npos) << backtrace;
  EXPECT_NE(backtrace.find("crashOnPurpose"), std::string::npos) << backtrace;
  EXPECT_NE(backtrace.find("ScriptSession"), std::string::npos) << backtrace;
  // Searching from the heading onward proves that the text stands in the log section and not
  // earlier in the report.
  EXPECT_NE(report.find("Current Levelgawefawg : 7", lines), std::string::npos) << report;
  EXPECT_NE(report.find("[crash reporter] Crash reporting initialised", lines), std::string::npos);

  // The next start logs one line naming the report; the one after does not repeat it.
  const std::string line = "its crash report is " + found[0].string();
  run("frames 1\n");
  EXPECT_NE(read(data / "busline.log").find(line), std::string::npos);
  // It also wrote the readable names beside the linker's.
  EXPECT_NE(read(found[0]).find("_ZN3eng12crashhandler14writeToNowhereEv+0x"), std::string::npos);
  EXPECT_NE(read(found[0]).find("  eng::crashhandler::writeToNowhere()\n"), std::string::npos) << read(found[0]);
  run("frames 1\n");
  const std::string log = read(data / "busline.log");
  // The first and last occurrence coincide when the line is there once; a repeat would put them
  // apart.
  EXPECT_EQ(log.find(line), log.rfind(line)) << "named twice";
}

TEST_F(CrashReport, ARunningRecordIsNamedAndHoldsThePlayUpToTheCrash) {
  const fs::path record = data / "play.rec";
  expectKilledBy(run(kSwitchedOn + "frames 30\ncrash segv\n", true, {"--record", record.string()}), SIGSEGV);
  const auto found = reports();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(read(found[0]).find("Record: " + record.string() + "\n"), std::string::npos) << read(found[0]);
  // Every frame before the crash is in the file; only its end is missing.
  EXPECT_GT(fs::file_size(record), 40u);
  // The exit status of the pipeline is that of grep, so system() gives 0 when the replay prints
  // "truncated". The redirection lets grep see the error output as well.
  const std::string replay = std::string(BUSLINE_BINARY) + " --replay " + record.string() + " 2>&1 | grep -q truncated";
  EXPECT_EQ(std::system(replay.c_str()), 0);
}

TEST_F(CrashReport, WithoutARecordTheReportSaysSo) {
  expectKilledBy(run(kSwitchedOn + "crash abort\n"), SIGABRT);
  const auto found = reports();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(read(found[0]).find("Record: none\n"), std::string::npos);
}

TEST_F(CrashReport, AnUncaughtExceptionIsReportedWithItsTextAndEndsWithAbort) {
  // An exception nobody catches ends in std::terminate, hence SIGABRT and not a signal of its own.
  expectKilledBy(run(kSwitchedOn + "crash exception\n"), SIGABRT);
  const auto found = reports();
  ASSERT_EQ(found.size(), 1u);
  const std::string report = read(found[0]);
  EXPECT_NE(report.find("What: uncaught exception: std::runtime_error: thrown on purpose by the crash test"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("crashWithUncaughtException"), std::string::npos) << report;
}

// The word given to the crash command, the signal that must end the child, and the name the report
// must print for it.
struct SignalCase {
  const char* kind;
  int signal;
  const char* name;
};

class CrashReportSignals : public CrashReport, public ::testing::WithParamInterface<SignalCase> {};

// The handler must let the original signal finish the process: an ordinary exit after writing the
// report would fail in expectKilledBy().
TEST_P(CrashReportSignals, EachFatalSignalIsReportedAndKeptAsTheCauseOfDeath) {
  expectKilledBy(run(kSwitchedOn + "crash " + GetParam().kind + "\n"), GetParam().signal);
  const auto found = reports();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(read(found[0]).find(std::string("What: signal: ") + GetParam().name), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashReportSignals,
                         ::testing::Values(SignalCase{"abort", SIGABRT, "SIGABRT"}, SignalCase{"fpe", SIGFPE, "SIGFPE"},
                                           SignalCase{"ill", SIGILL, "SIGILL"}, SignalCase{"bus", SIGBUS, "SIGBUS"}));

TEST_F(CrashReport, AFaultInsideTheHandlerEndsTheProcessInsteadOfLooping) {
  expectKilledBy(run(kSwitchedOn + "crash in-handler\n"), SIGSEGV);
  // The report got as far as the fault.
  const auto found = reports();
  ASSERT_EQ(found.size(), 1u);
  const std::string report = read(found[0]);
  EXPECT_NE(report.find("Backtrace:"), std::string::npos);
  // The missing section shows that the second fault struck after the backtrace heading and before
  // the log lines, and that what was already written survived.
  EXPECT_EQ(report.find("Last log lines:"), std::string::npos);
}

TEST_F(CrashReport, AReportDirectoryThatCannotBeWrittenLosesTheReportNotTheExit) {
  // A plain file takes the directory's name, so the directory cannot be created. The game must
  // still die of SIGSEGV, and the log must say why there is no report.
  std::ofstream(data / "crashes") << "a file where the directory should be";
  expectKilledBy(run(kSwitchedOn + "crash segv\n"), SIGSEGV);
  EXPECT_TRUE(fs::is_regular_file(data / "crashes"));
  EXPECT_NE(read(data / "busline.log").find("Crash reports cannot be written to " + (data / "crashes").string()),
            std::string::npos);
}

TEST_F(CrashReport, WithReportingOffACrashLeavesNoReport) {
  // The dependency result has to be set before kSwitchedOn, whose last line waits for the crash
  // reporter.
  expectKilledBy(run("crash-reporter deps UnavailableMissing\n" + kSwitchedOn + "crash segv\n"), SIGSEGV);
  EXPECT_TRUE(reports().empty());
  EXPECT_NE(read(data / "busline.log").find("Could not resolve all crash reporting dependencies: UnavailableMissing"),
            std::string::npos);
}

TEST_F(CrashReport, WithoutTheTestSwitchTheCrashCommandRefuses) {
  const Child c = run(kSwitchedOn + "crash segv\n", false);
  ASSERT_TRUE(c.finished);
  ASSERT_TRUE(WIFEXITED(c.status));
  // An ordinary exit with status 2, not death by signal: the script's crash command was turned
  // down.
  EXPECT_EQ(WEXITSTATUS(c.status), 2);
  EXPECT_TRUE(reports().empty());
}

}  // namespace
