#include "platform/engine/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <vector>

#include "platform/engine/Log.h"

namespace eng {

namespace {

constexpr int32_t kApplicationId = 0x4255534C;  // 'BUSL'
constexpr int kSchemaVersion = 1;
// Compared verbatim with the text SQLite keeps in sqlite_schema, so do not reformat it.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT NOT NULL COLLATE BINARY PRIMARY KEY, "
    "type INTEGER NOT NULL CHECK (type IN (0, 1)), value ANY NOT NULL, "
    "CHECK ((type = 0 AND typeof(value) = 'integer') OR (type = 1 AND typeof(value) = 'text'))) "
    "STRICT, WITHOUT ROWID";
// Pragmas take no bound parameters; the numbers are kApplicationId and kSchemaVersion.
constexpr const char* kStampHeader = "PRAGMA application_id=1112888140; PRAGMA user_version=1";
static_assert(kApplicationId == 1112888140 && kSchemaVersion == 1, "update kStampHeader");
constexpr const char* kPutSql =
    "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kEraseSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kEraseAllSql = "DELETE FROM prefs";
constexpr int kTypeInt = 0;
constexpr int kTypeString = 1;
const char* const kSidecars[] = {"-wal", "-shm", "-journal"};

namespace fs = std::filesystem;

bool pathExists(const std::string& p) {
  struct stat st;
  return ::lstat(p.c_str(), &st) == 0;
}

std::string errorText(sqlite3* db, int rc) {
  std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (msg.empty()) msg = sqlite3_errstr(rc);
  // "disk I/O error" alone does not say whether the disk is full, failing or the file too large.
  const int primary = rc & 0xff;
  const int os = db ? sqlite3_system_errno(db) : 0;
  if (os != 0 && (primary == SQLITE_IOERR || primary == SQLITE_FULL))
    msg += std::string(" (") + std::strerror(os) + ")";
  return msg;
}

bool isDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string localStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// rename() that never replaces an existing file. false with errno EEXIST when `to` exists.
bool renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // File system without RENAME_NOREPLACE: a hard link fails on an existing target.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  if (pathExists(to)) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// Moves `path` (and its -wal/-shm/-journal files) to "<path>.damaged-<stamp>[-N]" without
// replacing anything. Returns the new name of the main file, or empty with `error` set.
std::string moveAside(const std::string& path, bool mainExists, std::string& error) {
  std::string stamp = localStamp();
  for (int n = 1; n < 1000; ++n) {
    std::string target = path + ".damaged-" + stamp + (n > 1 ? "-" + std::to_string(n) : "");
    bool taken = pathExists(target);
    for (const char* s : kSidecars) taken = taken || pathExists(target + s);
    if (taken) continue;
    if (mainExists && !renameNoReplace(path, target)) {
      if (errno == EEXIST) continue;
      error = "could not move it to " + target + ": " + std::strerror(errno);
      return {};
    }
    for (const char* s : kSidecars) {
      if (pathExists(path + s) && !renameNoReplace(path + s, target + s)) {
        error = "could not move " + path + s + " to " + target + s + ": " + std::strerror(errno);
        return {};
      }
    }
    return target;
  }
  error = "could not find a free name to move it to";
  return {};
}

// Why a file cannot be created or written, in words a player can act on.
std::string locationHint(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) parent = ".";
  std::error_code ec;
  if (!fs::exists(parent, ec)) return "the directory " + parent.string() + " does not exist";
  if (!fs::is_directory(parent, ec)) return parent.string() + " is not a directory";
  if (::access(parent.c_str(), W_OK) != 0)
    return "the directory " + parent.string() + " is not writable";
  if (pathExists(path) && ::access(path.c_str(), R_OK | W_OK) != 0)
    return "the file is not readable and writable";
  return {};
}

enum class Outcome { Ok, Damaged, Unusable };

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

int prepare(sqlite3* db, const char* sql, sqlite3_stmt** out) {
  return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
}

int32_t clampToInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace

struct SqlitePreferenceStore::Connection {
  sqlite3* db = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;

