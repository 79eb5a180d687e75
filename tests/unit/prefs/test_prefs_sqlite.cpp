// The SQLite store's own behaviour: persistence, the file format, damaged files, unusable
// locations and write failures at run time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "PrefsTestUtil.h"
#include "platform/engine/SqlitePreferenceStore.h"

using eng::SqlitePreferenceStore;
using prefs_test::FileSizeLimit;
using prefs_test::LogCapture;
using prefs_test::mustOpen;
using prefs_test::rawExec;
using prefs_test::rawQuery;
using prefs_test::readFile;
using prefs_test::TempDir;
using prefs_test::writeFile;
namespace fs = std::filesystem;

namespace {

// Lists the full paths of moved-aside files for a store name. Directory iteration has no defined
// order, so the result is sorted to be stable. A log moved along with its store
// ("...damaged-...-wal") matches the prefix too and would be counted as a separate entry.
std::vector<std::string> damagedFilesIn(const TempDir& dir, const std::string& name) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(dir.path())) {
    std::string f = e.path().filename().string();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (f.rfind(name + ".damaged-", 0) == 0) out.push_back(e.path().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(SqlitePrefs, ValuesSurviveReopening) {
  TempDir dir;
  LogCapture log;
  const std::string path = dir.file("prefs.db");
  {
    // The inner scope closes this store before the reopening below, because a second open of a
    // file that is still in use is refused.
    auto s = mustOpen(path);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->movedAsidePath().empty());
    s->setInt("Coins", 1234);
    s->setInt("VehicleLock3", 1);
    s->setInt("min", std::numeric_limits<int32_t>::min());
    s->setInt("max", std::numeric_limits<int32_t>::max());
    s->setString("LastRewardTime", "2024-05-01T10:00:00.0000000");
    // The key changes type here: the later int must replace the string, so after reopening getInt
    // gives 5 and getString finds no string and returns its fallback.
    s->setString("swap", "was a string");
    s->setInt("swap", 5);
    s->setInt("gone", 1);
    s->deleteKey("gone");
    s->setString("", "empty");
    s->setString("日本語", "🚌");
  }
  auto s = mustOpen(path);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->getInt("Coins"), 1234);
  EXPECT_EQ(s->getInt("VehicleLock3"), 1);
  // Keys are compared whole: a stored "VehicleLock3" must not answer for a longer key that starts
  // with it.
  EXPECT_FALSE(s->hasKey("VehicleLock30"));
  EXPECT_EQ(s->getInt("min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(s->getInt("max"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(s->getString("LastRewardTime"), "2024-05-01T10:00:00.0000000");
  EXPECT_EQ(s->getInt("swap"), 5);
  EXPECT_EQ(s->getString("swap", "int"), "int");
  EXPECT_FALSE(s->hasKey("gone"));
  EXPECT_EQ(s->getString(""), "empty");
  EXPECT_EQ(s->getString("日本語"), "🚌");
  s->deleteAll();
  // Close first: a plain assignment would run mustOpen while the old store still held the file,
  // and that open would be refused.
  s.reset();
  s = mustOpen(path);
  EXPECT_FALSE(s->hasKey("Coins"));
  EXPECT_EQ(log.errors(), 0) << log.all();
}

TEST(SqlitePrefs, FileFormat) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  { mustOpen(path)->setInt("Coins", 7); }
  // WAL mode is recorded in the database file itself, so a separate raw connection sees it.
  EXPECT_EQ(rawQuery(path, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(rawQuery(path, "PRAGMA integrity_check"), "ok");
  // SQLite lists an automatic primary-key index as a schema row of its own, so a count of 1 means
  // one table and no separate index.
  EXPECT_EQ(rawQuery(path, "SELECT count(*) FROM sqlite_schema"), "1");
  // An int is kept with type 0 and as a real SQLite integer, not as text, so "Coins" = 7 reads
  // back as "0:integer:7".
  EXPECT_EQ(
      rawQuery(
          path,
          "SELECT type || ':' || typeof(value) || ':' || value FROM prefs WHERE key = 'Coins'"),
      "0:integer:7");
  EXPECT_EQ(rawQuery(path, "PRAGMA application_id"), std::to_string(0x4255534C));
  // A clean close leaves no journal files behind.
  EXPECT_FALSE(fs::exists(path + "-wal"));
  EXPECT_FALSE(fs::exists(path + "-shm"));
}

TEST(SqlitePrefs, AnEmptyFileIsAnEmptyStoreNotADamagedOne) {
  TempDir dir;
  LogCapture log;
  const std::string path = dir.file("prefs.db");
  // SQLite takes a zero-length file as a new, empty database, so nothing here may be reported or
  // moved aside.
  writeFile(path, "");
  auto s = mustOpen(path);
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->movedAsidePath().empty());
  s->setInt("a", 1);
  EXPECT_EQ(log.errors(), 0) << log.all();
  EXPECT_TRUE(damagedFilesIn(dir, "prefs.db").empty());
}

TEST(SqlitePrefs, ASecondOpenOfTheSameFileIsRefused) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  auto first = mustOpen(path);
  first->setInt("Coins", 3);
  std::string error;
  // The first store is still open, so this open must fail with a message that names the file and
  // says it is in use.
  auto second = SqlitePreferenceStore::open(path, &error);
  EXPECT_FALSE(second);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("in use"), std::string::npos) << error;
  EXPECT_EQ(first->getInt("Coins"), 3);
  first->setInt("Coins", 4);  // the first store is unaffected
  first.reset();
  EXPECT_EQ(mustOpen(path)->getInt("Coins"), 4);
  // A refused open must not be mistaken for damage: moving the file aside would pull it away from
  // the store that is using it.
  EXPECT_TRUE(damagedFilesIn(dir, "prefs.db").empty());
}

