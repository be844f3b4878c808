#pragma once
// A stand-in disk for the store tests, installed as SQLite's default file layer while it lives:
// the write-ahead log can be limited to a size (a nearly full disk), and save files can be made
// read-only whoever runs the test (root ignores file permissions).
#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace hl::testing {

class TestDisk {
  public:
    TestDisk() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "hl-test-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &TestDisk::open;
        vfs_.pAppData = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~TestDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    TestDisk(const TestDisk&) = delete;
    TestDisk& operator=(const TestDisk&) = delete;

    /// Writes that would take a log past this many bytes fail as on a full disk; 0: no limit.
    /// The store's writer reads it on its own thread, so a test may change it during play.
    std::atomic<sqlite3_int64> logLimit = 0;
    /// Save files open read-only, as a file without write permission does.
    bool readOnly = false;
    /// Log writes refused so far.
    std::atomic<int> refused = 0;

  private:
    struct File {
        sqlite3_file base;
        TestDisk* disk;
        bool log;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* out, int flags, int* outFlags) {
        auto* disk = static_cast<TestDisk*>(vfs->pAppData);
        File* file = of(out);
        std::memset(file, 0, sizeof(File));
        file->disk = disk;
        file->log = (flags & SQLITE_OPEN_WAL) != 0;
        if (disk->readOnly && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL))) {
            flags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            flags |= SQLITE_OPEN_READONLY;
        }
        int code = disk->real_->xOpen(disk->real_, name, file->real(), flags, outFlags);
        if (file->real()->pMethods) file->base.pMethods = &kMethods;
        return code;
    }

    static int close(sqlite3_file* f) {
        int code = of(f)->real()->pMethods->xClose(of(f)->real());
        return code;
    }
    static int read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
        return of(f)->real()->pMethods->xRead(of(f)->real(), p, n, at);
    }
    static int write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
        File* file = of(f);
        TestDisk* disk = file->disk;
        if (file->log && disk->logLimit > 0 && at + n > disk->logLimit) {
            ++disk->refused;
            return SQLITE_FULL;
        }
        return file->real()->pMethods->xWrite(file->real(), p, n, at);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        return of(f)->real()->pMethods->xTruncate(of(f)->real(), size);
    }
    static int sync(sqlite3_file* f, int flags) {
        return of(f)->real()->pMethods->xSync(of(f)->real(), flags);
    }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) {
        return of(f)->real()->pMethods->xFileSize(of(f)->real(), size);
    }
    static int lock(sqlite3_file* f, int level) {
        return of(f)->real()->pMethods->xLock(of(f)->real(), level);
    }
    static int unlock(sqlite3_file* f, int level) {
        return of(f)->real()->pMethods->xUnlock(of(f)->real(), level);
    }
    static int checkLock(sqlite3_file* f, int* out) {
        return of(f)->real()->pMethods->xCheckReservedLock(of(f)->real(), out);
    }
    static int control(sqlite3_file* f, int op, void* arg) {
        return of(f)->real()->pMethods->xFileControl(of(f)->real(), op, arg);
    }
    static int sectorSize(sqlite3_file* f) { return of(f)->real()->pMethods->xSectorSize(of(f)->real()); }
    static int characteristics(sqlite3_file* f) {
        return of(f)->real()->pMethods->xDeviceCharacteristics(of(f)->real());
    }
    static int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return of(f)->real()->pMethods->xShmMap(of(f)->real(), region, size, extend, out);
    }
    static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
        return of(f)->real()->pMethods->xShmLock(of(f)->real(), offset, n, flags);
    }
    static void shmBarrier(sqlite3_file* f) { of(f)->real()->pMethods->xShmBarrier(of(f)->real()); }
    static int shmUnmap(sqlite3_file* f, int remove) {
        return of(f)->real()->pMethods->xShmUnmap(of(f)->real(), remove);
    }
    // Memory mapping stays off, so every write goes through write() above.
    static int fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
        *out = nullptr;
        return SQLITE_OK;
    }
    static int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    static constexpr sqlite3_io_methods kMethods = {
        3,        close,     read,    write,      truncate,        sync,   fileSize, lock,
        unlock,   checkLock, control, sectorSize, characteristics, shmMap, shmLock,  shmBarrier,
        shmUnmap, fetch,     unfetch};

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
};

} // namespace hl::testing
