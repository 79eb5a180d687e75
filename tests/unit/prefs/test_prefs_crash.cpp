// No acknowledged write is lost when the process is killed: a child process writes a burst of
// values and reports each one on a pipe after the write returned; the parent kills it with
// SIGKILL at some point of the burst, then checks the file.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#include "PrefsTestUtil.h"
#include "platform/engine/SqlitePreferenceStore.h"

using eng::SqlitePreferenceStore;
using prefs_test::rawQuery;
using prefs_test::TempDir;

namespace {

constexpr int kMaxWrites = 2'000'000;  // far more than fits before the kill

// The child: open, then write k<i> = i (and a string every 7th write, replacing an int, and a
// delete every 11th), acknowledging each index once its call returned. Never returns.
[[noreturn]] void childBurst(const std::string& path, int ackFd) {
  std::string error;
  auto store = SqlitePreferenceStore::open(path, &error);
  if (!store) _exit(3);
  for (int32_t i = 0; i < kMaxWrites; ++i) {
    store->setInt("k" + std::to_string(i), i);
    if (i % 7 == 0) store->setString("s" + std::to_string(i % 100), "v" + std::to_string(i));
    if (i % 11 == 0) store->deleteKey("k" + std::to_string(i - 1));
    if (::write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
  }
  _exit(0);
}

struct Outcome {
  int32_t lastAck = -1;
  bool killed = false;
};

// Starts the child, lets it run `afterFirstAck` once it acknowledged its first write (or kills it
// before that when afterFirstAck is negative: during open), then SIGKILLs it.
Outcome runAndKill(const std::string& path, std::chrono::microseconds afterFirstAck) {
  int fds[2];
  if (::pipe(fds) != 0) ADD_FAILURE() << "pipe: " << std::strerror(errno);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    childBurst(path, fds[1]);
  }
  ::close(fds[1]);
  Outcome out;
  auto readAcks = [&](int timeoutMs) {
    // Reads whole acknowledgements; a 4-byte write to a pipe is atomic.
    pollfd p{fds[0], POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    int32_t buf[1024];
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) return false;
    EXPECT_EQ(n % 4, 0);
    for (ssize_t i = 0; i < n / 4; ++i) {
      EXPECT_EQ(buf[i], out.lastAck + 1);
      out.lastAck = buf[i];
    }
    return true;
  };
  if (afterFirstAck.count() < 0) {
    ::usleep(static_cast<useconds_t>(-afterFirstAck.count()));
  } else {
    while (out.lastAck < 0 && readAcks(5000)) {
    }
    auto until = std::chrono::steady_clock::now() + afterFirstAck;
    while (std::chrono::steady_clock::now() < until) readAcks(1);
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  out.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (!out.killed) ADD_FAILURE() << "child ended by itself, status " << status;
  while (readAcks(0)) {
  }
  ::close(fds[0]);
  return out;
}

// `fresh`: the file held nothing before this child (no keys from an earlier, longer round).
void checkAfterKill(const std::string& path, const Outcome& o, bool fresh) {
  // The file as plain SQLite sees it (this also replays the WAL, as any reader would).
  if (std::filesystem::exists(path)) {
    EXPECT_EQ(rawQuery(path, "PRAGMA integrity_check"), "ok");
  }
  std::string error;
  auto store = SqlitePreferenceStore::open(path, &error);
  ASSERT_TRUE(store) << error;
  EXPECT_TRUE(store->movedAsidePath().empty()) << "the killed store was judged damaged";
  int missing = 0;
  for (int32_t i = 0; i <= o.lastAck; ++i) {
    // Key k<i-1> was deleted after k<i> was written when i % 11 == 0.
    bool deletedLater = (i + 1) % 11 == 0 && i + 1 <= o.lastAck;
    const std::string key = "k" + std::to_string(i);
    if (deletedLater) {
      EXPECT_FALSE(store->hasKey(key)) << key;
      continue;
    }
    if ((i + 1) % 11 == 0 && i == o.lastAck) continue;  // its delete may have been in flight
    if (store->getInt(key, -1) != i && ++missing <= 5)
      ADD_FAILURE() << key << " lost (acknowledged up to " << o.lastAck << ")";
  }
  EXPECT_EQ(missing, 0);
  // At most the write in flight is there beyond the acknowledged ones.
  if (fresh) {
    EXPECT_FALSE(store->hasKey("k" + std::to_string(o.lastAck + 2)));
  }
  if (o.lastAck >= 0) {
    int32_t i = o.lastAck - o.lastAck % 7;
    EXPECT_EQ(store->getString("s" + std::to_string(i % 100)), "v" + std::to_string(i));
  }
}

class KillDuringWrites : public ::testing::TestWithParam<int> {};

TEST_P(KillDuringWrites, LosesNoAcknowledgedWrite) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  Outcome o = runAndKill(path, std::chrono::microseconds(GetParam()));
  ASSERT_TRUE(o.killed);
  if (GetParam() >= 0) {
    EXPECT_GE(o.lastAck, 0);
  }
  checkAfterKill(path, o, true);
  RecordProperty("acknowledged", o.lastAck + 1);
}

// Negative: killed before the first acknowledgement, while opening/creating the file.
INSTANTIATE_TEST_SUITE_P(Delays, KillDuringWrites,
                         ::testing::Values(-200, -2000, 0, 300, 3000, 15000, 40000, 90000, 160000),
                         [](const auto& info) {
                           int v = info.param;
                           return v < 0 ? "BeforeFirstAck" + std::to_string(-v) + "us"
                                        : "After" + std::to_string(v) + "us";
                         });

TEST(KillDuringWrites, RepeatedKillsOfTheSameFile) {
  // Each round reopens the file left by the previous kill (WAL replay) and is killed again.
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  for (int round = 0; round < 5; ++round) {
    Outcome o = runAndKill(path, std::chrono::microseconds(5000 + round * 17000));
    ASSERT_TRUE(o.killed);
    checkAfterKill(path, o, round == 0);
    if (HasFailure()) break;
  }
}

}  // namespace