TEST(SqlitePrefs, UnusableLocationsGiveAClearErrorAndTouchNothing) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(SqlitePreferenceStore::open(dir.file("missing/prefs.db"), &error));
  EXPECT_NE(error.find(dir.file("missing/prefs.db")), std::string::npos) << error;
  EXPECT_NE(error.find("does not exist"), std::string::npos) << error;

  // The same string serves each case, so it is emptied in between; otherwise text left from the
  // previous failure could satisfy the next check.
  error.clear();
  fs::create_directory(dir.file("adir"));
  EXPECT_FALSE(SqlitePreferenceStore::open(dir.file("adir"), &error));
  EXPECT_NE(error.find("directory"), std::string::npos) << error;

  error.clear();
  EXPECT_FALSE(SqlitePreferenceStore::open("", &error));
  EXPECT_FALSE(error.empty());

  // With no error string the reason goes to the log.
  LogCapture log;
  // Capturing starts just before this call, so the message found in the log can come only from the
  // open that was given no error string.
  EXPECT_FALSE(SqlitePreferenceStore::open(dir.file("missing/prefs.db")));
  EXPECT_TRUE(log->contains("does not exist")) << log.all();
}

// Covers three refusals: no file in a read-only folder, a read-only file in a writable folder, and
// a writable file in a read-only folder. Run it through asNonRoot, since root would pass all the
// permission checks.
void checkReadOnlyLocations() {
  TempDir dir;
  const std::string ro = dir.file("ro");
  fs::create_directory(ro);
  // Read and execute without write lets a process list and enter the folder but not create files
  // in it.
  fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
  std::string error;
  EXPECT_FALSE(SqlitePreferenceStore::open(ro + "/prefs.db", &error));
  EXPECT_NE(error.find("not writable"), std::string::npos) << error;
  // Write access comes back here because the last case creates its store in this same folder.
  fs::permissions(ro, fs::perms::owner_all);

  const std::string path = dir.file("prefs.db");
  { mustOpen(path)->setInt("Coins", 1); }
  // Read after the store has closed, so the log has been merged and these bytes are the complete
  // file to compare with.
  const std::string before = readFile(path);
  // The folder stays writable here, so the refusal must come from the file's own mode, and the
  // message says "read-only" rather than "not writable".
  fs::permissions(path, fs::perms::owner_read);
  error.clear();
  EXPECT_FALSE(SqlitePreferenceStore::open(path, &error));
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readFile(path), before);
  EXPECT_TRUE(damagedFilesIn(dir, "prefs.db").empty());

  // A writable store in a directory that is not: no room for its write-ahead log.
  const std::string inRo = ro + "/prefs.db";
  { mustOpen(inRo)->setInt("Coins", 2); }
  const std::string beforeRo = readFile(inRo);
  fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
  error.clear();
  EXPECT_FALSE(SqlitePreferenceStore::open(inRo, &error));
  EXPECT_NE(error.find("not writable"), std::string::npos) << error;
  fs::permissions(ro, fs::perms::owner_all);
  EXPECT_EQ(readFile(inRo), beforeRo);
  // With permissions restored the same file opens normally and still has its value, so the refused
  // open did it no harm.
  EXPECT_EQ(mustOpen(inRo)->getInt("Coins"), 2);
}

