// A SQLite file system of the tests' own: the default one, passed through, with faults the test
// switches on for the write-ahead log or the database file. While one exists it is SQLite's
// default, so the store under test uses it without knowing.
#pragma once

#include <sqlite3.h>

#include <atomic>

namespace prefs_test {

class FaultVfs {
 public:
  enum class File { Log, Database };
  enum class Fault {
    None,
    WriteError,  // a write fails with nothing written (EIO)
    ShortWrite,  // half of a write lands, then the disk is full
    SyncError,   // fsync fails
    ReadError,   // a read fails (EIO)
  };

  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  void arm(File file, Fault fault) {
    file_ = file;
    fault_ = fault;
  }
  void disarm() { fault_ = Fault::None; }
  // How many calls the armed faults have failed so far.
  int hits() const { return hits_; }

  // For the file methods: the fault to give a call of `kind` on a file of `file`, counted.
  bool strikes(File file, Fault kind) {
    if (fault_ != kind || file_ != file) return false;
    ++hits_;
    return true;
  }
  sqlite3_vfs* real() const { return real_; }

 private:
  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  std::atomic<File> file_{File::Log};
  std::atomic<Fault> fault_{Fault::None};
  std::atomic<int> hits_{0};
};

}  // namespace prefs_test
