// Preference store write latency against a raw SQLite transaction with the same settings.
//
//   BM_StoreSetInt          SqlitePreferenceStore::setInt (one autocommit upsert + mirror update
//                           + the check that the file is still in place)
//   BM_RawSqliteWal         the same upsert done directly with sqlite3: same table, same pragmas
//                           (WAL, synchronous=NORMAL, locking_mode=EXCLUSIVE), prepared statement
//   BM_RawSqliteWalShared   the raw transaction with the default (shared) locking mode, for
//                           comparison with design.md's reference figure
//   BM_StoreGetInt          a read (served from the in-memory mirror)
//
// Files live in a fresh temporary directory ($TMPDIR or /tmp). At the end the program prints the
// medians and the ratio store / raw (design.md section 7: at most 1.5).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchMedians.h"
#include "platform/engine/Log.h"
#include "platform/engine/SqlitePreferenceStore.h"

namespace {

std::string tempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/busline-bench-prefs-XXXXXX";
  if (!::mkdtemp(tmpl.data())) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  return tmpl;
}

struct Dir {
  std::string path = tempDir();
  ~Dir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

std::vector<std::string> keys() {
  std::vector<std::string> k;
  for (int i = 0; i < 64; ++i) k.push_back("VehicleLock" + std::to_string(i));
  return k;
}

// A fresh store in `dir`; null (and the benchmark skipped with the reason) when it cannot open.
std::unique_ptr<eng::SqlitePreferenceStore> openStore(benchmark::State& state, const Dir& dir) {
  std::string error;
  auto store = eng::SqlitePreferenceStore::open(dir.path + "/prefs.db", &error);
  if (!store) state.SkipWithError(error.c_str());
  return store;
}

void BM_StoreSetInt(benchmark::State& state) {
  Dir dir;
  auto store = openStore(state, dir);
  if (!store) return;
  const auto k = keys();
  int32_t i = 0;
  for (auto _ : state) {
    store->setInt(k[i & 63], i);
    ++i;
  }
  if (store->unsavedCount() != 0) state.SkipWithError("writes failed");
}

void rawTransaction(benchmark::State& state, bool exclusive) {
  Dir dir;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((dir.path + "/raw.db").c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    state.SkipWithError("open failed");
    return;
  }
  std::string setup =
      std::string(exclusive ? "PRAGMA locking_mode=EXCLUSIVE;" : "") +
      "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
      "CREATE TABLE prefs (key TEXT NOT NULL COLLATE BINARY PRIMARY KEY, "
      "type INTEGER NOT NULL CHECK (type IN (0, 1)), value ANY NOT NULL, "
      "CHECK ((type = 0 AND typeof(value) = 'integer') OR (type = 1 AND typeof(value) = 'text'))) "
      "STRICT, WITHOUT ROWID;";
  sqlite3_stmt* put = nullptr;
  if (sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
                         -1, SQLITE_PREPARE_PERSISTENT, &put, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_close(db);
    return;
  }
  const auto k = keys();
  int32_t i = 0;
  for (auto _ : state) {
    const std::string& key = k[i & 63];
    sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(put, 2, 0);
    sqlite3_bind_int(put, 3, i);
    if (sqlite3_step(put) != SQLITE_DONE) {
      state.SkipWithError(sqlite3_errmsg(db));
      break;
    }
    sqlite3_reset(put);
    ++i;
  }
  sqlite3_finalize(put);
  sqlite3_close(db);
}

void BM_RawSqliteWal(benchmark::State& state) { rawTransaction(state, true); }
void BM_RawSqliteWalShared(benchmark::State& state) { rawTransaction(state, false); }

void BM_StoreGetInt(benchmark::State& state) {
  Dir dir;
  auto store = openStore(state, dir);
  if (!store) return;
  const auto k = keys();
  for (int i = 0; i < 64; ++i) store->setInt(k[i], i);
  int32_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->getInt(k[i & 63]));
    ++i;
  }
}

BENCHMARK(BM_StoreSetInt)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Apply(bench::compared);
BENCHMARK(BM_RawSqliteWal)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Apply(bench::compared);
BENCHMARK(BM_RawSqliteWalShared)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Apply(bench::compared);
BENCHMARK(BM_StoreGetInt)
    ->Unit(benchmark::kNanosecond)
    ->Apply(bench::compared);

}  // namespace

int main(int argc, char** argv) {
  std::optional<bench::Medians> medians = bench::runInterleaved(argc, argv);
  if (!medians) return 1;
  auto& m = *medians;
  auto show = [&](const char* name) {
    if (m.count(name)) std::printf("  %-24s median %8.3f us\n", name, m[name]);
  };
  std::printf(
      "\nPreference store write vs raw SQLite WAL transaction (medians of %d repetitions):\n",
      bench::kRepetitions);
  show("BM_StoreSetInt");
  show("BM_RawSqliteWal");
  show("BM_RawSqliteWalShared");
  show("BM_StoreGetInt");
  if (m.count("BM_StoreSetInt") && m.count("BM_RawSqliteWal") && m["BM_RawSqliteWal"] > 0) {
    double ratio = m["BM_StoreSetInt"] / m["BM_RawSqliteWal"];
    std::printf("  ratio store / raw (same pragmas) = %.3f  (target <= 1.5: %s)\n", ratio,
                ratio <= 1.5 ? "met" : "NOT met");
  }
  if (m.count("BM_StoreSetInt") && m.count("BM_RawSqliteWalShared") &&
      m["BM_RawSqliteWalShared"] > 0)
    std::printf("  ratio store / raw (shared locking) = %.3f\n",
                m["BM_StoreSetInt"] / m["BM_RawSqliteWalShared"]);
  return 0;
}
