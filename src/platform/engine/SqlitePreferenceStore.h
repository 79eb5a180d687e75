// The durable preference store: one SQLite file, one small table, one transaction per write.
//
// File format: table `prefs` (key TEXT PRIMARY KEY, BINARY collation; type 0 = int, 1 = string;
// value), STRICT and WITHOUT ROWID, application_id 'BUSL', user_version 1.
//
// Durability: journal_mode=WAL, synchronous=NORMAL, locking_mode=EXCLUSIVE. A write returns only
// after its commit record is in the WAL file (written with write(2), so it is in the kernel's
// page cache): killing the process at any point, SIGKILL included, loses no acknowledged write;
// the next open replays the WAL. Only a power loss or kernel crash can lose the last few
// acknowledged writes (never corrupting the file); FULL would cover that at ~6x the cost.
// The exclusive lock also keeps a second instance of the game off the same file, which is what
// makes the in-memory mirror used for reads safe.
//
// Ints are 32-bit. A stored integer outside the int32 range (only possible in a file edited by
// hand) is clamped to INT32_MIN / INT32_MAX when the file is loaded, with an error logged.
//
// Opening: a file that is not a valid store (not SQLite, integrity_check not "ok", another schema)
// is reported with Log::error, moved aside to "<file>.damaged-<YYYYmmdd-HHMMSS>[-N]" (its -wal /
// -journal files go along with the same suffix) and replaced by an empty store. A file or
// directory that cannot be opened or written (permissions, missing directory, locked by another
// process) is not touched: open() returns nullptr and the reason.
//
// Writes that fail at run time (disk full, I/O error) are kept in memory, so the rest of the run
// still sees them, and written again, all in one transaction, with each later write (and when
// that fails, the later write alone, so one change too large for the room left holds back no
// other). A failed write first folds the WAL into the file (freeing the log's space) and tries
// once more. A
// fault is reported with one Log::error line when it starts, however many writes it takes, and
// one line when everything is saved again; closing with changes still unsaved says so too.
// Writes acknowledged before a fault stay in the file whatever happens after.
// If the file is deleted or replaced while open, the store says so and recreates it from
// memory at the original path (anything found there is moved aside first).
//
// A store that may only be read (readOnlySnapshot) is read with its WAL, when it has one, from
// a private copy of the two files in the temporary directory: SQLite cannot replay a log in a
// directory it may not write without the log's index file, which a killed writer may not leave.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/engine/PrefValueMap.h"
#include "platform/engine/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  // Opens or creates the store file at `path` (its directory must exist). On failure returns
  // nullptr and puts the reason in *error (or logs it with Log::error when error is null).
  static std::unique_ptr<SqlitePreferenceStore> open(const std::string& path,
                                                     std::string* error = nullptr);
  // Reads every key of a store file the game may read but not write (file or directory
  // read-only), changing nothing on disk. nullopt with the reason in *error when the file is
  // not a sound store or cannot be read.
  static std::optional<PrefValueMap> readOnlySnapshot(const std::string& path, std::string* error);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int32_t getInt(const std::string& key, int32_t fallback = 0) const override;
  void setInt(const std::string& key, int32_t value) override;
  std::string getString(const std::string& key, const std::string& fallback = "") const override;
  void setString(const std::string& key, const std::string& value) override;
  bool hasKey(const std::string& key) const override;
  void deleteKey(const std::string& key) override;
  void deleteAll() override;
  std::vector<std::pair<std::string, PrefValue>> entries() const override;

  const std::string& path() const { return path_; }
  // Where a damaged file found at open was moved to; empty when the file was fine or new.
  const std::string& movedAsidePath() const { return movedAside_; }
  // Changes made in this run that are not in the file yet (their write failed).
  size_t unsavedCount() const;

  using Value = PrefValue;
  struct Connection;  // implementation detail: an open, checked sqlite3 handle and its statements

 private:
  SqlitePreferenceStore(std::string path, std::unique_ptr<Connection> conn,
                        PrefValueMap values, std::string movedAside);

  enum class Op { Put, Erase, EraseAll };
  void save(Op op, const std::string& key);
  bool saveOne(Op op, const std::string& key, std::string& error);
  void remember(Op op, const std::string& key);
  bool runWrite(Op op, const std::string& key, const Value* value, std::string& error);
  bool ensureFileInPlace(std::string& error);
  bool flushUnsaved(std::string& error);
  bool foldLogIntoFile();
  void reportFault(const std::string& what);
  void reportSaved();

  mutable std::mutex mutex_;
  std::string path_;
  std::unique_ptr<Connection>
      conn_;  // null only after the file vanished and could not be recreated
  PrefValueMap values_;  // mirror of the table, loaded at open
  std::string movedAside_;
  std::set<std::string> unsaved_;  // keys whose last change did not reach the file
  bool unsavedAll_ = false;        // a deleteAll (or a whole-file rewrite) did not reach the file
  bool faulted_ = false;           // a write fault was reported and not yet recovered from
};

}  // namespace eng