// The store file's path in a new folder `d` of its own, whose permissions can then change alone.
std::string storeInItsOwnFolder(const std::string& d) {
  fs::create_directory(d);
  return d + "/prefs.db";
}

// Root ignores file permissions: as root, the checks run in a child that gives root up for nobody.
void asNonRoot(void (*checks)()) {
  // Without root the permission bits already apply, so the checks run directly in the test process
  // and report their failures there.
  if (::geteuid() != 0) {
    checks();
    return;
  }
  // In this style the child starts the test binary afresh and runs this test again up to the
  // EXPECT_EXIT statement, instead of continuing from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The group is given up before the user, because a process that is no longer root may not change
  // its group. Failures recorded in the child do not reach the parent, so they travel as the exit
  // code: 3 if root could not be dropped, 1 if a check failed, 0 if all passed. An ASSERT that
  // returns early from checks() is still seen by HasFailure().
  EXPECT_EXIT(
      {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::exit(3);
        checks();
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(SqlitePrefs, ReadOnlyDirectoryAndFileAreReported) { asNonRoot(checkReadOnlyLocations); }

// What the game may read but not write is still read, and nothing on disk changes.
void checkReadOnlySnapshots() {
  const auto ro = fs::perms::owner_read | fs::perms::owner_exec;
  // The two loops give three cases: only the file read-only, only the folder, and both. The fully
  // writable pair is skipped because it is not a restricted store.
  for (const bool fileReadOnly : {true, false}) {
    for (const bool dirReadOnly : {true, false}) {
      if (!fileReadOnly && !dirReadOnly) continue;
      SCOPED_TRACE(std::string(fileReadOnly ? "file" : "") + (dirReadOnly ? " directory" : "") + " read-only");
      TempDir dir;
      const std::string d = dir.file("data");
      const std::string path = storeInItsOwnFolder(d);
      {
        auto s = mustOpen(path);
        s->setInt("Coins", 77);
        s->setString("LastRewardTime", "638000000000000000");
      }
      // The store above has closed, so the folder now holds prefs.db alone; the name check at the
      // end of the loop relies on that.
      const std::string before = readFile(path);
      if (fileReadOnly) fs::permissions(path, fs::perms::owner_read);
      if (dirReadOnly) fs::permissions(d, ro);
      std::string error;
      auto values = SqlitePreferenceStore::readOnlySnapshot(path, &error);
      ASSERT_TRUE(values) << error;
      EXPECT_EQ(eng::lookupPref<int32_t>(*values, "Coins", 0), 77);
      EXPECT_EQ(eng::lookupPref<std::string>(*values, "LastRewardTime", ""), "638000000000000000");
      // The count rules out extra entries, which the two lookups alone would not notice.
      EXPECT_EQ(values->size(), 2u);
      // Write access to the folder is restored before the temporary directory goes away, since
      // files cannot be removed from a folder that is not writable.
      fs::permissions(d, fs::perms::owner_all);
      fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
      EXPECT_EQ(readFile(path), before);
      std::vector<std::string> names;
      for (auto& e : fs::directory_iterator(d)) names.push_back(e.path().filename().string());
      EXPECT_EQ(names, std::vector<std::string>{"prefs.db"}) << "nothing moved aside or left behind";
    }
  }

  // A damaged file that may not be written is reported and left exactly where it is.
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  writeFile(path, std::string(4096, 'x'));
  // Only the file is protected. The folder still allows renaming, so the file stays in place
  // because the store leaves it there, not because the system forbids the move.
  fs::permissions(path, fs::perms::owner_read);
  std::string error;
  EXPECT_FALSE(SqlitePreferenceStore::open(path, &error));
  EXPECT_FALSE(SqlitePreferenceStore::readOnlySnapshot(path, &error));
  EXPECT_NE(error.find("damaged"), std::string::npos) << error;
  EXPECT_EQ(readFile(path), std::string(4096, 'x'));
  EXPECT_TRUE(damagedFilesIn(dir, "prefs.db").empty());
}

TEST(SqlitePrefs, AStoreThatMayOnlyBeReadIsReadWithoutAChange) { asNonRoot(checkReadOnlySnapshots); }

// Maps each file name to its full contents, so comparing two results with == reveals added,
// removed, renamed and changed files in one step.
std::map<std::string, std::string> filesIn(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (auto& e : fs::directory_iterator(dir)) out[e.path().filename().string()] = readFile(e.path().string());
  return out;
}

// A writer killed before it could close leaves its latest progress in the write-ahead log, with
// or without the log's index file. A reader that may not write still gets that progress, and
// every file stays exactly as it was (the log is replayed in a private copy, removed after).
void checkReadOnlyStoresWithALog() {
  // TMPDIR points to a folder that only this check uses, so a private copy left behind by a
  // snapshot shows up in the scan at the end of each round.
  TempDir privateTemp;
  ::setenv("TMPDIR", privateTemp.path().c_str(), 1);
  const auto ro = fs::perms::owner_read | fs::perms::owner_exec;
  for (const bool indexKept : {true, false}) {
    for (const bool dirReadOnly : {true, false}) {
      SCOPED_TRACE(std::string(dirReadOnly ? "directory" : "file") + " read-only, log index " +
                   (indexKept ? "kept" : "gone"));
      TempDir dir;
      const std::string d = dir.file("data");
      const std::string path = storeInItsOwnFolder(d);
      {
        // These values are merged into the main file on close. The child then changes them in the
        // log only, so a reader that ignored the log would see Coins 10 and still find "Old".
        auto s = mustOpen(path);
        s->setInt("Coins", 10);
        s->setInt("Old", 1);
      }
      // A separate process is needed because leaving the scope here would close the store and
      // merge its log. The child ends with _exit, which runs no destructors, and returns 3 if it
      // could not open the store.
      if (::pid_t pid = ::fork(); pid == 0) {
        auto s = SqlitePreferenceStore::open(path);
        if (!s) ::_exit(3);
        s->setInt("Coins", 77);
        s->setString("LastRewardTime", "638000000000000000");
        s->deleteKey("Old");
        ::_exit(0);  // killed: no close, the log stays
      } else {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Stops unless the child finished its writes, since the expected values below would
        // otherwise never have been stored.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      }
      // Makes sure there is something to replay; with an empty log the checks below would say
      // nothing about reading it.
      ASSERT_GT(fs::file_size(path + "-wal"), 0u);
      // The index is removed before the listing is taken, so the comparison further down also
      // proves that the reader did not recreate it.
      if (!indexKept) fs::remove(path + "-shm");
      const auto before = filesIn(d);
      fs::permissions(path, fs::perms::owner_read);
      fs::permissions(path + "-wal", fs::perms::owner_read);
      if (dirReadOnly) fs::permissions(d, ro);
      std::string error;
      auto values = SqlitePreferenceStore::readOnlySnapshot(path, &error);
      // Permissions are restored before the assertion, because a failing ASSERT returns at once
      // and would leave a locked folder that cannot be cleaned up.
      fs::permissions(d, fs::perms::owner_all);
      fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
      fs::permissions(path + "-wal", fs::perms::owner_read | fs::perms::owner_write);
      ASSERT_TRUE(values) << error;
      EXPECT_EQ(eng::lookupPref<int32_t>(*values, "Coins", 0), 77);
      EXPECT_EQ(eng::lookupPref<std::string>(*values, "LastRewardTime", ""), "638000000000000000");
      // The deletion exists only in the log, so this shows that replay applies deletes as well as
      // new values.
      EXPECT_EQ(values->count("Old"), 0u);
      EXPECT_EQ(filesIn(d), before) << "every file as it was, nothing added or moved";
      // A search anchored at position 0 returns npos when the name does not start with the prefix,
      // so here npos means that no copy remains.
      for (auto& e : fs::directory_iterator(privateTemp.path()))
        EXPECT_EQ(e.path().filename().string().rfind("busline-store-", 0), std::string::npos)
            << "the private copy is removed: " << e.path();
      EXPECT_EQ(mustOpen(path)->getInt("Coins"), 77) << "writable again, the log is replayed";
    }
  }
}

TEST(SqlitePrefs, AReadOnlyStoreWithTheLogOfAKilledWriterIsReadWithItsLog) {
  asNonRoot(checkReadOnlyStoresWithALog);
}

TEST(SqlitePrefs, OutOfRangeStoredIntegersAreClampedAndReported) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  {
    // The rows are first created through the store itself, so the raw update changes nothing but
    // the numbers and the file still passes as a valid store.
    auto s = mustOpen(path);
    s->setInt("big", 1);
    s->setInt("small", 1);
    s->setInt("fine", 1);
  }
  // Both 5000000000 and -5000000000 lie outside the int32_t range. 2147483647 is its largest value
  // and so must pass unchanged and unreported.
  ASSERT_EQ(rawExec(path,
                    "UPDATE prefs SET value = 5000000000 WHERE key = 'big';"
                    "UPDATE prefs SET value = -5000000000 WHERE key = 'small';"
                    "UPDATE prefs SET value = 2147483647 WHERE key = 'fine';"),
            "");
  LogCapture log;
  auto s = mustOpen(path);
  EXPECT_EQ(s->getInt("big"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(s->getInt("small"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(s->getInt("fine"), std::numeric_limits<int32_t>::max());
  // Two errors, one for each clamped value; a third would mean that the exact limit was wrongly
  // treated as out of range.
  EXPECT_EQ(log.errors(), 2) << log.all();
  EXPECT_TRUE(log->contains("\"big\" holds 5000000000")) << log.all();
  EXPECT_TRUE(damagedFilesIn(dir, "prefs.db").empty());
}

// ---- damaged files ----------------------------------------------------------------------

// A valid store with enough rows to span several pages, closed cleanly (all in the main file).
std::string makeValidStoreBytes(const TempDir& dir) {
  const std::string path = dir.file("source.db");
  {
    auto s = mustOpen(path);
    for (int i = 0; i < 400; ++i)
      s->setString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
  }
  std::string bytes = readFile(path);
  fs::remove(path);
  return bytes;
}

// One way to spoil a store file. The name becomes the test's suffix, so it must be unique and
// contain only characters allowed in a test name. The builder gets the test's own folder and may
// create working files there, but must remove them.
struct Damage {
  const char* name;
  std::function<std::string(const TempDir&)> bytes;  // what to put at the store's path
  const char* reason;                                // part of the logged reason
};

// Builds a healthy SQLite database from the given SQL and returns its bytes, for files that are
// intact but belong to something else.
std::string otherSchema(const TempDir& dir, const std::string& sql) {
  const std::string p = dir.file("other.db");
  EXPECT_EQ(rawExec(p, sql), "");
  std::string b = readFile(p);
  fs::remove(p);
  return b;
}

// The kinds fall into three groups: bytes that are not SQLite at all, valid stores that were cut
// or partly zeroed, and sound databases that are not this program's store. The last group matters
// because SQLite itself opens those without complaint.
const Damage kDamages[] = {
    {"GarbageBytes",
     [](const TempDir&) {
       std::string g;
       // A fixed formula gives the same bytes on every run: 13, then (7919 + 13) % 251 = 151, and
       // so on.
       for (int i = 0; i < 5000; ++i) g += static_cast<char>((i * 7919 + 13) % 251);
       return g;
     },
     "not a SQLite database"},
    {"TextFile", [](const TempDir&) { return std::string("Coins=100\nUnlockedLevels=3\n"); },
     "not a SQLite database"},
    {"TruncatedValidStore",
     [](const TempDir& d) {
       std::string b = makeValidStoreBytes(d);
       return b.substr(0, b.size() / 2);
     },
     ""},
    {"TruncatedOffPageBoundary",
     [](const TempDir& d) {
       std::string b = makeValidStoreBytes(d);
       // Keeps 4096 * 3 + 1234 = 13522 bytes: three whole pages and part of a fourth.
       return b.substr(0, 4096 * 3 + 1234);
     },
     ""},
    {"TruncatedInsideHeader", [](const TempDir& d) { return makeValidStoreBytes(d).substr(0, 60); },
     ""},
    {"ValidStoreWithAPageZeroed",
     [](const TempDir& d) {
       std::string b = makeValidStoreBytes(d);
       // Clears bytes 8192 to 12287, the third page. The header on the first page stays intact, so
       // the file is still recognised as SQLite and the damage must be found deeper inside.
       for (size_t i = 4096 * 2; i < 4096 * 3 && i < b.size(); ++i) b[i] = 0;
       return b;
     },
     "malformed"},
    {"AnotherSchema",
     [](const TempDir& d) {
       return otherSchema(d,
                          "CREATE TABLE scores (player TEXT, points INTEGER);"
                          "INSERT INTO scores VALUES ('ann', 3);");
     },
     "not a preference store"},
    {"SameTableNameOtherLayout",
     [](const TempDir& d) {
       // The table name matches but the type column that the store writes is absent, so the name
       // alone must not be enough to accept a file.
       return otherSchema(d,
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                          "INSERT INTO prefs VALUES ('Coins', 3);");
     },
     "not a preference store"},
    {"OurTableNotOurApplication",
     [](const TempDir& d) {
       // Starts from a genuine store and changes only the application id, so the table and rows
       // are right and the id is the one ground for rejection. The work is done in app.db, away
       // from the path under test.
       std::string b = makeValidStoreBytes(d);
       const std::string p = d.file("app.db");
       writeFile(p, b);
       EXPECT_EQ(rawExec(p, "PRAGMA application_id = 1234;"), "");
       b = readFile(p);
       fs::remove(p);
       return b;
     },
     "application id"},
};

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsReportedMovedAsideAndReplacedByAnEmptyStore) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  // Some builders open and close a real store, so the bytes are made before logging is captured
  // and cannot add to the error count.
  const std::string original = GetParam().bytes(dir);
  ASSERT_FALSE(original.empty());
  writeFile(path, original);

  LogCapture log;
  auto s = mustOpen(path);
  ASSERT_TRUE(s);
  // Exactly one error is expected, so the path, the reason and the new location checked below must
  // all be in the log without a second error.
  EXPECT_EQ(log.errors(), 1) << log.all();
  EXPECT_TRUE(log->contains(path)) << log.all();
  EXPECT_TRUE(log->contains("damaged")) << log.all();
  EXPECT_TRUE(log->contains(GetParam().reason)) << log.all();
  ASSERT_FALSE(s->movedAsidePath().empty());
  // The new name is the old path plus a suffix, which keeps the file in the same folder where a
  // user can find it.
  EXPECT_EQ(s->movedAsidePath().rfind(path + ".damaged-", 0), 0u) << s->movedAsidePath();
  EXPECT_TRUE(log->contains(s->movedAsidePath())) << log.all();
  EXPECT_EQ(readFile(s->movedAsidePath()), original);  // the original bytes, untouched
  EXPECT_EQ(damagedFilesIn(dir, "prefs.db").size(), 1u);

  // An empty, working store at the original path.
  EXPECT_FALSE(s->hasKey("key1"));
  // "key1" is in the files cut from a valid store and "Coins" in some of the others; neither may
  // be carried over into the replacement.
  EXPECT_FALSE(s->hasKey("Coins"));
  s->setInt("Coins", 9);
  s.reset();
  // The report of the first open is dropped so that the count of 0 below speaks only for the
  // second open.
  log->clear();
  auto again = mustOpen(path);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->getInt("Coins"), 9);
  EXPECT_TRUE(again->movedAsidePath().empty());
  EXPECT_EQ(log.errors(), 0) << log.all();
  again.reset();
  // Compared again after the replacement was written, closed and reopened, to show that later use
  // leaves the moved file alone.
  EXPECT_EQ(readFile(damagedFilesIn(dir, "prefs.db").at(0)), original);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePrefs, AnEarlierMovedAsideFileIsNeverOverwritten) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  LogCapture log;
  std::vector<std::string> originals;
  // Each round's store closes at the end of the loop body, so the next round can overwrite
  // prefs.db with new garbage and force another move.
  for (int round = 0; round < 3; ++round) {
    originals.push_back("garbage number " + std::to_string(round) + std::string(3000, 'x'));
    writeFile(path, originals.back());
    auto s = mustOpen(path);
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->movedAsidePath().empty());
  }
  auto moved = damagedFilesIn(dir, "prefs.db");
  ASSERT_EQ(moved.size(), 3u);
  std::vector<std::string> contents;
  for (auto& m : moved) contents.push_back(readFile(m));
  // The names need not sort in the order of the rounds, so both lists are sorted and compared by
  // content. An overwritten file would show up as a missing text.
  std::sort(contents.begin(), contents.end());
  std::sort(originals.begin(), originals.end());
  EXPECT_EQ(contents, originals);
}

TEST(SqlitePrefs, ADamagedStoreKeepsItsWriteAheadLogWithIt) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  const std::string garbage(8192, '\x5a');
  const std::string wal = "stale write-ahead log bytes";
  writeFile(path, garbage);
  writeFile(path + "-wal", wal);
  LogCapture log;
  auto s = mustOpen(path);
  ASSERT_TRUE(s);
  ASSERT_FALSE(s->movedAsidePath().empty());
  EXPECT_EQ(readFile(s->movedAsidePath()), garbage);
  // SQLite finds a log by adding "-wal" to the database's name, so the log must take the new name
  // plus that suffix to stay paired with its file.
  EXPECT_EQ(readFile(s->movedAsidePath() + "-wal"), wal);
  s->setInt("a", 1);
  s.reset();
  EXPECT_EQ(mustOpen(path)->getInt("a"), 1);
}

TEST(SqlitePrefs, AWriteAheadLogWithoutItsDatabaseIsMovedAside) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  // Only the log exists here. Opening must report it once and still deliver an empty store that
  // can save.
  writeFile(path + "-wal", std::string(5000, '\x01'));
  LogCapture log;
  auto s = mustOpen(path);
  ASSERT_TRUE(s);
  EXPECT_EQ(log.errors(), 1) << log.all();
  EXPECT_TRUE(log->contains("without their database")) << log.all();
  EXPECT_FALSE(s->hasKey("a"));
  s->setInt("a", 1);
  s.reset();
  EXPECT_EQ(mustOpen(path)->getInt("a"), 1);
}

