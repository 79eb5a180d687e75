/*
 * Puts a layer between SQLite and its default file system that forwards each call, with a check
 * against the armed fault ahead of reads, writes and syncs. File calls find their FaultVfs through
 * a header in front of the real file's memory, file system calls through pAppData. The constructor
 * makes the layer the default and the destructor gives that place back, so a database opened in
 * between must be closed before the object goes: its open files still point to it.
 */
#include "FaultVfs.h"

#include <cstring>
#include <stdexcept>

namespace prefs_test {

namespace {

// Our file: its header, then the real file of the wrapped file system.
struct FaultFile {
  // Must stay the first member: SQLite only knows a sqlite3_file pointer, and of() casts that same
  // address back to FaultFile.
  sqlite3_file base;
  FaultVfs* owner;
  FaultVfs::File kind;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
// With 8-byte pointers the header takes 8 + 8 + 4 bytes and 4 of padding, so the real file starts
// at byte 24.
static_assert(sizeof(FaultFile) % 8 == 0, "the real file must stay aligned");

FaultFile* of(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f); }
sqlite3_file* real(sqlite3_file* f) { return of(f)->real(); }
const sqlite3_io_methods* io(sqlite3_file* f) { return real(f)->pMethods; }

int fClose(sqlite3_file* f) { return io(f)->xClose(real(f)); }
int fRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
  if (of(f)->owner->strikes(of(f)->kind, FaultVfs::Fault::ReadError)) return SQLITE_IOERR_READ;
  return io(f)->xRead(real(f), buf, n, at);
}
int fWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
  FaultFile* ff = of(f);
  // Only one fault is armed at a time, so asking for both kinds in turn counts a failed write
  // once.
  if (ff->owner->strikes(ff->kind, FaultVfs::Fault::WriteError)) return SQLITE_IOERR_WRITE;
  if (ff->owner->strikes(ff->kind, FaultVfs::Fault::ShortWrite)) {
    // A write of 4096 bytes leaves its first 2048 in the file. The caller gets SQLITE_FULL
    // whatever this inner write returns.
    io(f)->xWrite(real(f), buf, n / 2, at);
    return SQLITE_FULL;
  }
  return io(f)->xWrite(real(f), buf, n, at);
}
int fTruncate(sqlite3_file* f, sqlite3_int64 size) { return io(f)->xTruncate(real(f), size); }
int fSync(sqlite3_file* f, int flags) {
  if (of(f)->owner->strikes(of(f)->kind, FaultVfs::Fault::SyncError)) return SQLITE_IOERR_FSYNC;
  return io(f)->xSync(real(f), flags);
}
int fFileSize(sqlite3_file* f, sqlite3_int64* size) { return io(f)->xFileSize(real(f), size); }
int fLock(sqlite3_file* f, int level) { return io(f)->xLock(real(f), level); }
int fUnlock(sqlite3_file* f, int level) { return io(f)->xUnlock(real(f), level); }
int fCheckReservedLock(sqlite3_file* f, int* out) { return io(f)->xCheckReservedLock(real(f), out); }
int fFileControl(sqlite3_file* f, int op, void* arg) { return io(f)->xFileControl(real(f), op, arg); }
int fSectorSize(sqlite3_file* f) { return io(f)->xSectorSize(real(f)); }
int fDeviceCharacteristics(sqlite3_file* f) { return io(f)->xDeviceCharacteristics(real(f)); }
int fShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return io(f)->xShmMap(real(f), region, size, extend, out);
}
int fShmLock(sqlite3_file* f, int offset, int n, int flags) { return io(f)->xShmLock(real(f), offset, n, flags); }
void fShmBarrier(sqlite3_file* f) { io(f)->xShmBarrier(real(f)); }
int fShmUnmap(sqlite3_file* f, int deleteFlag) { return io(f)->xShmUnmap(real(f), deleteFlag); }

