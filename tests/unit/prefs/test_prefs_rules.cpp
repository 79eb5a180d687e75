// The preference store's rules, run against every implementation:
// the memory store, the SQLite store, and the SQLite store reopened from its file before every
// single operation (so each read shows what the file holds, not what the mirror remembers).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "PrefsTestUtil.h"
#include "platform/engine/MemoryPreferenceStore.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/SqlitePreferenceStore.h"

using eng::MemoryPreferenceStore;
using eng::PreferenceStore;
using eng::SqlitePreferenceStore;
using prefs_test::TempDir;

namespace {

// Aborts when the file does not open, because callers use the result at once without a null check.
// The failure is recorded first, so the reason is printed before the process ends.
std::unique_ptr<SqlitePreferenceStore> openOrDie(const std::string& path) {
  std::string error;
  auto s = SqlitePreferenceStore::open(path, &error);
  if (!s) {
    ADD_FAILURE() << error;
    std::abort();
  }
  return s;
}

// Opens the file for every operation and closes it after: every read comes from the file.
class ReopeningStore : public PreferenceStore {
 public:
  // Only keeps the path. The file is first opened, and created if need be, by the first operation.
  explicit ReopeningStore(std::string path) : path_(std::move(path)) {}
  int32_t getInt(const std::string& k, int32_t f) const override {
    // The temporary store lives until the end of this statement: the result is taken first, then
    // the store closes. The other methods work the same way, so nothing but the path carries over
    // from one call to the next.
    return openOrDie(path_)->getInt(k, f);
  }
  // A later read goes through a new store, so it sees this value only if the write had reached the
  // file by the time this one closed.
  void setInt(const std::string& k, int32_t v) override { openOrDie(path_)->setInt(k, v); }
  std::string getString(const std::string& k, const std::string& f) const override {
    return openOrDie(path_)->getString(k, f);
  }
  void setString(const std::string& k, const std::string& v) override {
    openOrDie(path_)->setString(k, v);
  }
  bool hasKey(const std::string& k) const override { return openOrDie(path_)->hasKey(k); }
  void deleteKey(const std::string& k) override { openOrDie(path_)->deleteKey(k); }
  void deleteAll() override { openOrDie(path_)->deleteAll(); }
  std::vector<std::pair<std::string, eng::PrefValue>> entries() const override { return openOrDie(path_)->entries(); }

 private:
  std::string path_;
};

// Each kind has a make() with the same signature, so the fixture can build any of them. This one
// needs no file and ignores the directory.
struct MemoryKind {
  std::unique_ptr<PreferenceStore> make(const TempDir&) {
    return std::make_unique<MemoryPreferenceStore>();
  }
};
struct SqliteKind {
  std::unique_ptr<PreferenceStore> make(const TempDir& dir) {
    return openOrDie(dir.file("prefs.db"));
  }
};
struct SqliteReopenedKind {
  std::unique_ptr<PreferenceStore> make(const TempDir& dir) {
    return std::make_unique<ReopeningStore>(dir.file("prefs.db"));
  }
};

// Runs every rule below once per kind, each time with a new directory and a new store, so no test
// sees keys written by another.
template <class Kind>
class PrefsRules : public ::testing::Test {
 protected:
  void SetUp() override { store_ = Kind().make(dir_); }
  void TearDown() override {
    // The store is closed before the errors are counted, so an error logged while closing fails
    // the test too.
    store_.reset();
    EXPECT_EQ(log_.errors(), 0) << log_.all();
  }
  PreferenceStore& s() { return *store_; }

