#pragma once
// The store's writer thread: owns the SQLite connection, commits handed-over batches and checkpoints.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hl::store {

class Writer {
  public:
    /// Takes over `db` (opened and configured by openFile) and starts the thread. The batch it
    /// hands back first has room for `roomForOps` ops.
    Writer(sqlite3* db, std::string path, std::size_t roomForOps = 0);
    /// For a save that does not exist yet (OpenedFile::deferred): the thread makes it at once,
    /// checked against `rules`, so that its syncs overlap the game's start. Until it exists,
    /// commits fail and are retried as any failed commit; a file that another copy of the game
    /// made meanwhile is never written.
    Writer(std::vector<KeyRule> rules, std::string path, std::size_t roomForOps);
    /// Calls finish.
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    /// Hands `batch` to the thread and leaves an empty one (with reused capacity) in its place.
    /// Costs a swap under the lock. Returns the batch's ticket.
    std::uint64_t submit(Batch& batch);
    /// As submit, but gives up (false, batch untouched) while an earlier batch is still being written
    /// or the lock is taken, and does not wake the writer: it picks the batch up within 0.1 s. Meanwhile the
    /// game thread keeps adding to its batch, so two batches take turns and neither thread allocates in
    /// steady play however slow the disk.
    bool trySubmit(Batch& batch);
    /// Blocks until every batch up to `ticket` has been tried; true if all of them are committed.
    bool waitFor(std::uint64_t ticket);
    /// Commits whatever was handed over, stops the thread and closes the file, its log kept.
    void finish();
    /// Lines about failing and recovered writes since the last call, for the game thread's console.
    std::vector<std::string> takeReports();
    /// True from a failed commit until a commit succeeds again. Never waits.
    bool failing() const { return failing_.load(std::memory_order_relaxed); }

  private:
    std::uint64_t enqueue(Batch& batch);
    void start(std::size_t roomForOps);
    void prepare();
    bool make(std::string& error);
    void run();
    bool commit(const std::vector<Batch>& batches, std::string& error);
    bool apply(const Batch& batch);
    void checkpoint(int mode);

    sqlite3* db_;
    std::string path_;
    std::vector<KeyRule> rules_; // for making the file
    int logPages_ = 0;           // in the log after the last commit; the writer thread's own
    std::string refusal_;        // why the file found at the path is not this session's to write
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* wipe_ = nullptr;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable tried_;
    std::vector<Batch> queue_;
    std::vector<Batch> spare_;
    std::uint64_t submitted_ = 0;
    std::uint64_t triedUpTo_ = 0;
    std::uint64_t committedUpTo_ = 0;
    bool stop_ = false;
    bool finished_ = false;
    std::vector<std::string> reports_;
    std::atomic<bool> hasReports_ = false;
    std::atomic<bool> inFlight_ = false;
    std::atomic<bool> failing_ = false;
    std::thread thread_;
};

} // namespace hl::store