// Version 2: the shared-memory calls a write-ahead log needs, no memory mapping.
const sqlite3_io_methods kMethods = {
    2,         fClose,           fRead,       fWrite,     fTruncate,   fSync,
    fFileSize, fLock,            fUnlock,     fCheckReservedLock,      fFileControl,
    fSectorSize, fDeviceCharacteristics, fShmMap, fShmLock, fShmBarrier, fShmUnmap,
    nullptr,   nullptr,
};

FaultVfs* owner(sqlite3_vfs* v) { return static_cast<FaultVfs*>(v->pAppData); }
// The calls below also pass this as the first argument, so that the default file system finds its
// own data there and not this object's.
sqlite3_vfs* realVfs(sqlite3_vfs* v) { return owner(v)->real(); }

int vOpen(sqlite3_vfs* v, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  FaultFile* f = of(file);
  f->owner = owner(v);
  // Any file that is not the write-ahead log counts as Database, a rollback journal or temporary
  // file included.
  f->kind = (flags & SQLITE_OPEN_WAL) ? FaultVfs::File::Log : FaultVfs::File::Database;
  const int rc = realVfs(v)->xOpen(realVfs(v), name, f->real(), flags, outFlags);
  // SQLite closes a file whose methods are set even when opening failed.
  f->base.pMethods = f->real()->pMethods ? &kMethods : nullptr;
  return rc;
}
int vDelete(sqlite3_vfs* v, const char* name, int syncDir) { return realVfs(v)->xDelete(realVfs(v), name, syncDir); }
int vAccess(sqlite3_vfs* v, const char* name, int flags, int* out) {
  return realVfs(v)->xAccess(realVfs(v), name, flags, out);
}
int vFullPathname(sqlite3_vfs* v, const char* name, int n, char* out) {
  return realVfs(v)->xFullPathname(realVfs(v), name, n, out);
}
int vRandomness(sqlite3_vfs* v, int n, char* out) { return realVfs(v)->xRandomness(realVfs(v), n, out); }
int vSleep(sqlite3_vfs* v, int us) { return realVfs(v)->xSleep(realVfs(v), us); }
int vCurrentTime(sqlite3_vfs* v, double* out) { return realVfs(v)->xCurrentTime(realVfs(v), out); }
int vGetLastError(sqlite3_vfs* v, int n, char* out) { return realVfs(v)->xGetLastError(realVfs(v), n, out); }
int vCurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out) {
  return realVfs(v)->xCurrentTimeInt64(realVfs(v), out);
}

}  // namespace

FaultVfs::FaultVfs() {
  real_ = sqlite3_vfs_find(nullptr);
  // Version 2 brought xCurrentTimeInt64, which vCurrentTimeInt64 calls without a check of its own.
  if (!real_ || real_->iVersion < 2) throw std::runtime_error("no default SQLite file system to wrap");
  vfs_.iVersion = 2;
  // SQLite allocates this many bytes for each file it opens. Without the real file system's share,
  // its xOpen would write past the block.
  vfs_.szOsFile = static_cast<int>(sizeof(FaultFile)) + real_->szOsFile;
  vfs_.mxPathname = real_->mxPathname;
  vfs_.zName = "busline-test-faults";
  vfs_.pAppData = this;
  vfs_.xOpen = vOpen;
  vfs_.xDelete = vDelete;
  vfs_.xAccess = vAccess;
  vfs_.xFullPathname = vFullPathname;
  vfs_.xRandomness = vRandomness;
  vfs_.xSleep = vSleep;
  vfs_.xCurrentTime = vCurrentTime;
  vfs_.xGetLastError = vGetLastError;
  vfs_.xCurrentTimeInt64 = vCurrentTimeInt64;
  // The 1 makes it the default, which an open that names no file system gets.
  if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("cannot register the file system");
}

FaultVfs::~FaultVfs() {
  // SQLite keeps a pointer to vfs_, so it has to leave the list before the member's memory goes.
  sqlite3_vfs_unregister(&vfs_);
  // Registering a file system that is already listed is allowed and just makes it the default
  // again.
  sqlite3_vfs_register(real_, 1);
}

}  // namespace prefs_test
