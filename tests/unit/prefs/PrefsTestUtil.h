// Helpers shared by the preference store tests: temporary directories, raw SQLite access and
// a log capture.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "TempDirs.h"
#include "platform/engine/Log.h"
#include "platform/engine/SqlitePreferenceStore.h"

namespace prefs_test {

using TempDir = test::TempDir;

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Opens the file with plain SQLite (no pragmas of the store), runs `sql`, returns the first
// column of the first row ("" if none), or "ERROR: ..." on failure.
inline std::string rawQuery(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    result = std::string("ERROR: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return result;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    result = std::string("ERROR: ") + sqlite3_errmsg(db);
  } else {
    int rc;
    bool first = true;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      if (first) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        result = t ? reinterpret_cast<const char*>(t) : "";
        first = false;
      }
    }
    if (rc != SQLITE_DONE) result = std::string("ERROR: ") + sqlite3_errmsg(db);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return result;
}

inline std::string rawExec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    result = std::string("ERROR: ") + sqlite3_errmsg(db);
  } else {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK)
      result = std::string("ERROR: ") + err;
    sqlite3_free(err);
  }
  sqlite3_close(db);
  return result;
}

// Opens a store that must open; a failure fails the test with its reason.
inline std::unique_ptr<eng::SqlitePreferenceStore> mustOpen(const std::string& path) {
  std::string error;
  auto s = eng::SqlitePreferenceStore::open(path, &error);
  EXPECT_TRUE(s) << error;
  return s;
}

// Captures every log line while alive.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<eng::CaptureSink>()) { eng::Log::addSink(sink_); }
  ~LogCapture() { eng::Log::removeSink(sink_); }
  eng::CaptureSink& operator*() { return *sink_; }
  eng::CaptureSink* operator->() { return sink_.get(); }
  int errors() const {
    int n = 0;
    for (auto& l : sink_->lines()) n += l.level == eng::LogLevel::Error;
    return n;
  }
  std::string all() const {
    std::string s;
    for (auto& l : sink_->lines())
      s += (l.level == eng::LogLevel::Error ? "E " : "  ") + l.text + "\n";
    return s;
  }

 private:
  std::shared_ptr<eng::CaptureSink> sink_;
};

// Limits the size of any file this process writes (the classic way to provoke ENOSPC-like
// write failures without a full disk); restored on destruction.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit r = saved_;
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t oldHandler_;
};

}  // namespace prefs_test