  ~Connection() {
    sqlite3_finalize(put);
    sqlite3_finalize(erase);
    sqlite3_finalize(eraseAll);
    if (db) sqlite3_close_v2(db);
  }

  int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  // Runs a statement whose result is one text column; collects the rows.
  int rows(const char* sql, std::vector<std::string>& out) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(s.stmt, 0);
      out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  int intPragma(const char* sql, int64_t& out) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s.stmt);
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    out = sqlite3_column_int64(s.stmt, 0);
    return SQLITE_OK;
  }
};

namespace {

struct Opened {
  Outcome outcome = Outcome::Unusable;
  std::string reason;
};

// The failure of an SQLite call made while opening: content damage or an unusable location.
Opened failed(sqlite3* db, int rc, const std::string& doing, const std::string& path) {
  Opened o;
  if (isDamageCode(rc)) {
    o.outcome = Outcome::Damaged;
    o.reason =
        (rc & 0xff) == SQLITE_NOTADB ? "not a SQLite database" : "corrupt: " + errorText(db, rc);
    return o;
  }
  o.outcome = Outcome::Unusable;
  int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    o.reason = "the file is in use by another process (is another copy of the game running?)";
    return o;
  }
  o.reason = doing + ": " + errorText(db, rc);
  std::string hint = locationHint(path);
  if (!hint.empty()) o.reason += " (" + hint + ")";
  return o;
}

// Every row of the table into `values`; ints outside the 32-bit range are clamped and reported.
Opened loadRows(SqlitePreferenceStore::Connection& conn, const std::string& path,
                std::unordered_map<std::string, std::variant<int32_t, std::string>>& values) {
  sqlite3* db = conn.db;
  values.clear();
  Statement s;
  int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &s.stmt, nullptr);
  if (rc != SQLITE_OK) return failed(db, rc, "cannot read it", path);
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    const char* k = static_cast<const char*>(sqlite3_column_blob(s.stmt, 0));
    std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s.stmt, 0)));
    int type = sqlite3_column_int(s.stmt, 1);
    if (type == kTypeInt) {
      int64_t v = sqlite3_column_int64(s.stmt, 2);
      int32_t clamped = clampToInt32(v);
      if (clamped != v)
        Log::error("preference store " + path + ": \"" + key + "\" holds " + std::to_string(v) +
                   ", outside the 32-bit range; it reads as " + std::to_string(clamped));
      values.insert_or_assign(std::move(key), clamped);
    } else {
      const char* t = static_cast<const char*>(sqlite3_column_blob(s.stmt, 2));
      values.insert_or_assign(
          std::move(key),
          std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s.stmt, 2))));
    }
  }
  if (rc != SQLITE_DONE) return failed(db, rc, "cannot read its rows", path);
  return Opened{Outcome::Ok, {}};
}

// Opens `path`, checks that it is a sound store (or an empty database, which it initialises),
// sets the durability pragmas, prepares the statements and loads every row into `values`.
// Read-only connections check and load the file and nothing else: no lock, no journal mode,
// no statements. Immutable ones also skip the shared-memory index a read-only directory has no
// room for (only sound when there is no write-ahead log to replay).
enum class Access { ReadWrite, Create, ReadOnly, Immutable };

// An SQLite URI for `path`: the characters URIs give a meaning to are escaped.
std::string readOnlyUri(const std::string& path, bool immutable) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      uri += buf;
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