// ---- failures while running --------------------------------------------------------------

TEST(SqlitePrefs, AFailedWriteIsReportedKeptForTheRunAndSavedLater) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  auto s = mustOpen(path);
  ASSERT_TRUE(s);
  s->setInt("Coins", 1);
  LogCapture log;
  // 2 MiB, far above the 64 KiB of room left below, so this write cannot succeed in either the
  // main file or the log.
  const std::string big(2 * 1024 * 1024, 'q');
  {
    std::error_code ec;
    // The error code form avoids an exception if there is no log file; its size then counts as 0.
    auto walSize = fs::file_size(path + "-wal", ec);
    // The limit is the larger of the two file sizes plus 64 KiB, so neither file is over it at the
    // start. It is lifted when this object leaves the scope.
    FileSizeLimit limit(std::max<uintmax_t>(fs::file_size(path), ec ? 0 : walSize) + 64 * 1024);
    s->setString("big", big);  // needs far more than the limit
    s->setInt("Coins", 2);     // this one may fit or not; it must be kept either way
    s->deleteKey("nothing");
  }
  EXPECT_GE(log.errors(), 1) << log.all();
  EXPECT_TRUE(log->contains("cannot save \"big\"")) << log.all();
  EXPECT_TRUE(log->contains(path)) << log.all();
  // The run still sees its writes.
  EXPECT_EQ(s->getString("big"), big);
  EXPECT_EQ(s->getInt("Coins"), 2);
  // "big" is certainly waiting, but the small write may have fitted, so only a lower bound can be
  // stated.
  EXPECT_GE(s->unsavedCount(), 1u);

  // Space is back: the next write also saves what failed before.
  s->setInt("after", 3);
  // Zero means that the one successful write took all the waiting changes with it, not just its
  // own key.
  EXPECT_EQ(s->unsavedCount(), 0u);
  EXPECT_TRUE(log->contains("saved now")) << log.all();
  s.reset();
  // The checks above could be answered from memory; a fresh open proves that the values reached
  // the disk.
  auto again = mustOpen(path);
  EXPECT_EQ(again->getString("big"), big);
  EXPECT_EQ(again->getInt("Coins"), 2);
  EXPECT_EQ(again->getInt("after"), 3);
}

