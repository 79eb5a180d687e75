// The store seen from the command line: a store the game may only read, one holding the
// write-ahead log of a run that was killed, and a disk that fills up during a run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "TempDirs.h"
#include "platform/engine/SqlitePreferenceStore.h"

namespace {

using Result = ChildResult;

// `prefix` goes before the binary (a wrapper such as prlimit or setpriv).
Result run(const std::string& args, const std::string& prefix = "") {
  return runCommand(prefix + BUSLINE_BINARY + " " + args);
}

// A first run that saves `coins`; true when it went well.
bool saveCoins(const std::string& dir, const std::string& data, int coins) {
  std::ofstream(dir + "/save.scn") << "pref-set Coins " << coins << "\n";
  const Result r = run("--data-dir " + data + " --script " + dir + "/save.scn");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return r.exitCode == 0;
}

size_t occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The game runs as nobody when the test runs as root, since root writes through permissions.
std::string asNobodyIfRoot() { return geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : ""; }

// Everyone may read the test folder (with its scripts) and the data folder with its files; nobody
// may write the data folder or its files; readOnly false gives their owner write access back.
void setDataReadOnly(const std::string& dir, const std::string& data, bool readOnly) {
  namespace fs = std::filesystem;
  const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const auto enterable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  fs::permissions(dir, fs::perms::owner_all | readable | enterable);
  fs::permissions(data, readable | enterable | (readOnly ? fs::perms::none : fs::perms::owner_write));
  for (const auto& e : fs::directory_iterator(data))
    fs::permissions(e.path(), readable | (readOnly ? fs::perms::none : fs::perms::owner_write));
}

// Runs `script` on a data folder the game may read but not write; writable again after.
Result runOnReadOnlyData(const std::string& dir, const std::string& data, const std::string& script) {
  setDataReadOnly(dir, data, true);
  Result r = run("--data-dir " + data + " --script " + script, asNobodyIfRoot());
  setDataReadOnly(dir, data, false);
  return r;
}

}  // namespace

TEST(StoreOnTheCommandLine, AReadOnlyStoreIsLoadedAndTheRunSaysOnceThatNothingIsSaved) {
  namespace fs = std::filesystem;
  const test::TempDir temp("store-cli");
  const std::string dir = temp.path();
  const std::string data = dir + "/data";
  ASSERT_TRUE(saveCoins(dir, data, 77));
  std::ofstream(dir + "/play.scn") << "expect-pref Coins 77\npref-set Coins 5\nexpect-pref Coins 5\n";
  const Result played = runOnReadOnlyData(dir, data, dir + "/play.scn");
  const std::string& output = played.output;
  EXPECT_EQ(played.exitCode, 0) << output;
  EXPECT_EQ(occurrences(output, "Preference store read-only"), 1u) << output;
  EXPECT_NE(output.find("will not be saved"), std::string::npos) << output;
  EXPECT_EQ(output.find("unusable"), std::string::npos) << output;

  std::ofstream(dir + "/check.scn") << "expect-pref Coins 77\n";
  EXPECT_EQ(run("--data-dir " + data + " --script " + dir + "/check.scn").exitCode, 0) << "the file kept 77";
  for (const auto& e : fs::directory_iterator(data))
    EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
}

// A file size limit (here 96 KiB) stands for a disk that fills up during the run: the game is not
// killed (SIGXFSZ), says so once, reads its writes for the rest of the run, and the next start
// has what was saved before the disk was full, and the coins: a small change that still fits is
// saved on its own while the large notes wait in memory.
TEST(StoreOnTheCommandLine, ADiskThatFillsUpIsSaidOnceAndTheNextStartHasWhatWasSaved) {
  namespace fs = std::filesystem;
  const test::TempDir temp("store-cli");
  const std::string dir = temp.path();
  const std::string data = dir + "/data";
  ASSERT_TRUE(saveCoins(dir, data, 77));
  auto note = [](int i) { return std::string(30000, static_cast<char>('a' + i)); };
  {
    std::ofstream burst(dir + "/burst.scn");
    burst << "expect-pref Coins 77\npref-set Coins 78\n";
    for (int i = 1; i <= 8; ++i) burst << "pref-set-str Note" << i << " \"" << note(i) << "\"\n";
    burst << "pref-set Coins 79\nexpect-pref Coins 79\n";
    for (int i = 1; i <= 8; ++i) burst << "expect-pref Note" << i << " \"" << note(i) << "\"\n";
  }
  const Result full = run("--data-dir " + data + " --script " + dir + "/burst.scn", "prlimit --fsize=98304 ");
  EXPECT_EQ(full.exitCode, 0) << full.output.substr(0, 4000);
  EXPECT_EQ(occurrences(full.output, "cannot save"), 1u) << full.output.substr(0, 4000);
  EXPECT_NE(full.output.find("kept in memory"), std::string::npos) << full.output.substr(0, 4000);

  {
    std::ofstream check(dir + "/check.scn");
    check << "expect-pref Coins 79\nexpect-pref Note1 \"" << note(1) << "\"\nexpect-pref-absent Note8\n";
  }
  const Result next = run("--data-dir " + data + " --script " + dir + "/check.scn");
  EXPECT_EQ(next.exitCode, 0) << next.output.substr(0, 4000);
  EXPECT_EQ(next.output.find("damaged"), std::string::npos) << next.output.substr(0, 4000);
}

// A writer killed before it closed the store left its last progress in the write-ahead log; a
// later run that may only read the folder still shows that progress, and changes no file.
TEST(StoreOnTheCommandLine, AReadOnlyStoreWithTheLogOfAKilledRunShowsItsLastProgress) {
  namespace fs = std::filesystem;
  const test::TempDir temp("store-cli");
  const std::string dir = temp.path();
  const std::string data = dir + "/data";
  const std::string path = data + "/prefs.sqlite";
  ASSERT_TRUE(saveCoins(dir, data, 10));
  if (pid_t pid = fork(); pid == 0) {
    auto store = eng::SqlitePreferenceStore::open(path);
    if (store) store->setInt("Coins", 77);
    _exit(store ? 0 : 3);  // killed: the log is not folded into the file
  } else {
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ASSERT_GT(fs::file_size(path + "-wal"), 0u);
  fs::remove(path + "-shm");
  const std::string wal = [&] {
    std::ifstream in(path + "-wal", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  std::ofstream(dir + "/play.scn") << "expect-pref Coins 77\n";
  const Result r = runOnReadOnlyData(dir, data, dir + "/play.scn");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(occurrences(r.output, "Preference store read-only"), 1u) << r.output;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(data)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"busline.log", "prefs.sqlite", "prefs.sqlite-wal"}));
  std::ifstream in(path + "-wal", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), wal) << "the log is left as it was";
}