Opened openConnection(const std::string& path, Access access,
                      std::unique_ptr<SqlitePreferenceStore::Connection>& out,
                      std::unordered_map<std::string, std::variant<int32_t, std::string>>& values) {
  auto conn = std::make_unique<SqlitePreferenceStore::Connection>();
  const bool readOnly = access == Access::ReadOnly || access == Access::Immutable;
  const int flags = (readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE) |
                    SQLITE_OPEN_NOMUTEX | (access == Access::Create ? SQLITE_OPEN_CREATE : 0);
  const std::string name = readOnly ? readOnlyUri(path, access == Access::Immutable) : path;
  int rc = sqlite3_open_v2(name.c_str(), &conn->db, flags, nullptr);
  if (rc != SQLITE_OK) return failed(conn->db, rc, "cannot open it", path);
  sqlite3* db = conn->db;
  sqlite3_extended_result_codes(db, 1);
  // While checking, closing must not checkpoint a WAL into a file that may be moved aside:
  // the damaged file keeps its original bytes.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_busy_timeout(db, 200);
  if (!readOnly && sqlite3_db_readonly(db, "main") == 1) {
    Opened o;
    o.reason = "the file is read-only";
    std::string hint = locationHint(path);
    if (!hint.empty()) o.reason += " (" + hint + ")";
    return o;
  }
  // Set before the first read so a WAL is used with heap memory (no -shm) and the file stays
  // locked against other processes for as long as the store is open.
  if (!readOnly) {
    rc = conn->exec("PRAGMA locking_mode=EXCLUSIVE");
    if (rc != SQLITE_OK) return failed(db, rc, "cannot lock it", path);
  }

  std::vector<std::string> check;
  rc = conn->rows("PRAGMA integrity_check(10)", check);
  if (rc != SQLITE_OK) return failed(db, rc, "cannot read it", path);
  if (check.size() != 1 || check[0] != "ok") {
    Opened o{Outcome::Damaged, "integrity check failed:"};
    for (auto& line : check) o.reason += " " + line + ";";
    o.reason.pop_back();
    return o;
  }

  // Schema: either an empty database (new file) or exactly our table.
  bool fresh = false;
  {
    Statement s;
    rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return failed(db, rc, "cannot read its schema", path);
    int objects = 0;
    std::string problem;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
      ++objects;
      auto text = [&](int i) {
        const unsigned char* t = sqlite3_column_text(s.stmt, i);
        return std::string(t ? reinterpret_cast<const char*>(t) : "");
      };
      std::string type = text(0), name = text(1), sql = text(2);
      if (type == "table" && name == "prefs") {
        if (sql != kCreateTable && problem.empty()) problem = "the table prefs has another layout";
      } else if (problem.empty()) {
        problem = "unexpected " + type + " " + name;
      }
    }
    if (rc != SQLITE_DONE) return failed(db, rc, "cannot read its schema", path);
    if (objects == 0) {
      fresh = true;
    } else {
      int64_t appId = 0, version = 0;
      if ((rc = conn->intPragma("PRAGMA application_id", appId)) != SQLITE_OK ||
          (rc = conn->intPragma("PRAGMA user_version", version)) != SQLITE_OK)
        return failed(db, rc, "cannot read its header", path);
      if (problem.empty() && appId != kApplicationId)
        problem = "application id " + std::to_string(appId) + " is not Busline's";
      if (problem.empty() && version != kSchemaVersion)
        problem = "schema version " + std::to_string(version) + " (expected " +
                  std::to_string(kSchemaVersion) + ")";
      if (problem.empty() && objects != 1) problem = "unexpected extra schema objects";
      if (!problem.empty()) return Opened{Outcome::Damaged, "not a preference store: " + problem};
    }
  }

  if (readOnly) {
    if (!fresh) {
      Opened o = loadRows(*conn, path, values);
      if (o.outcome != Outcome::Ok) return o;
    }
    out = std::move(conn);
    return Opened{Outcome::Ok, {}};
  }

  std::vector<std::string> mode;
  rc = conn->rows("PRAGMA journal_mode=WAL", mode);
  if (rc != SQLITE_OK) return failed(db, rc, "cannot switch it to WAL mode", path);
  if (mode.size() != 1 || mode[0] != "wal") {
    Opened o;
    o.reason = "cannot switch it to WAL mode (journal mode stays " +
               (mode.empty() ? std::string("unknown") : mode[0]) + ")";
    std::string hint = locationHint(path);
    if (!hint.empty()) o.reason += " (" + hint + ")";
    return o;
  }
  rc = conn->exec("PRAGMA synchronous=NORMAL");
  if (rc != SQLITE_OK) return failed(db, rc, "cannot set synchronous=NORMAL", path);

  if (fresh) {
    rc = conn->exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = conn->exec(kCreateTable);
    if (rc == SQLITE_OK) rc = conn->exec(kStampHeader);
    if (rc == SQLITE_OK) rc = conn->exec("COMMIT");
    if (rc != SQLITE_OK) {
      Opened o = failed(db, rc, "cannot create the table", path);
      if (!sqlite3_get_autocommit(db)) conn->exec("ROLLBACK");
      return o;
    }
  } else {
    // Takes the write lock now, so a second process fails at open instead of at a write.
    rc = conn->exec("BEGIN EXCLUSIVE; COMMIT;");
    if (rc != SQLITE_OK) {
      Opened o = failed(db, rc, "cannot lock it for writing", path);
      if (!sqlite3_get_autocommit(db)) conn->exec("ROLLBACK");
      return o;
    }
  }

  if ((rc = prepare(db, kPutSql, &conn->put)) != SQLITE_OK ||
      (rc = prepare(db, kEraseSql, &conn->erase)) != SQLITE_OK ||
      (rc = prepare(db, kEraseAllSql, &conn->eraseAll)) != SQLITE_OK)
    return failed(db, rc, "cannot prepare its statements", path);

  Opened loaded = loadRows(*conn, path, values);
  if (loaded.outcome != Outcome::Ok) return loaded;

  // From now on a normal close checkpoints the WAL into the file and removes it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  out = std::move(conn);
  return Opened{Outcome::Ok, {}};
}

