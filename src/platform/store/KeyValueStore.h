#pragma once
// The persistent key-value store: ints, floats and strings under string keys, saved in SQLite.
//
// An in-memory map answers every get, so a set is visible at once. Sets are collected in a batch that
// endFrame hands to a writer thread twice a second; the writer commits it (and runs the log checkpoints)
// on its own connection, so the game thread never waits for the disk except in flush and close.
// All members are for the game thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/store/KeyMap.h"
#include "platform/store/StoreValue.h"

namespace hl {

class Console;
namespace store {
class Writer;
}

enum class OpenStatus {
    Opened,   // an existing save
    Created,  // a new (or empty) file
    SetAside, // the file was unusable, was renamed to asidePath, and a new one was created
    Failed,   // no file could be used; the store keeps working in memory only
    InUse,    // as Failed: another running game holds the file, which is left alone
    ReadOnly, // as Failed: the file or its log cannot be written, and it is left alone
};

/// Whether the session's progress reaches a file.
inline bool saving(OpenStatus status) {
    return status == OpenStatus::Opened || status == OpenStatus::Created || status == OpenStatus::SetAside;
}

struct OpenResult {
    OpenStatus status = OpenStatus::Failed;
    std::string asidePath;
    /// What was wrong (as in the console line); empty for Opened and Created.
    std::string problem;
};

class KeyValueStore {
  public:
    /// Batches are handed to the writer at least this often (in real seconds of endFrame).
    static constexpr double kHandOverSeconds = 0.5;

    /// Starts in memory (as openInMemory) until open is called.
    explicit KeyValueStore(Console& console);
    /// Commits everything and closes.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// Opens or creates the save at `path` (creating its folder), replacing what the store held.
    /// A damaged or foreign file, or one whose values break `rules`, is reported in one console error
    /// line, renamed aside (never deleted) and replaced by a new file.
    OpenResult open(const std::string& path, std::vector<KeyRule> rules = {});
    /// No file: values live until close. For tests and tools.
    void openInMemory(std::vector<KeyRule> rules = {});
    /// Commits everything and closes the file; the store is then empty and in memory.
    void close();

    /// The stored value, or `def` when the key is missing or holds another type. Reads are not
    /// const: they may first apply the sets still in the log (see LoggedSet).
    int getInt(std::string_view key, int def = 0);
    float getFloat(std::string_view key, float def = 0);
    std::string getString(std::string_view key, std::string_view def = "");

    /// A set that breaks a rule is refused with a console error (once per key), so that the file never
    /// holds a value that would get it set aside on the next open.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key);
    void deleteKey(std::string_view key);
    void deleteAll();

    /// Commits everything set so far, durably, before returning; false if the write failed (reported
    /// on the console, and retried).
    bool flush();
    /// Hands everything set so far to the writer and wakes it, without waiting for the disk: it is
    /// committed within the time of a sync.
    void startCommit();
    /// flush in two halves, so that the game can work while the writer commits: everything set
    /// before startFlush is on disk when finishFlush returns (at once if none was started).
    void startFlush();
    bool finishFlush();
    /// Once per frame, with the frame's real (unscaled) duration; hands the batch over when due.
    void endFrame(double realSeconds);

    /// Every key and value, sorted by key.
    std::vector<std::pair<std::string, StoreValue>> entries();
    /// The file in use; empty in memory.
    const std::string& path() const { return path_; }
    bool persistent() const { return writer_ != nullptr; }
    /// True while the file cannot be written (a full disk, I/O errors): progress is not being saved.
    bool writesFailing() const;

    /// $XDG_DATA_HOME/hatchline/save.db, else ~/.local/share/hatchline/save.db; creates the folder.
    static std::string defaultPath();

  private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    // Small enough that a key, its hash and its entry share one cache line.
    struct Entry {
        // A string value's characters; kept when the key changes type, for the next string.
        std::unique_ptr<std::string> text;
        union {
            int i = 0;
            float f;
        };
        // The batch whose op `op` already carries this key, so repeated sets update it in place.
        std::uint32_t batch = 0;
        std::uint32_t op = 0;
        // 1 + the index of the key's rule in rules_, or 0 for none.
        std::uint16_t rule = 0;
        StoreType type = StoreType::Int;
    };

    // A set is first written to this log, in order, and reaches the map and the batch at the end of
    // a later frame, at most kAppliedPerFrame a frame: a burst of sets on keys the caches have lost
    // then touches only the log's consecutive lines in its own frame (a set is 32 bytes, its key's
    // and string's characters follow one another in logChars_), and their slots are fetched in the
    // next frames, a few at once. A call on a key that may be in the log (see mayBeLogged), and
    // every call that is not about one key, applies the whole log first, so that nothing can see
    // the difference. The ops reach the batch in the order of the sets, so a commit always holds a
    // prefix of them.
    struct alignas(32) LoggedSet {
        std::size_t hash = 0;
        std::uint32_t chars = 0; // where the key's characters start in logChars_, the value's after them
        std::uint32_t keySize = 0;
        std::uint32_t textSize = 0;
        union {
            int i = 0;
            float f;
        };
        StoreType type = StoreType::Int;
    };
    static constexpr std::size_t kLoggedSets = 1024; // a power of two
    static constexpr std::size_t kLogChars = 64 * 1024;
    static constexpr std::size_t kAppliedPerFrame = 128;
    static constexpr std::size_t kFetchAhead = 8;
    static constexpr std::size_t kFilterBits = 8192;
    static constexpr std::size_t kRoomForKeys = 1024;

    const Entry* find(std::string_view key, StoreType type);
    void log(std::string_view key, StoreType type, int i, float f, std::string_view s);
    /// Applies the oldest `count` logged sets, in order.
    void apply(std::size_t count);
    /// Applies the whole log.
    void settle() { apply(logCount_); }
    /// False when no set of the key with this hash is in the log (two bits of a filter).
    bool mayBeLogged(std::size_t hash) const;
    void settleIfLogged(std::string_view key);
    const KeyRule* ruleOf(const Entry& entry) const;
    std::uint16_t ruleNumber(const KeyRule* rule) const;
    void nextBatch();
    void put(std::string_view key, std::size_t hash, StoreType type, int i, float f, std::string_view s);
    void refuse(const KeyRule& rule, std::string_view key, StoreType type, int i, float f);
    std::uint64_t handOver();
    void report();

    Console& console_;
    std::string path_;
    std::vector<KeyRule> rules_;
    store::KeyMap<Entry> values_;
    std::unordered_set<std::string, KeyHash, std::equal_to<>> refusedKeys_;
    std::unique_ptr<store::Writer> writer_;
    store::Batch pending_;
    std::vector<LoggedSet> log_;
    std::unique_ptr<char[]> logChars_;
    std::size_t logCharsUsed_ = 0; // reset when the log empties
    std::size_t logFirst_ = 0;
    std::size_t logCount_ = 0;
    std::size_t loggedThisFrame_ = 0;
    std::array<std::uint64_t, kFilterBits / 64> logFilter_{};
    std::uint32_t batchNumber_ = 1;
    std::uint64_t startedFlush_ = 0; // the writer's ticket for startFlush's batch, 0 for none
    double sinceHandOver_ = 0;
};

} // namespace hl