TEST(SqlitePrefs, FailedDeletesAreSavedLaterToo) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  auto s = mustOpen(path);
  for (int i = 0; i < 50; ++i) s->setString("k" + std::to_string(i), std::string(2000, 'v'));
  LogCapture log;
  {
    // The order of the calls under the limit matters: deleteAll must cancel the waiting "huge" as
    // well as the 50 saved keys, while "z", set after it, must survive. Saving them later in
    // another order could bring back "huge" or lose "z".
    FileSizeLimit limit(0);  // no file may grow at all
    s->setString("huge", std::string(1 << 20, 'h'));
    s->deleteAll();
    s->setInt("z", 1);
  }
  EXPECT_FALSE(s->hasKey("k1"));
  EXPECT_FALSE(s->hasKey("huge"));
  // The limit is gone, so this write is also the chance to save the delete and "z".
  s->setInt("y", 2);
  s.reset();
  auto again = mustOpen(path);
  EXPECT_FALSE(again->hasKey("k1"));
  EXPECT_FALSE(again->hasKey("huge"));
  EXPECT_EQ(again->getInt("z"), 1);
  EXPECT_EQ(again->getInt("y"), 2);
}

TEST(SqlitePrefs, AFileDeletedWhileOpenIsRecreatedFromMemory) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  auto s = mustOpen(path);
  s->setInt("Coins", 50);
  s->setString("LastRewardTime", "t");
  LogCapture log;
  // On POSIX an open file stays usable after its name is removed, so writes would go on succeeding
  // into a file nobody can open again. The store has to notice that the path no longer leads to
  // its file.
  ASSERT_TRUE(fs::remove(path));
  s->setInt("VehicleLock2", 1);
  EXPECT_EQ(log.errors(), 1) << log.all();
  EXPECT_TRUE(log->contains("deleted or replaced")) << log.all();
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(s->unsavedCount(), 0u);
  s.reset();
  auto again = mustOpen(path);
  // These two were saved before the file vanished, so recreating it must write the full contents
  // held in memory, not only the latest change.
  EXPECT_EQ(again->getInt("Coins"), 50);
  EXPECT_EQ(again->getString("LastRewardTime"), "t");
  EXPECT_EQ(again->getInt("VehicleLock2"), 1);
}