// Closes a connection that is not kept (a failed attempt, or a read-only look) and removes
// sidecar files it created empty (the file's own -wal or -journal, if it had one, stays with it).
void discardAttempt(std::unique_ptr<SqlitePreferenceStore::Connection>& conn,
                    const std::string& path, const bool (&hadSidecar)[3]) {
  conn.reset();
  for (int i = 0; i < 3; ++i) {
    std::string p = path + kSidecars[i];
    struct stat st;
    if (!hadSidecar[i] && ::stat(p.c_str(), &st) == 0 && st.st_size == 0) ::unlink(p.c_str());
  }
}

// Copies a store file and its write-ahead log into a new private folder of the temporary
// directory as "prefs" and "prefs-wal". Returns the folder, or empty with `error` set.
std::string copyWithLog(const std::string& path, std::string& error) {
  std::error_code ec;
  std::string dir = (fs::temp_directory_path(ec) / "busline-store-XXXXXX").string();
  if (ec || !::mkdtemp(dir.data())) {
    error = "no private folder can be made in the temporary directory: " +
            (ec ? ec.message() : std::string(std::strerror(errno)));
    return {};
  }
  for (const char* suffix : {"", "-wal"}) {
    if (!fs::copy_file(path + suffix, dir + "/prefs" + suffix, ec)) {
      error = "copying " + path + suffix + " to " + dir + " failed: " + ec.message();
      fs::remove_all(dir, ec);
      return {};
    }
  }
  return dir;
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::open(const std::string& path,
                                                                   std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<SqlitePreferenceStore> {
    std::string msg = "preference store " + path + ": " + why;
    if (error)
      *error = msg;
    else
      Log::error(msg);
    return nullptr;
  };
  if (path.empty()) return fail("no file name given");
  std::error_code ec;
  if (fs::is_directory(path, ec)) return fail("it is a directory, not a file");

  std::unique_ptr<Connection> conn;
  PrefValueMap values;
  std::string movedAside;
  bool exists = pathExists(path);
  if (!exists) {
    // A write-ahead log without its database would be replayed into the new file.
    bool orphan = false;
    for (const char* s : kSidecars) orphan = orphan || pathExists(path + s);
    if (orphan) {
      std::string err;
      std::string moved = moveAside(path, false, err);
      if (moved.empty()) return fail("found journal files without their database and " + err);
      Log::error("preference store " + path +
                 ": found journal files without their database; moved them aside to " + moved +
                 "-*");
    }
  } else {
    bool had[3];
    for (int i = 0; i < 3; ++i) had[i] = pathExists(path + kSidecars[i]);
    Opened o = openConnection(path, Access::ReadWrite, conn, values);
    if (o.outcome == Outcome::Unusable) {
      discardAttempt(conn, path, had);
      return fail(o.reason);
    }
    if (o.outcome == Outcome::Damaged) {
      discardAttempt(conn, path, had);
      std::string err;
      movedAside = moveAside(path, true, err);
      if (movedAside.empty()) return fail("the file is damaged (" + o.reason + ") and " + err);
      Log::error("preference store " + path + " is damaged (" + o.reason + "); moved it aside to " +
                 movedAside + " and started an empty store");
    }
  }
  if (!conn) {
    Opened o = openConnection(path, Access::Create, conn, values);
    if (o.outcome != Outcome::Ok) {
      conn.reset();
      return fail(o.reason);
    }
  }
  return std::unique_ptr<SqlitePreferenceStore>(
      new SqlitePreferenceStore(path, std::move(conn), std::move(values), std::move(movedAside)));
}

std::optional<PrefValueMap> SqlitePreferenceStore::readOnlySnapshot(const std::string& path,
                                                                     std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<PrefValueMap> {
    if (error) *error = "preference store " + path + ": " + why;
    return std::nullopt;
  };
  if (::access(path.c_str(), R_OK) != 0) return fail(std::string("cannot read it: ") + std::strerror(errno));
  std::unique_ptr<Connection> conn;
  PrefValueMap values;
  struct stat st;
  if (::stat((path + "-wal").c_str(), &st) != 0 || st.st_size == 0) {
    // No log to replay: the file is read as it stands, touching nothing.
    Opened o = openConnection(path, Access::Immutable, conn, values);
    conn.reset();
    if (o.outcome == Outcome::Damaged) return fail("the file is damaged (" + o.reason + ")");
    if (o.outcome != Outcome::Ok) return fail(o.reason);
    return values;
  }
  // A log left by a writer that did not close (a crash, a kill) holds the latest progress. It is
  // replayed in a private copy, so the files in place stay exactly as they are.
  std::string copyError;
  const std::string copyDir = copyWithLog(path, copyError);
  if (copyDir.empty())
    return fail("it has a write-ahead log that must be read from a copy, and " + copyError);
  Opened o = openConnection(copyDir + "/prefs", Access::ReadOnly, conn, values);
  conn.reset();
  std::error_code ec;
  fs::remove_all(copyDir, ec);
  if (o.outcome == Outcome::Damaged) return fail("the file is damaged (" + o.reason + ")");
  if (o.outcome != Outcome::Ok) return fail(o.reason);
  return values;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, std::unique_ptr<Connection> conn,
                                             PrefValueMap values,
                                             std::string movedAside)
    : path_(std::move(path)),
      conn_(std::move(conn)),
      values_(std::move(values)),
      movedAside_(std::move(movedAside)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  std::lock_guard lock(mutex_);
  // A file deleted since the last write is written again now, so quitting keeps the progress.
  std::string err;
  const bool inPlace = ensureFileInPlace(err);
  if (unsavedAll_ || !unsaved_.empty()) {
    if (!inPlace || !(flushUnsaved(err) || (foldLogIntoFile() && flushUnsaved(err))))
      Log::error("preference store " + path_ + ": closing with changes that could not be saved: " +
                 err);
  }
  conn_.reset();
}

int32_t SqlitePreferenceStore::getInt(const std::string& key, int32_t fallback) const {
  std::lock_guard lock(mutex_);
  return lookupPref(values_, key, fallback);
}

std::string SqlitePreferenceStore::getString(const std::string& key, const std::string& fallback) const {
  std::lock_guard lock(mutex_);
  return lookupPref(values_, key, fallback);
}

std::vector<std::pair<std::string, PrefValue>> SqlitePreferenceStore::entries() const {
  std::lock_guard lock(mutex_);
  return sortedPrefs(values_);
}

bool SqlitePreferenceStore::hasKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_.count(key) != 0;
}

