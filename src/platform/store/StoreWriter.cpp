#include "platform/store/StoreWriter.h"

#include "platform/store/StoreFile.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace hl::store {
namespace {

// Type codes of the type column (see StoreFile.cpp).
int typeCode(StoreType type) {
    switch (type) {
    case StoreType::Int:
        return 1;
    case StoreType::Float:
        return 2;
    case StoreType::String:
        return 3;
    }
    return 0;
}

// The log is merged into the file once it holds this many pages (4 KB each): about every half
// minute of play, at a commit of two or three pages every half second. The log is kept at close,
// so the count goes on from one session to the next and a run of short sessions merges it too.
constexpr int kLogPagesPerCheckpoint = 128;
constexpr auto kRetryDelay = std::chrono::seconds(1);
// How often the idle writer looks for a batch that trySubmit left without waking it.
constexpr auto kPickUpDelay = std::chrono::milliseconds(100);
constexpr std::size_t kSpareBatches = 4;

} // namespace

Writer::Writer(sqlite3* db, std::string path, std::size_t roomForOps) : db_(db), path_(std::move(path)) {
    prepare();
    start(roomForOps);
}

Writer::Writer(std::vector<KeyRule> rules, std::string path, std::size_t roomForOps)
    : db_(nullptr), path_(std::move(path)), rules_(std::move(rules)) {
    start(roomForOps);
}

void Writer::start(std::size_t roomForOps) {
    // No allocation in the game thread's hand-overs after the first.
    queue_.reserve(kSpareBatches);
    spare_.reserve(kSpareBatches);
    spare_.emplace_back().reserve(roomForOps);
    thread_ = std::thread([this] { run(); });
}

void Writer::prepare() {
    sqlite3_prepare_v3(db_,
                       "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    sqlite3_prepare_v3(db_, "DELETE FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr);
    sqlite3_prepare_v3(db_, "DELETE FROM kv", -1, SQLITE_PREPARE_PERSISTENT, &wipe_, nullptr);
    // Counts the log's pages after each commit; it replaces the automatic checkpoint, which is off.
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int pages) {
            static_cast<Writer*>(self)->logPages_ = pages;
            return SQLITE_OK;
        },
        this);
}

bool Writer::make(std::string& error) {
    if (db_) return true;
    if (!refusal_.empty()) {
        error = refusal_;
        return false;
    }
    // An empty file at the path is this writer's own from a failed try, or a new save that another
    // copy has not written to yet; one that holds values, or is held, is another copy's.
    OpenedFile file = openFile(path_, rules_, Opening::NewOnly);
    if (file.state == FileState::Ready) {
        db_ = file.db;
        prepare();
        return true;
    }
    error = "store: could not make " + path_ + " (" + file.problem + ")";
    // Another copy's save is left alone for good; a full disk or an I/O error is tried again.
    if (file.state == FileState::InUse) refusal_ = error;
    return false;
}

Writer::~Writer() {
    finish();
}

void Writer::finish() {
    if (finished_) return;
    finished_ = true;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    if (!db_) return;
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_finalize(wipe_);
    sqlite3_close(db_);
}

std::uint64_t Writer::enqueue(Batch& batch) {
    inFlight_.store(true, std::memory_order_relaxed);
    queue_.push_back(std::move(batch));
    batch = Batch{};
    if (!spare_.empty()) {
        batch = std::move(spare_.back());
        spare_.pop_back();
    }
    return ++submitted_;
}

std::uint64_t Writer::submit(Batch& batch) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex_);
        ticket = enqueue(batch);
    }
    wake_.notify_one();
    return ticket;
}

bool Writer::trySubmit(Batch& batch) {
    if (inFlight_.load(std::memory_order_acquire)) return false;
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock) return false;
    enqueue(batch);
    // No wake-up: waking the sleeping writer cost the frame 30-40 us (a system call and, on a
    // virtual machine, the interrupt to the other core); it finds the batch within kPickUpDelay.
    return true;
}

bool Writer::waitFor(std::uint64_t ticket) {
    std::unique_lock lock(mutex_);
    tried_.wait(lock, [&] { return triedUpTo_ >= ticket; });
    return committedUpTo_ >= ticket;
}

std::vector<std::string> Writer::takeReports() {
    // Checked without the lock: the game thread asks at every hand-over and must not wait.
    if (!hasReports_.load(std::memory_order_acquire)) return {};
    std::lock_guard lock(mutex_);
    hasReports_.store(false, std::memory_order_relaxed);
    std::vector<std::string> reports;
    reports.swap(reports_);
    return reports;
}

