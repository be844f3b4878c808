/*
 * Keeps typed values under string keys in memory and has a writer store their changes in a file. A
 * set is normally just appended to a ring of logged sets; apply later passes them in order to put,
 * which checks the key's rule, updates the map and records the change in the pending batch.
 * Batches go to the writer on a timer from endFrame, or at a commit, flush or close. Reads and
 * deletes first settle logged sets that could change their result.
 */
#include "platform/store/KeyValueStore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/console/Console.h"
#include "platform/store/StoreFile.h"
#include "platform/store/StoreWriter.h"

namespace hl {

namespace fs = std::filesystem;

KeyValueStore::KeyValueStore(Console& console)
    : console_(console), log_(kLoggedSets), logChars_(std::make_unique<char[]>(kLogChars)) {
    static_assert(sizeof(store::KeyMap<Entry>::Slot) == store::kCacheLine,
                  "a key and its entry are one line");
    static_assert(sizeof(LoggedSet) == 32, "two logged sets a line");
}

KeyValueStore::~KeyValueStore() {
    close();
}

// On each early return writer_ stays null and the map empty: the session runs in memory under the
// same rules.
OpenResult KeyValueStore::open(const std::string& path, std::vector<KeyRule> rules) {
    close();
    rules_ = std::move(rules);
    // An entry holds its rule as index plus one in 16 bits, with 0 for none, so 65534 rules are
    // the most allowed.
    if (rules_.size() >= 0xFFFF) throw std::length_error("store: more key rules than an entry can name");
    OpenResult result;
    std::error_code ec;
    if (fs::path parent = fs::path(path).parent_path(); !parent.empty()) fs::create_directories(parent, ec);

    // A new save is made by the writer, so that its syncs overlap the game's start.
    store::OpenedFile file = store::openFile(path, rules_, store::Opening::DeferNew);
    if (file.state == store::FileState::SetAside) {
        result.problem = file.problem;
        std::string error;
        result.asidePath = store::setAside(path, error);
        if (result.asidePath.empty()) {
            console_.error("store: " + path + " " + file.problem + "; could not move it aside (" + error +
                           "), so this session is not saved");
            return result;
        }
        console_.error("store: " + path + " " + file.problem + "; kept it as " + result.asidePath +
                       " and started a new save");
        file = store::openFile(path, rules_, store::Opening::DeferNew);
    }
    if (file.state != store::FileState::Ready) {
        if (result.problem.empty()) result.problem = file.problem;
        if (file.state == store::FileState::InUse) result.status = OpenStatus::InUse;
        if (file.state == store::FileState::ReadOnly) result.status = OpenStatus::ReadOnly;
        console_.error("store: " + path + " " + file.problem + "; this session is not saved");
        return result;
    }
    // SetAside wins over Created, so the caller learns that an old save was put away although a
    // new file was begun.
    if (result.asidePath.empty())
        result.status = file.created ? OpenStatus::Created : OpenStatus::Opened;
    else
        result.status = OpenStatus::SetAside;

    // Room for a session's new keys, so that the map does not grow (and fault in its pages) in a
    // frame that sets hundreds of them.
    values_.reserve(std::max(file.values.size(), kRoomForKeys));
    // Filled directly rather than through put, so that values just read do not enter the pending
    // batch and get written back.
    for (auto& [key, value] : file.values) {
        Entry& entry = values_.insert(key).value;
        entry.type = value.type;
        if (value.type == StoreType::Float)
            entry.f = value.f;
        else
            entry.i = value.i;
        if (value.type == StoreType::String) entry.text = std::make_unique<std::string>(std::move(value.s));
        entry.rule = ruleNumber(findKeyRule(rules_, key));
    }
    path_ = path;
    // Both batches that take turns get room (and their pages) now, not in the first bursts.
    pending_.reserve(kRoomForKeys);
    writer_ = file.deferred ? std::make_unique<store::Writer>(rules_, path, kRoomForKeys)
                            : std::make_unique<store::Writer>(file.db, path, kRoomForKeys);
    return result;
}

// With no writer, sets change only the map, and a flush returns true at once.
void KeyValueStore::openInMemory(std::vector<KeyRule> rules) {
    close();
    rules_ = std::move(rules);
    if (rules_.size() >= 0xFFFF) throw std::length_error("store: more key rules than an entry can name");
}

// The order matters: settle turns logged sets into ops of pending_ before it is submitted, and the
// reports are taken after finish, so that lines from the last write are included. It must also
// work on a store never opened, since open calls it first.
void KeyValueStore::close() {
    settle();
    if (writer_) {
        writer_->submit(pending_);
        writer_->finish();
        report();
        writer_.reset();
    }
    values_.clear();
    refusedKeys_.clear();
    pending_ = store::Batch{};
    startedFlush_ = 0;
    loggedThisFrame_ = 0;
    path_.clear();
    sinceHandOver_ = 0;
}

// One hash serves both the filter and the map. A key of another type counts as missing, so getInt
// on a stored float gives the default. The pointer lasts until the map's next insert or erase.
const KeyValueStore::Entry* KeyValueStore::find(std::string_view key, StoreType type) {
    const std::size_t hash = values_.hashOf(key);
    if (mayBeLogged(hash)) settle();
    const auto* slot = values_.find(key, hash);
    if (!slot || slot->value.type != type) return nullptr;
    return &slot->value;
}

int KeyValueStore::getInt(std::string_view key, int def) {
    const Entry* entry = find(key, StoreType::Int);
    return entry ? entry->i : def;
}

float KeyValueStore::getFloat(std::string_view key, float def) {
    const Entry* entry = find(key, StoreType::Float);
    return entry ? entry->f : def;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view def) {
    const Entry* entry = find(key, StoreType::String);
    return entry ? *entry->text : std::string(def);
}

// Nothing tells the caller of a refusal: the rule is checked when the set is applied, and a
// refused value leaves the old one in place.
void KeyValueStore::setInt(std::string_view key, int value) {
    log(key, StoreType::Int, value, 0, {});
}

void KeyValueStore::setFloat(std::string_view key, float value) {
    log(key, StoreType::Float, 0, value, {});
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    log(key, StoreType::String, 0, 0, value);
}

void KeyValueStore::log(std::string_view key, StoreType type, int i, float f, std::string_view s) {
    constexpr std::size_t kMask = kLoggedSets - 1;
    const std::size_t hash = values_.hashOf(key);
    // A full log makes room by applying its oldest set, which keeps later sets in order; full
    // characters, by applying all of it. A set too long for an empty log goes straight to the map.
    if (logCount_ == kLoggedSets) apply(kFetchAhead);
    if (logCharsUsed_ + key.size() + s.size() > kLogChars) settle();
    // Such a set also failed the check above, so the log is empty by now and going straight to the
    // map overtakes no earlier set.
    if (key.size() + s.size() > kLogChars) return put(key, hash, type, i, f, s);
    // The mask wraps only if kLoggedSets is a power of two: in a ring of 8, first 6 and count 3
    // give 9 & 7 = 1.
    const std::size_t at = (logFirst_ + logCount_) & kMask;
    ++logCount_;
    ++loggedThisFrame_;
    store::prefetchForWrite(&log_[(at + kFetchAhead) & kMask], sizeof(LoggedSet));
    LoggedSet& set = log_[at];
    set.hash = hash;
    set.chars = static_cast<std::uint32_t>(logCharsUsed_);
    set.keySize = static_cast<std::uint32_t>(key.size());
    set.textSize = static_cast<std::uint32_t>(s.size());
    set.type = type;
    if (type == StoreType::Float)
        set.f = f;
    else
        set.i = i;
    // Key and text lie side by side: with 100 characters used, a key of 5 takes 100 to 104 and a
    // text of 3 takes 105 to 107.
    char* chars = logChars_.get() + logCharsUsed_;
    if (!key.empty()) std::memcpy(chars, key.data(), key.size());
    if (!s.empty()) std::memcpy(chars + key.size(), s.data(), s.size());
    logCharsUsed_ += key.size() + s.size();
    // Two bits per hash, as in a Bloom filter: a remainder of 130 marks bit 2 of word 2 (130 % 64
    // and 130 / 64).
    logFilter_[(hash % kFilterBits) / 64] |= std::uint64_t{1} << (hash % 64);
    logFilter_[((hash >> 13) % kFilterBits) / 64] |= std::uint64_t{1} << ((hash >> 13) % 64);
}

// False is certain; true may come from other keys' bits and then costs only an early settle.
bool KeyValueStore::mayBeLogged(std::size_t hash) const {
    if (logCount_ == 0) return false;
    return (logFilter_[(hash % kFilterBits) / 64] >> (hash % 64) & 1) &&
           (logFilter_[((hash >> 13) % kFilterBits) / 64] >> ((hash >> 13) % 64) & 1);
}

void KeyValueStore::settleIfLogged(std::string_view key) {
    if (mayBeLogged(values_.hashOf(key))) settle();
}

void KeyValueStore::apply(std::size_t count) {
    constexpr std::size_t kMask = kLoggedSets - 1;
    // The slots of the next few sets are fetched together, so that their waits overlap.
    for (std::size_t n = 0; n < count && n < kFetchAhead; ++n)
        values_.prefetch(log_[(logFirst_ + n) & kMask].hash);
    for (std::size_t n = 0; n < count; ++n) {
        if (n + kFetchAhead < count) values_.prefetch(log_[(logFirst_ + kFetchAhead) & kMask].hash);
        const LoggedSet& set = log_[logFirst_];
        const char* chars = logChars_.get() + set.chars;
        put(std::string_view(chars, set.keySize), set.hash, set.type, set.i, set.f,
            std::string_view(chars + set.keySize, set.textSize));
        logFirst_ = (logFirst_ + 1) & kMask;
        --logCount_;
    }
    // Keys may share filter bits, and characters are only added at the end, so neither can be
    // given back per set; both are reset once the log is empty.
    if (logCount_ == 0 && count > 0) {
        logFilter_.fill(0);
        logCharsUsed_ = 0;
    }
}

const KeyRule* KeyValueStore::ruleOf(const Entry& entry) const {
    return entry.rule == 0 ? nullptr : &rules_[entry.rule - 1u];
}

std::uint16_t KeyValueStore::ruleNumber(const KeyRule* rule) const {
    return rule ? static_cast<std::uint16_t>(rule - rules_.data() + 1) : 0;
}

// An entry's op index holds only while its batch equals batchNumber_, so raising the number cuts
// entries loose from the old ops without visiting them.
void KeyValueStore::nextBatch() {
    // After four billion hand-overs no entry may still seem to be in the new batch.
    if (++batchNumber_ != 0) return;
    values_.forEach([](auto& slot) { slot.value.batch = 0; });
    batchNumber_ = 1;
}

// Prints one line per key until close clears refusedKeys_, so a game that retries each frame does
// not flood the console.
void KeyValueStore::refuse(const KeyRule& rule, std::string_view key, StoreType type, int i, float f) {
    if (refusedKeys_.insert(std::string(key)).second) {
        console_.error("store: refused to set " + quotedKey(key) + " to " + ruleViolation(rule, type, i, f));
    }
}

// Values are assigned in place, so that a set on a known key reuses its strings and allocates nothing.
void KeyValueStore::put(std::string_view key, std::size_t hash, StoreType type, int i, float f,
                        std::string_view s) {
    auto* slot = values_.find(key, hash);
    if (!slot) {
        const KeyRule* rule = findKeyRule(rules_, key);
        // Checked before the insert, so a refused new key leaves no entry for hasKey to find.
        if (rule && !keepsRule(*rule, type, i, f)) return refuse(*rule, key, type, i, f);
        slot = &values_.insert(key, hash);
        slot->value.rule = ruleNumber(rule);
    } else if (const KeyRule* rule = ruleOf(slot->value); rule && !keepsRule(*rule, type, i, f)) {
        return refuse(*rule, key, type, i, f);
    }
    Entry& entry = slot->value;
    entry.type = type;
    if (type == StoreType::Float)
        entry.f = f;
    else
        entry.i = i;
    if (type == StoreType::String) {
        if (!entry.text) entry.text = std::make_unique<std::string>();
        entry.text->assign(s);
    }
    if (!writer_) return;
    store::Op* op = nullptr;
    // Sets of one key share an op within a batch: 5, 6 and 7 set before a hand-over leave one op
    // holding 7. The index is read before add, which takes that place in ops.
    if (entry.batch != batchNumber_) {
        entry.batch = batchNumber_;
        entry.op = static_cast<std::uint32_t>(pending_.used);
        op = &pending_.add(key);
    } else {
        op = &pending_.ops[entry.op];
    }
    op->erase = false;
    if (type == StoreType::String)
        pending_.setText(*op, s);
    else
        op->setNumber(type, i, f);
}

bool KeyValueStore::writesFailing() const {
    return writer_ && writer_->failing();
}

bool KeyValueStore::hasKey(std::string_view key) {
    settleIfLogged(key);
    return values_.find(key) != nullptr;
}

void KeyValueStore::deleteKey(std::string_view key) {
    // A set of this key still in the log would otherwise be applied later and bring the key back.
    settle();
    auto* slot = values_.find(key);
    // A key missing from the map is missing from the file too.
    if (!slot) return;
    if (writer_) {
        Entry& entry = slot->value;
        store::Op& op = entry.batch == batchNumber_ ? pending_.ops[entry.op] : pending_.add(key);
        op.erase = true;
    }
    // Done last, because `entry` refers into this slot and erasing may move another key into it.
    values_.erase(*slot);
}

void KeyValueStore::deleteAll() {
    settle();
    values_.clear();
    if (!writer_) return;
    // Earlier changes of this batch are moot once everything goes.
    pending_.used = 0;
    pending_.wipe = true;
}

bool KeyValueStore::flush() {
    startFlush();
    return finishFlush();
}

// Notes no number, so a finishFlush after this alone does not wait for the batch.
void KeyValueStore::startCommit() {
    settle();
    if (writer_ && !pending_.empty()) handOver();
}

// Unlike startCommit, hands over even an empty batch, to get a number that finishFlush can wait
// for.
void KeyValueStore::startFlush() {
    settle();
    if (writer_) startedFlush_ = handOver();
}

bool KeyValueStore::finishFlush() {
    // True here means there was nothing to wait for, as in memory or without a startFlush, not
    // that anything was written.
    if (!writer_ || startedFlush_ == 0) return true;
    const bool ok = writer_->waitFor(startedFlush_);
    startedFlush_ = 0;
    report();
    return ok;
}

// Bounds the work of a frame: at most kAppliedPerFrame sets and a hand-over that does not wait.
// Sets still in the log go with a later batch.
void KeyValueStore::endFrame(double realSeconds) {
    // A frame that made a burst of sets has paid for logging them: their slots wait for later frames.
    if (loggedThisFrame_ <= kAppliedPerFrame) apply(std::min(logCount_, kAppliedPerFrame));
    loggedThisFrame_ = 0;
    if (!writer_) return;
    sinceHandOver_ += realSeconds;
    if (sinceHandOver_ < kHandOverSeconds) return;
    report();
    // Never wait for the writer here: while it is busy (or failing), try again next frame.
    if (!pending_.empty() && !writer_->trySubmit(pending_)) return;
    // Reached only once the writer took the batch or there was none. After a failed trySubmit the
    // entries must keep their op indexes, and sinceHandOver_ stays high so that the next frame
    // tries again.
    nextBatch();
    sinceHandOver_ = 0;
}

std::uint64_t KeyValueStore::handOver() {
    // Entries still naming the old batch's ops must not touch the new one.
    nextBatch();
    sinceHandOver_ = 0;
    return writer_->submit(pending_);
}

void KeyValueStore::report() {
    for (const std::string& line : writer_->takeReports())
        console_.error(line);
}

std::vector<std::pair<std::string, StoreValue>> KeyValueStore::entries() {
    settle();
    std::vector<std::pair<std::string, StoreValue>> out;
    out.reserve(values_.size());
    values_.forEach([&](const auto& slot) {
        const Entry& entry = slot.value;
        switch (entry.type) {
        case StoreType::Int:
            out.emplace_back(slot.key, StoreValue::ofInt(entry.i));
            break;
        case StoreType::Float:
            out.emplace_back(slot.key, StoreValue::ofFloat(entry.f));
            break;
        case StoreType::String:
            out.emplace_back(slot.key, StoreValue::ofString(*entry.text));
            break;
        }
    });
    // The map's order follows the hashes, so the keys are sorted to give a predictable list.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

// With HOME=/home/me and no usable XDG_DATA_HOME this gives
// /home/me/.local/share/hatchline/save.db; with neither, it falls back to the working directory. A
// failure to create the directory is not reported here.
std::string KeyValueStore::defaultPath() {
    fs::path base;
    // XDG asks to ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        base = fs::current_path();
    }
    base /= "hatchline";
    std::error_code ec;
    fs::create_directories(base, ec);
    return (base / "save.db").string();
}

} // namespace hl