size_t SqlitePreferenceStore::unsavedCount() const {
  std::lock_guard lock(mutex_);
  return unsavedAll_ ? values_.size() + 1 : unsaved_.size();
}

// Each change goes into the mirror first, so reads see it whatever becomes of saving it.
void SqlitePreferenceStore::setInt(const std::string& key, int32_t value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(key, value);
  save(Op::Put, key);
}

void SqlitePreferenceStore::setString(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  values_.insert_or_assign(key, value);
  save(Op::Put, key);
}

void SqlitePreferenceStore::deleteKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  values_.erase(key);
  save(Op::Erase, key);
}

void SqlitePreferenceStore::deleteAll() {
  std::lock_guard lock(mutex_);
  values_.clear();
  save(Op::EraseAll, {});
}

// One statement in autocommit mode: its own transaction, committed to the WAL before returning.
bool SqlitePreferenceStore::runWrite(Op op, const std::string& key, const Value* value,
                                     std::string& error) {
  constexpr size_t kMaxBytes = 100'000'000;  // below SQLite's length limit and INT_MAX
  if (key.size() > kMaxBytes || (value && std::holds_alternative<std::string>(*value) &&
                                 std::get<std::string>(*value).size() > kMaxBytes)) {
    error = "the key or value is longer than " + std::to_string(kMaxBytes) + " bytes";
    return false;
  }
  sqlite3_stmt* s = op == Op::Put ? conn_->put : op == Op::Erase ? conn_->erase : conn_->eraseAll;
  if (op != Op::EraseAll)
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (op == Op::Put) {
    if (const int32_t* i = std::get_if<int32_t>(value)) {
      sqlite3_bind_int(s, 2, kTypeInt);
      sqlite3_bind_int(s, 3, *i);
    } else {
      const std::string& str = std::get<std::string>(*value);
      sqlite3_bind_int(s, 2, kTypeString);
      sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
    }
  }
  int rc = sqlite3_step(s);
  if (rc != SQLITE_DONE) error = errorText(conn_->db, rc);  // before the reset clears the OS error
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  if (rc == SQLITE_DONE) return true;
  if (!sqlite3_get_autocommit(conn_->db)) conn_->exec("ROLLBACK");
  return false;
}