  // Members are destroyed in reverse order, so the directory outlives the store and the log
  // capture even if TearDown did not get to reset the store.
  TempDir dir_;
  prefs_test::LogCapture log_;
  std::unique_ptr<PreferenceStore> store_;
};

// Gives the test framework a readable suffix for each kind in place of a number.
class KindNames {
 public:
  template <class T>
  static std::string GetName(int) {
    if (std::is_same_v<T, MemoryKind>) return "Memory";
    if (std::is_same_v<T, SqliteKind>) return "Sqlite";
    // The last kind is the one left over. A kind added to the list without a line above would be
    // reported under this name as well.
    return "SqliteReopened";
  }
};

using Kinds = ::testing::Types<MemoryKind, SqliteKind, SqliteReopenedKind>;
TYPED_TEST_SUITE(PrefsRules, Kinds, KindNames);

// The fallback belongs to the call and not to the store: the same key can give "" to one reader
// and "none" to the next.
TYPED_TEST(PrefsRules, AbsentKeyGivesTheReadersFallback) {
  auto& s = this->s();
  EXPECT_EQ(s.getInt("Coins"), 0);
  EXPECT_EQ(s.getInt("UnlockedLevels", 1), 1);
  EXPECT_EQ(s.getInt("SoundVolume", 10), 10);
  EXPECT_EQ(s.getInt("X", -7), -7);
  EXPECT_EQ(s.getString("LastFreeTurnTimeTicks"), "");
  EXPECT_EQ(s.getString("LastFreeTurnTimeTicks", "none"), "none");
  // The reads above must not have stored their fallbacks as values.
  EXPECT_FALSE(s.hasKey("Coins"));
  EXPECT_FALSE(s.hasKey("LastFreeTurnTimeTicks"));
}

TYPED_TEST(PrefsRules, WrittenValuesAreReadBackAndReplaced) {
  auto& s = this->s();
  s.setInt("Coins", 250);
  EXPECT_EQ(s.getInt("Coins"), 250);
  EXPECT_EQ(s.getInt("Coins", 9), 250);  // a stored value wins over any fallback
  s.setInt("Coins", 125);
  EXPECT_EQ(s.getInt("Coins"), 125);
  // Zero is a value like any other. A store that took it for "absent" would return the 9 below.
  s.setInt("Coins", 0);
  EXPECT_EQ(s.getInt("Coins", 9), 0);
  EXPECT_TRUE(s.hasKey("Coins"));

  s.setString("LastRewardTime", "2024-05-01T10:00:00.0000000+02:00");
  EXPECT_EQ(s.getString("LastRewardTime"), "2024-05-01T10:00:00.0000000+02:00");
  // The same for an empty string: the key stays present and the fallback is not used.
  s.setString("LastRewardTime", "");
  EXPECT_EQ(s.getString("LastRewardTime", "fallback"), "");
  EXPECT_TRUE(s.hasKey("LastRewardTime"));
}

TYPED_TEST(PrefsRules, HasKeyIsTrueForEitherType) {
  auto& s = this->s();
  // Written as 0, so presence cannot be judged by whether the value is nonzero.
  s.setInt("FirstTime", 0);
  s.setString("LastFreeTurnTimeTicks", "638497152000000000");
  EXPECT_TRUE(s.hasKey("FirstTime"));
  EXPECT_TRUE(s.hasKey("LastFreeTurnTimeTicks"));
  EXPECT_FALSE(s.hasKey("dailyon"));
}

TYPED_TEST(PrefsRules, DeleteMakesTheKeyAbsent) {
  auto& s = this->s();
  s.setInt("Coins", 10);
  s.setString("LastFreeTurnTimeTicks", "638497152000000000");
  s.deleteKey("LastFreeTurnTimeTicks");
  EXPECT_FALSE(s.hasKey("LastFreeTurnTimeTicks"));
  EXPECT_EQ(s.getString("LastFreeTurnTimeTicks", "gone"), "gone");
  EXPECT_EQ(s.getInt("Coins"), 10);      // other keys untouched
  s.deleteKey("LastFreeTurnTimeTicks");  // deleting an absent key is harmless
  s.deleteKey("NeverWritten");
  // A deleted key can be written again, and the new value is what counts.
  s.setString("LastFreeTurnTimeTicks", "1");
  EXPECT_EQ(s.getString("LastFreeTurnTimeTicks"), "1");
  s.deleteKey("Coins");
  EXPECT_EQ(s.getInt("Coins", 5), 5);
}

TYPED_TEST(PrefsRules, DeleteAllEmptiesTheStore) {
  auto& s = this->s();
  s.setInt("Coins", 10);
  s.setString("gold", "x");
  s.deleteAll();
  EXPECT_FALSE(s.hasKey("Coins"));
  EXPECT_FALSE(s.hasKey("gold"));
  // The store stays usable after being emptied, without any new setup by the caller.
  s.setInt("Coins", 3);
  EXPECT_EQ(s.getInt("Coins"), 3);
}

// The last write decides both the value and its type. Nothing is converted between the two, and
// the earlier value does not come back when the type changes.
TYPED_TEST(PrefsRules, IntAndStringShareOneValuePerKey) {
  auto& s = this->s();
  s.setInt("k", 42);
  s.setString("k", "forty-two");
  EXPECT_TRUE(s.hasKey("k"));
  EXPECT_EQ(s.getString("k"), "forty-two");
  EXPECT_EQ(s.getInt("k"), 0);  // an int reader on a string gets its fallback
  EXPECT_EQ(s.getInt("k", 17), 17);
  s.setInt("k", 43);
  EXPECT_EQ(s.getInt("k"), 43);
  EXPECT_EQ(s.getString("k"), "");  // and a string reader on an int gets its fallback
  EXPECT_EQ(s.getString("k", "dflt"), "dflt");
  // One delete is enough. If ints and strings were kept apart, the string written earlier could
  // still make the key present here.
  s.deleteKey("k");
  EXPECT_FALSE(s.hasKey("k"));
  // A string that looks like a number is still a string.
  s.setString("n", "12");
  EXPECT_EQ(s.getInt("n", -1), -1);
}

// Near misses must all count as absent: other case, a space at either end, a shorter or longer
// name, an extra zero.
TYPED_TEST(PrefsRules, KeysAreComparedExactly) {
  auto& s = this->s();
  s.setInt("UnlockedLevels", 5);
  s.setInt("unlockLevelss", 2);
  s.setInt("VehicleLock3", 1);
  EXPECT_EQ(s.getInt("UnlockedLevels"), 5);
  EXPECT_EQ(s.getInt("unlockLevelss"), 2);
  EXPECT_FALSE(s.hasKey("unlockedlevels"));
  EXPECT_FALSE(s.hasKey("UNLOCKEDLEVELS"));
  EXPECT_FALSE(s.hasKey("UnlockedLevels "));
  EXPECT_FALSE(s.hasKey(" UnlockedLevels"));
  EXPECT_FALSE(s.hasKey("UnlockedLevel"));
  EXPECT_EQ(s.getInt("VehicleLock3"), 1);
  EXPECT_FALSE(s.hasKey("VehicleLock30"));
  EXPECT_FALSE(s.hasKey("VehicleLock03"));
  EXPECT_FALSE(s.hasKey("vehiclelock3"));
  // Writing and then deleting the longer key must leave the key that is its prefix alone.
  s.setInt("VehicleLock30", 0);
  EXPECT_EQ(s.getInt("VehicleLock3"), 1);
  EXPECT_EQ(s.getInt("VehicleLock30", 9), 0);
  s.deleteKey("VehicleLock30");
  EXPECT_TRUE(s.hasKey("VehicleLock3"));
  // Non-ASCII case pairs are different keys too.
  s.setInt("Ä", 1);
  // SQLite's built-in case folding covers ASCII only, so this pair is checked apart from the ones
  // above.
  EXPECT_FALSE(s.hasKey("ä"));
}

// The range ends are -2147483648 and 2147483647. SQLite integers have 64 bits, so both have to
// come back from the file unchanged in value and sign.
TYPED_TEST(PrefsRules, Int32Extremes) {
  auto& s = this->s();
  const int32_t lo = std::numeric_limits<int32_t>::min();
  const int32_t hi = std::numeric_limits<int32_t>::max();
  s.setInt("min", lo);
  s.setInt("max", hi);
  s.setInt("minus1", -1);
  s.setInt("zero", 0);
  // The fallback 1 is none of the stored values, so a lost key cannot pass for a correct read.
  EXPECT_EQ(s.getInt("min", 1), lo);
  EXPECT_EQ(s.getInt("max", 1), hi);
  EXPECT_EQ(s.getInt("minus1", 1), -1);
  EXPECT_EQ(s.getInt("zero", 1), 0);
}

TYPED_TEST(PrefsRules, EmptyKeyAndUnicodeKeysAndValues) {
  auto& s = this->s();
  s.setInt("", 7);
  EXPECT_TRUE(s.hasKey(""));
  EXPECT_EQ(s.getInt(""), 7);
  // The empty key follows the one-value rule as well: the string replaces the 7.
  s.setString("", "empty key");
  EXPECT_EQ(s.getString(""), "empty key");

  const std::string key = "Münze_🚌_日本語";
  // Quotes, a semicolon and SQL text have to come back as plain data, which fails if a value is
  // ever pasted into a statement.
  const std::string value =
      "Grüße, ☃ and 🚍 — ünïcödé \t\n\"quoted\" 'single' ; DROP TABLE prefs; --";
  s.setString(key, value);
  EXPECT_EQ(s.getString(key), value);
  // The same key without its last character is a different key.
  EXPECT_FALSE(s.hasKey("Münze_🚌_日本"));
  s.setInt("Ключ", -5);
  EXPECT_EQ(s.getInt("Ключ"), -5);

  // Embedded NUL bytes are part of keys and values.
  const std::string nulKey("a\0b", 3);
  // The explicit length keeps all 4 bytes, the final NUL included. Built from the literal alone,
  // the string would end after "x".
  const std::string nulValue("x\0y\0", 4);
  s.setString(nulKey, nulValue);
  EXPECT_EQ(s.getString(nulKey), nulValue);
  // Cut at its NUL, the 3-byte key would have been stored as "a".
  EXPECT_FALSE(s.hasKey("a"));
  EXPECT_TRUE(s.hasKey(""));
  s.deleteKey("");
  EXPECT_FALSE(s.hasKey(""));
  // Deleting the empty key removes that key only.
  EXPECT_TRUE(s.hasKey(nulKey));

  // At 200000 bytes the value is larger than SQLite's biggest page of 65536, so in the file it has
  // to span several pages.
  const std::string big(200000, 'z');
  s.setString("big", big);
  EXPECT_EQ(s.getString("big"), big);
}

// What the game reads on a fresh installation, and keys that look alike.
TYPED_TEST(PrefsRules, FreshInstallationReadsOfUnlockedLevels) {
  // Two readers use different fallbacks for the same absent key, so they see 1 and 0 until
  // something is written.
  auto& s = this->s();
  EXPECT_EQ(s.getInt("UnlockedLevels", 1), 1);  // the menu
  EXPECT_EQ(s.getInt("UnlockedLevels"), 0);     // the gameplay scene
  int played = 1;
  // With the key absent this compares 2 > 0 and stores 2. From then on both readers get 2, and the
  // menu's fallback of 1 no longer matters.
  if (played + 1 > s.getInt("UnlockedLevels")) s.setInt("UnlockedLevels", played + 1);
  EXPECT_EQ(s.getInt("UnlockedLevels", 1), 2);
  EXPECT_EQ(s.getInt("Mode"), 0);  // absent Mode: timed
  EXPECT_EQ(s.getInt("dailyon", 1), 1);
}

// ---- the process-wide store -------------------------------------------------------------

TEST(ProcessPrefs, WithNothingSetIsAMemoryStore) {
  // The store is shared by the whole process, so the test first drops whatever may have been
  // installed before it.
  eng::setPrefs(nullptr);
  auto& p = eng::prefs();
  EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(&p), nullptr);
  EXPECT_EQ(p.getInt("Coins"), 0);
  p.setInt("Coins", 3);
  EXPECT_EQ(eng::prefs().getInt("Coins"), 3);  // the same store on every call
  eng::setPrefs(nullptr);
  // Asks prefs() again, since p refers to the store from before the reset.
  EXPECT_FALSE(eng::prefs().hasKey("Coins"));  // reset: a fresh memory store
}

TEST(ProcessPrefs, SetPrefsInstallsTheGivenStore) {
  TempDir dir;
  std::string error;
  std::shared_ptr<PreferenceStore> store = SqlitePreferenceStore::open(dir.file("p.db"), &error);
  ASSERT_TRUE(store) << error;
  eng::setPrefs(store);
  // Compares addresses: prefs() must hand out this very object, not a copy of its contents.
  EXPECT_EQ(&eng::prefs(), store.get());
  eng::prefs().setInt("Coins", 11);
  EXPECT_EQ(store->getInt("Coins"), 11);
  // The test gives up its own share first. While it held one, the reset below could not close the
  // file.
  store.reset();
  eng::setPrefs(nullptr);  // releases the file
  auto again = SqlitePreferenceStore::open(dir.file("p.db"), &error);
  ASSERT_TRUE(again) << error;
  // The value comes from the file now, as both owners of the first store have let go of it.
  EXPECT_EQ(again->getInt("Coins"), 11);
}

}  // namespace
