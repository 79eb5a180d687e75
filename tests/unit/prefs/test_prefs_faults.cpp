// Store faults while the game runs: an I/O error or a full disk on the write-ahead log (through
// a fault-injecting SQLite file system), failing checkpoints, and a disk that fills up during a
// burst of writes (a child process with a file size limit). Each time the fault is reported once,
// the run goes on with its writes in memory, and the next start has every write acknowledged
// before the fault.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FaultVfs.h"
#include "PrefsTestUtil.h"
#include "platform/engine/SqlitePreferenceStore.h"

using eng::SqlitePreferenceStore;
using prefs_test::FaultVfs;
using prefs_test::FileSizeLimit;
using prefs_test::LogCapture;
using prefs_test::mustOpen;
using prefs_test::readFile;
using prefs_test::TempDir;
namespace fs = std::filesystem;

namespace {

bool anythingMovedAside(const TempDir& dir) {
  for (auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().find(".damaged-") != std::string::npos) return true;
  return false;
}

// Runs `body` in a child process that then ends at once, closing nothing (a crash or a kill);
// true when the child's own checks held.
template <typename Body>
bool inAChildThatDies(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    body();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

constexpr int kBeforeFault = 40;
constexpr int kDuringFault = 40;

std::string key(int i) { return "k" + std::to_string(i); }

// Everything the run wrote, fault or not.
void expectEveryWrite(SqlitePreferenceStore& s) {
  for (int i = 0; i < kBeforeFault + kDuringFault; ++i) {
    const bool deleted = i < kDuringFault && i % 10 == 0;
    EXPECT_EQ(s.hasKey(key(i)), !deleted) << key(i);
    if (!deleted) {
      EXPECT_EQ(s.getInt(key(i), -1), i) << key(i);
    }
  }
  EXPECT_EQ(s.getString("Last"), "v" + std::to_string(kBeforeFault + kDuringFault - 1));
}

// Writes k0..k39 with every write saved, arms the fault, writes k40..k79 and deletes a few
// earlier keys; checks that the fault was said once and that the run reads every change.
void burstIntoAFault(SqlitePreferenceStore& s, FaultVfs& vfs, FaultVfs::Fault fault, LogCapture& log) {
  for (int i = 0; i < kBeforeFault; ++i) {
    s.setInt(key(i), i);
    ASSERT_EQ(s.unsavedCount(), 0u) << "write " << i << " is acknowledged";
  }
  vfs.arm(FaultVfs::File::Log, fault);
  for (int i = kBeforeFault; i < kBeforeFault + kDuringFault; ++i) {
    s.setInt(key(i), i);
    if (i % 10 == 0) s.deleteKey(key(i - kBeforeFault));
    s.setString("Last", "v" + std::to_string(i));
  }
  EXPECT_GT(vfs.hits(), 0);
  EXPECT_GT(s.unsavedCount(), 0u);
  EXPECT_EQ(log->count("cannot save"), 1) << log.all();
  EXPECT_EQ(log.errors(), 1) << log.all();
  EXPECT_TRUE(log->contains(s.path())) << log.all();
  EXPECT_TRUE(log->contains("kept in memory")) << log.all();
  expectEveryWrite(s);
}

// Every write acknowledged before the fault, as it was then.
void expectAcknowledgedWrites(SqlitePreferenceStore& s) {
  for (int i = 0; i < kBeforeFault; ++i) EXPECT_EQ(s.getInt(key(i), -1), i) << key(i);
}

// The next start: no error, nothing moved aside.
std::unique_ptr<SqlitePreferenceStore> reopenCleanly(const TempDir& dir, const std::string& path) {
  LogCapture log;
  auto s = mustOpen(path);
  EXPECT_EQ(log.errors(), 0) << log.all();
  EXPECT_FALSE(anythingMovedAside(dir));
  return s;
}

struct LogFault {
  const char* name;
  FaultVfs::Fault fault;
};
void PrintTo(const LogFault& f, std::ostream* os) { *os << f.name; }
const LogFault kLogFaults[] = {
    {"IoError", FaultVfs::Fault::WriteError},
    {"DiskFullMidWrite", FaultVfs::Fault::ShortWrite},
};

// Each test starts with a store in the middle of a fault on its log.
class FaultOnTheLog : public ::testing::TestWithParam<LogFault> {
 protected:
  void startTheFault() {
    store = mustOpen(path);
    burstIntoAFault(*store, vfs, GetParam().fault, log);
  }
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  FaultVfs vfs;
  LogCapture log;
  std::unique_ptr<SqlitePreferenceStore> store;
};

TEST_P(FaultOnTheLog, ThatClearsUpIsSaidOnceAndThenEverythingIsSaved) {
  startTheFault();
  vfs.disarm();
  store->setInt("After", 1);
  EXPECT_EQ(store->unsavedCount(), 0u);
  EXPECT_EQ(log->count("saved now"), 1) << log.all();
  store->setInt("After", 2);
  EXPECT_EQ(log->count("saved now"), 1) << log.all();
  EXPECT_EQ(log.errors(), 1) << log.all();
  store.reset();
  auto again = reopenCleanly(dir, path);
  expectEveryWrite(*again);
  EXPECT_EQ(again->getInt("After"), 2);
}

TEST_P(FaultOnTheLog, ThatLastsPastClosingKeepsEveryAcknowledgedWrite) {
  startTheFault();
  store.reset();
  EXPECT_EQ(log->count("closing with changes that could not be saved"), 1) << log.all();
  vfs.disarm();
  expectAcknowledgedWrites(*reopenCleanly(dir, path));
}

TEST_P(FaultOnTheLog, WhenTheGameIsKilledDuringItKeepsEveryAcknowledgedWrite) {
  EXPECT_TRUE(inAChildThatDies([&] {
    startTheFault();
    store.release();  // the kill: no close, no checkpoint
  }));
  vfs.disarm();
  expectAcknowledgedWrites(*reopenCleanly(dir, path));
}

INSTANTIATE_TEST_SUITE_P(Kinds, FaultOnTheLog, ::testing::ValuesIn(kLogFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Closing folds the log into the database file; when that fails the log stays and the next
// start replays it.
TEST(StoreFaults, AFailingCheckpointAtCloseLosesNothing) {
  const struct {
    const char* name;
    FaultVfs::File file;
    FaultVfs::Fault fault;
  } cases[] = {
      {"database write", FaultVfs::File::Database, FaultVfs::Fault::WriteError},
      {"database sync", FaultVfs::File::Database, FaultVfs::Fault::SyncError},
      {"log sync", FaultVfs::File::Log, FaultVfs::Fault::SyncError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("prefs.db");
    {
      FaultVfs vfs;
      auto s = mustOpen(path);
      for (int i = 0; i < kBeforeFault; ++i) s->setInt(key(i), i);
      vfs.arm(c.file, c.fault);
      s.reset();
      EXPECT_GT(vfs.hits(), 0);
    }
    EXPECT_GT(fs::file_size(path + "-wal"), 0u) << "the log is kept";
    expectAcknowledgedWrites(*reopenCleanly(dir, path));
  }
}

// A file that cannot be read at open (the log's replay fails) is reported as unusable, never as
// damaged: nothing is moved aside and it opens as before once the fault is gone.
TEST(StoreFaults, AReadErrorAtOpenMovesNothingAside) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  EXPECT_TRUE(inAChildThatDies([&] {
    auto s = mustOpen(path);
    s->setInt("Coins", 77);
    s.release();
  }));
  const std::string db = readFile(path), wal = readFile(path + "-wal");
  ASSERT_FALSE(wal.empty());
  {
    FaultVfs vfs;
    vfs.arm(FaultVfs::File::Log, FaultVfs::Fault::ReadError);
    std::string error;
    EXPECT_FALSE(SqlitePreferenceStore::open(path, &error));
    EXPECT_NE(error.find("I/O error"), std::string::npos) << error;
    EXPECT_GT(vfs.hits(), 0);
  }
  EXPECT_EQ(readFile(path), db);
  EXPECT_EQ(readFile(path + "-wal"), wal);
  EXPECT_FALSE(anythingMovedAside(dir));
  EXPECT_EQ(reopenCleanly(dir, path)->getInt("Coins"), 77);
}

// A log that reaches the size limit is folded into the database file: updates of keys the file
// already has need no room there, so they go on being saved without a fault.
TEST(StoreFaults, ALogThatCannotGrowIsFoldedIntoTheFileAndWritesGoOn) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  auto s = mustOpen(path);
  s->setInt("Coins", 0);
  s->setString("Progress", std::string(3000, 'p'));
  LogCapture log;
  {
    std::error_code ec;
    const uintmax_t wal = fs::file_size(path + "-wal", ec);
    FileSizeLimit limit(std::max<uintmax_t>(fs::file_size(path), ec ? 0 : wal) + 16 * 1024);
    for (int i = 1; i <= 300; ++i) {
      s->setInt("Coins", i);
      s->setString("Progress", std::string(3000, static_cast<char>('a' + i % 26)));
    }
    EXPECT_EQ(s->unsavedCount(), 0u);
  }
  EXPECT_EQ(log.errors(), 0) << log.all();
  s.reset();
  auto again = reopenCleanly(dir, path);
  EXPECT_EQ(again->getInt("Coins"), 300);
  EXPECT_EQ(again->getString("Progress"), std::string(3000, static_cast<char>('a' + 300 % 26)));
}

// A change the file cannot take (far larger than the room left) stays in memory alone: the small
// changes after it are still saved, and survive a kill while the big one is pending.
TEST(StoreFaults, AChangeTheFileCannotTakeDoesNotHoldBackTheOthers) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  const std::string big(2 * 1024 * 1024, 'q');
  EXPECT_TRUE(inAChildThatDies([&] {
    auto s = mustOpen(path);
    s->setInt("Coins", 1);
    LogCapture log;
    std::error_code ec;
    const uintmax_t wal = fs::file_size(path + "-wal", ec);
    FileSizeLimit limit(std::max<uintmax_t>(fs::file_size(path), ec ? 0 : wal) + 64 * 1024);
    s->setString("big", big);
    for (int i = 2; i <= 20; ++i) s->setInt("Coins", i);
    s->setString("Name", "kept");
    EXPECT_EQ(s->unsavedCount(), 1u) << "only the big one waits";
    EXPECT_EQ(log->count("cannot save \"big\""), 1) << log.all();
    EXPECT_EQ(log.errors(), 1) << log.all();
    EXPECT_EQ(s->getString("big"), big);
    s.release();
  }));
  auto again = reopenCleanly(dir, path);
  EXPECT_EQ(again->getInt("Coins"), 20);
  EXPECT_EQ(again->getString("Name"), "kept");
  EXPECT_FALSE(again->hasKey("big"));
}

// ---- the disk filling up during a burst --------------------------------------------------

// One record per write of the child's burst.
struct Ack {
  int32_t index;
  uint8_t saved;   // nothing was left unsaved once the write returned
  uint8_t readOk;  // the run read back what it wrote
  uint8_t padding[2];
};
// The child's last record: how often it said a fault started, and how often it said so at all.
constexpr int32_t kSummary = -1;

std::string burstValue(int i) { return std::string(1500, static_cast<char>('a' + i % 26)) + std::to_string(i); }

// The child: a store with a little progress, then a file size limit a little above what the
// files hold, then a burst of new keys (each one makes the file grow) until well past the limit.
[[noreturn]] void diskFillingChild(const std::string& path, int fd, bool dieWithoutClosing) {
  auto send = [&](Ack a) {
    if (::write(fd, &a, sizeof a) != static_cast<ssize_t>(sizeof a)) ::_exit(4);
  };
  LogCapture log;
  std::string error;
  auto s = SqlitePreferenceStore::open(path, &error);
  if (!s) ::_exit(3);
  std::error_code ec;
  const uintmax_t db = fs::file_size(path), wal = fs::file_size(path + "-wal", ec);
  FileSizeLimit limit(std::max<uintmax_t>(db, ec ? 0 : wal) + 48 * 1024);
  int faults = 0;
  bool wasSaved = true;
  for (int32_t i = 0; i < 400; ++i) {
    s->setString("burst" + std::to_string(i), burstValue(i));
    s->setInt("Coins", i);
    const bool saved = s->unsavedCount() == 0;
    faults += wasSaved && !saved;
    wasSaved = saved;
    const bool readOk = s->getString("burst" + std::to_string(i)) == burstValue(i) && s->getInt("Coins") == i;
    send({i, saved, readOk, {}});
  }
  send({kSummary, static_cast<uint8_t>(std::min(faults, 255)), static_cast<uint8_t>(std::min(log->count("cannot save"), 255)), {}});
  if (dieWithoutClosing) ::raise(SIGKILL);
  s.reset();
  ::_exit(0);
}

class DiskFillingUp : public ::testing::TestWithParam<bool> {};

TEST_P(DiskFillingUp, DuringABurstKeepsEveryAcknowledgedWrite) {
  const bool killed = GetParam();
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  {
    auto s = mustOpen(path);
    s->setInt("Coins", -1);
    s->setString("Progress", "before the burst");
  }
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    diskFillingChild(path, fds[1], killed);
  }
  ::close(fds[1]);
  std::vector<Ack> acks;
  Ack summary{};
  for (Ack a; ::read(fds[0], &a, sizeof a) == static_cast<ssize_t>(sizeof a);) {
    if (a.index == kSummary) summary = a;
    else acks.push_back(a);
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (killed) EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  else EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_EQ(acks.size(), 400u);

  // The disk did fill up, the run read its writes all along, and each fault was said once.
  int lastSaved = -1, firstUnsaved = -1;
  for (const Ack& a : acks) {
    EXPECT_TRUE(a.readOk) << "write " << a.index;
    if (a.saved) lastSaved = a.index;
    else if (firstUnsaved < 0) firstUnsaved = a.index;
  }
  ASSERT_GE(firstUnsaved, 1) << "some writes were saved, then the disk was full";
  EXPECT_GE(summary.saved, 1);
  EXPECT_EQ(summary.readOk, summary.saved) << "one line per fault";

  auto again = reopenCleanly(dir, path);
  EXPECT_EQ(again->getString("Progress"), "before the burst");
  for (const Ack& a : acks)
    if (a.saved) {
      EXPECT_EQ(again->getString("burst" + std::to_string(a.index)), burstValue(a.index)) << a.index;
    }
  EXPECT_GE(again->getInt("Coins"), lastSaved);
}

INSTANTIATE_TEST_SUITE_P(Endings, DiskFillingUp, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Killed" : "Closed"); });

}  // namespace