// The file can be deleted or replaced under an open store; writing on would then go to a file
// nobody will ever open again. Detect that and recreate the file from the mirror. false with
// the reason in `error` when it cannot be recreated.
bool SqlitePreferenceStore::ensureFileInPlace(std::string& error) {
  if (conn_) {
    int moved = 0;
    sqlite3_file_control(conn_->db, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    if (!moved) return true;
    Log::error(
        "preference store " + path_ +
        ": the file was deleted or replaced while the game was running; writing it again from "
        "the values in memory");
    // SQLite does not checkpoint a moved file on close, so do it now: the old file (if it was only
    // renamed) gets its last writes, and the -wal left at our path becomes empty.
    sqlite3_wal_checkpoint_v2(conn_->db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    conn_.reset();
    for (const char* s : kSidecars) {
      struct stat st;
      std::string p = path_ + s;
      if (::stat(p.c_str(), &st) == 0 && st.st_size == 0) ::unlink(p.c_str());
    }
  }
  unsavedAll_ = true;
  bool mainThere = pathExists(path_);
  if (mainThere || pathExists(path_ + "-wal") || pathExists(path_ + "-journal")) {
    std::string err;
    std::string moved = moveAside(path_, mainThere, err);
    if (moved.empty()) {
      error = "cannot recreate the file, something is in the way and " + err;
      return false;
    }
    Log::error("preference store " + path_ + ": moved " +
               (mainThere ? "the file found in its place aside to " + moved
                          : "journal files left without their database aside to " + moved + "-*"));
  }
  PrefValueMap ignored;
  Opened o = openConnection(path_, Access::Create, conn_, ignored);
  if (o.outcome != Outcome::Ok) {
    conn_.reset();
    error = "cannot recreate the file: " + o.reason;
    return false;
  }
  return true;
}

// Writes the changes that failed earlier, in one transaction.
bool SqlitePreferenceStore::flushUnsaved(std::string& error) {
  int rc = conn_->exec("BEGIN IMMEDIATE");
  bool ok = rc == SQLITE_OK;
  if (!ok) error = errorText(conn_->db, rc);
  if (ok && unsavedAll_) {
    rc = sqlite3_step(conn_->eraseAll);
    sqlite3_reset(conn_->eraseAll);
    ok = rc == SQLITE_DONE;
    if (!ok) error = errorText(conn_->db, rc);
    for (auto it = values_.begin(); ok && it != values_.end(); ++it)
      ok = runWrite(Op::Put, it->first, &it->second, error);
  } else {
    for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) {
      auto v = values_.find(*it);
      ok = v == values_.end() ? runWrite(Op::Erase, *it, nullptr, error)
                              : runWrite(Op::Put, *it, &v->second, error);
    }
  }
  if (ok) {
    rc = conn_->exec("COMMIT");
    ok = rc == SQLITE_OK;
    if (!ok) error = errorText(conn_->db, rc);
  }
  if (!ok) {
    if (!sqlite3_get_autocommit(conn_->db)) conn_->exec("ROLLBACK");
    return false;
  }
  unsavedAll_ = false;
  unsaved_.clear();
  return true;
}

// A WAL that cannot grow any more (disk full, file size limit) is folded into the database
// file and emptied: the file only grows by pages it did not have, so the write often fits then.
bool SqlitePreferenceStore::foldLogIntoFile() {
  return sqlite3_wal_checkpoint_v2(conn_->db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                   nullptr) == SQLITE_OK;
}

void SqlitePreferenceStore::remember(Op op, const std::string& key) {
  if (op == Op::EraseAll) {
    unsavedAll_ = true;
    unsaved_.clear();
  } else if (!unsavedAll_) {
    unsaved_.insert(key);
  }
}

// Called with the mutex held, after the mirror took the change. Every write takes its value
// from the mirror, so changes may reach the file in any grouping without an older value landing
// over a newer one. With nothing pending the change is one statement in its own transaction;
// after a failure everything unsaved goes together.
void SqlitePreferenceStore::save(Op op, const std::string& key) {
  std::string error;
  const bool inPlace = ensureFileInPlace(error);  // a file made again has everything pending
  const bool pending = unsavedAll_ || !unsaved_.empty();
  remember(op, key);
  if (inPlace) {
    bool saved = pending ? flushUnsaved(error) : saveOne(op, key, error);
    if (!saved && foldLogIntoFile()) saved = flushUnsaved(error);
    // A change the file refuses (too long, say) must not hold back the others: this one alone.
    std::string ignored;
    if (!saved && pending && !unsavedAll_) saveOne(op, key, ignored);
  }
  if (!unsavedAll_ && unsaved_.empty()) {
    reportSaved();
    return;
  }
  reportFault((op == Op::Put     ? "cannot save \"" + key + "\""
               : op == Op::Erase ? "cannot delete \"" + key + "\""
                                 : std::string("cannot delete all keys")) +
              ": " + error);
}

// Writes one remembered change as the mirror has it and forgets it once it is in the file.
bool SqlitePreferenceStore::saveOne(Op op, const std::string& key, std::string& error) {
  auto v = values_.find(key);
  if (!runWrite(op, key, op == Op::Put ? &v->second : nullptr, error)) return false;
  if (op == Op::EraseAll) unsavedAll_ = false;
  else unsaved_.erase(key);
  return true;
}

// One line when a fault starts, however many writes fail while it lasts.
void SqlitePreferenceStore::reportFault(const std::string& what) {
  if (faulted_) return;
  faulted_ = true;
  Log::error("preference store " + path_ + ": " + what +
             "; changes are kept in memory and saved as soon as the file can be written again");
}

void SqlitePreferenceStore::reportSaved() {
  if (!faulted_) return;
  faulted_ = false;
  Log::print("preference store " + path_ +
             ": changes that could not be saved earlier are saved now");
}

}  // namespace eng