void Writer::run() {
#if defined(__linux__)
    pthread_setname_np(pthread_self(), "hl-store");
    // A writer woken by a hand-over or by its disk must not preempt the game thread on that core;
    // batch scheduling keeps its fair share of time but gives up preemption on wake-up.
    sched_param param{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
#endif
    // A new save is made before anything else, while the game builds its first scene; a failure
    // shows at the first commit, which tries again.
    std::string notYet;
    make(notYet);
    std::vector<Batch> taken; // handed over, not yet committed; kept in order across failed attempts
    std::string lastError;
    std::unique_lock lock(mutex_);
    for (;;) {
        if (queue_.empty() && taken.empty()) {
            if (stop_) break;
            wake_.wait_for(lock, kPickUpDelay);
            continue;
        }
        if (!lastError.empty() && queue_.empty() && !stop_) {
            // Failing: retry after a pause, or at once when more arrives or the store closes.
            wake_.wait_for(lock, kRetryDelay);
        }
        for (Batch& batch : queue_)
            taken.push_back(std::move(batch));
        queue_.clear();
        const std::uint64_t upTo = submitted_;
        const bool stopping = stop_;
        lock.unlock();

        std::string error;
        bool ok = commit(taken, error);
        if (!ok) {
            // A full disk leaves no room for the log to grow; a checkpoint lets the next commit
            // reuse the log from its start, so progress is saved as soon as the file has room.
            checkpoint(SQLITE_CHECKPOINT_PASSIVE);
            ok = commit(taken, error);
        }
        if (ok || stopping) {
            for (Batch& batch : taken)
                batch.clear();
        }

        lock.lock();
        triedUpTo_ = upTo;
        failing_.store(!ok, std::memory_order_relaxed);
        if (ok) {
            committedUpTo_ = upTo;
            if (!lastError.empty()) reports_.push_back("store: writing " + path_ + " works again");
            lastError.clear();
        } else if (error != lastError) {
            reports_.push_back(stopping ? error + "; the last changes are lost" : error + "; will retry");
            lastError = error;
        }
        if (!reports_.empty()) hasReports_.store(true, std::memory_order_release);
        if (ok || stopping) {
            for (Batch& batch : taken) {
                if (spare_.size() < kSpareBatches) spare_.push_back(std::move(batch));
            }
            taken.clear();
            if (queue_.empty()) inFlight_.store(false, std::memory_order_release);
        }
        tried_.notify_all();
        if (stopping && queue_.empty()) break;

        // After the commit is marked done, so that the game thread can hand over the next batch
        // meanwhile.
        if (ok && logPages_ >= kLogPagesPerCheckpoint) {
            lock.unlock();
            checkpoint(SQLITE_CHECKPOINT_PASSIVE);
            lock.lock();
        }
    }
}

bool Writer::commit(const std::vector<Batch>& batches, std::string& error) {
    bool any = false;
    for (const Batch& batch : batches)
        any = any || !batch.empty();
    if (!any) return true;
    if (!make(error)) return false;
    if (!upsert_ || !erase_ || !wipe_) {
        error = "store: could not write " + path_ + " (statements not prepared: " + sqlite3_errmsg(db_) + ")";
        return false;
    }
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (std::size_t n = 0; ok && n < batches.size(); ++n)
        ok = apply(batches[n]);
    ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) return true;
    error = "store: could not write " + path_ + " (" + errorText(db_, 0) + ")";
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool Writer::apply(const Batch& batch) {
    auto run = [](sqlite3_stmt* stmt) {
        int code = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return code == SQLITE_DONE;
    };
    if (batch.wipe && !run(wipe_)) return false;
    for (std::size_t n = 0; n < batch.used; ++n) {
        const Op& op = batch.ops[n];
        sqlite3_stmt* stmt = op.erase ? erase_ : upsert_;
        // Keys and strings are bound, never spliced into SQL; SQLITE_STATIC is safe because the op
        // outlives the step.
        sqlite3_bind_text(stmt, 1, op.key.data(), static_cast<int>(op.key.size()), SQLITE_STATIC);
        if (!op.erase) {
            sqlite3_bind_int(stmt, 2, typeCode(op.type));
            switch (op.type) {
            case StoreType::Int:
                sqlite3_bind_int(stmt, 3, op.i);
                break;
            case StoreType::Float:
                if (std::isnan(op.f)) {
                    sqlite3_bind_null(stmt, 3);
                } else {
                    sqlite3_bind_double(stmt, 3, op.f);
                }
                break;
            case StoreType::String: {
                const std::string& text = batch.text(op);
                sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
                break;
            }
            }
        }
        bool ok = run(stmt);
        sqlite3_clear_bindings(stmt);
        if (!ok) return false;
    }
    return true;
}

void Writer::checkpoint(int mode) {
    if (!db_) return;
    logPages_ = 0;
    // Failure is harmless: the log just keeps growing until a later checkpoint succeeds.
    sqlite3_wal_checkpoint_v2(db_, nullptr, mode, nullptr, nullptr);
}

} // namespace hl::store