TEST(SqlitePrefs, AFileDeletedAfterTheLastWriteIsRecreatedOnClose) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  auto s = mustOpen(path);
  s->setInt("Coins", 70);
  LogCapture log;
  ASSERT_TRUE(fs::remove(path));
  // No write follows the removal, so closing is the last chance to notice the loss and write the
  // values out again.
  s.reset();
  EXPECT_TRUE(log->contains("deleted or replaced")) << log.all();
  EXPECT_EQ(mustOpen(path)->getInt("Coins"), 70);
}

TEST(SqlitePrefs, AFileReplacedWhileOpenIsMovedAsideAndRecreated) {
  TempDir dir;
  const std::string path = dir.file("prefs.db");
  auto s = mustOpen(path);
  s->setInt("Coins", 50);
  LogCapture log;
  // The store's open file now lives under another name while a stranger's file takes its path, so
  // checking merely that the path exists would not reveal the change.
  fs::rename(path, dir.file("elsewhere.db"));
  writeFile(path, "someone else's file");
  s->setInt("Coins", 51);
  EXPECT_TRUE(log->contains("deleted or replaced")) << log.all();
  auto moved = damagedFilesIn(dir, "prefs.db");
  ASSERT_EQ(moved.size(), 1u);
  // The foreign file is kept under a ".damaged-" name rather than overwritten, since its contents
  // may matter to someone.
  EXPECT_EQ(readFile(moved[0]), "someone else's file");
  s.reset();
  EXPECT_EQ(mustOpen(path)->getInt("Coins"), 51);
  EXPECT_EQ(mustOpen(dir.file("elsewhere.db"))->getInt("Coins"), 50);  // the moved file is intact
}

}  // namespace
