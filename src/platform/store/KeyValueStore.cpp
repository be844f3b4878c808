#include "platform/store/KeyValueStore.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/console/Console.h"
#include "platform/store/StoreFile.h"
#include "platform/store/StoreWriter.h"

namespace hl {

namespace fs = std::filesystem;

KeyValueStore::KeyValueStore(Console& console) : console_(console) {}

KeyValueStore::~KeyValueStore() {
    close();
}

OpenResult KeyValueStore::open(const std::string& path, std::vector<KeyRule> rules) {
    close();
    rules_ = std::move(rules);
    OpenResult result;
    std::error_code ec;
    if (fs::path parent = fs::path(path).parent_path(); !parent.empty()) fs::create_directories(parent, ec);

    store::OpenedFile file = store::openFile(path, rules_);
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
        file = store::openFile(path, rules_);
    }
    if (file.state != store::FileState::Ready) {
        if (result.problem.empty()) result.problem = file.problem;
        if (file.state == store::FileState::InUse) result.status = OpenStatus::InUse;
        if (file.state == store::FileState::ReadOnly) result.status = OpenStatus::ReadOnly;
        console_.error("store: " + path + " " + file.problem + "; this session is not saved");
        return result;
    }
    if (result.asidePath.empty())
        result.status = file.created ? OpenStatus::Created : OpenStatus::Opened;
    else
        result.status = OpenStatus::SetAside;

    // Room for a session's new keys, so that the map does not grow (and fault in its pages) in a
    // frame that sets hundreds of them.
    values_.reserve(std::max(file.values.size(), kRoomForKeys));
    for (auto& [key, value] : file.values) {
        Entry& entry = values_.insert(key).value;
        entry.value = std::move(value);
        entry.rule = findKeyRule(rules_, key);
    }
    path_ = path;
    writer_ = std::make_unique<store::Writer>(file.db, path);
    return result;
}

void KeyValueStore::openInMemory(std::vector<KeyRule> rules) {
    close();
    rules_ = std::move(rules);
}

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
    path_.clear();
    sinceHandOver_ = 0;
}

const StoreValue* KeyValueStore::find(std::string_view key, StoreType type) const {
    settle();
    const auto* slot = values_.find(key);
    if (!slot || slot->value.value.type != type) return nullptr;
    return &slot->value.value;
}

int KeyValueStore::getInt(std::string_view key, int def) const {
    const StoreValue* value = find(key, StoreType::Int);
    return value ? value->i : def;
}

float KeyValueStore::getFloat(std::string_view key, float def) const {
    const StoreValue* value = find(key, StoreType::Float);
    return value ? value->f : def;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view def) const {
    const StoreValue* value = find(key, StoreType::String);
    return value ? value->s : std::string(def);
}

void KeyValueStore::setInt(std::string_view key, int value) {
    defer(key, StoreType::Int, value, 0);
}

void KeyValueStore::setFloat(std::string_view key, float value) {
    defer(key, StoreType::Float, 0, value);
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    settle();
    put(key, values_.hashOf(key), StoreType::String, 0, 0, value);
}

void KeyValueStore::defer(std::string_view key, StoreType type, int i, float f) {
    const std::size_t hash = values_.hashOf(key);
    values_.prefetch(hash);
    DeferredSet* set = nullptr;
    if (deferredCount_ == kDeferredSets) {
        // The oldest one's slot has had the most time to arrive; its place takes the newest.
        set = &deferred_[deferredFirst_];
        put(set->key, set->hash, set->type, set->i, set->f, {});
        deferredFirst_ = (deferredFirst_ + 1) % kDeferredSets;
    } else {
        set = &deferred_[(deferredFirst_ + deferredCount_) % kDeferredSets];
        ++deferredCount_;
    }
    set->hash = hash;
    set->key.assign(key);
    set->type = type;
    set->i = i;
    set->f = f;
}

void KeyValueStore::settle() const {
    auto& self = const_cast<KeyValueStore&>(*this);
    for (; self.deferredCount_ > 0; --self.deferredCount_) {
        const DeferredSet& set = deferred_[deferredFirst_];
        self.deferredFirst_ = (deferredFirst_ + 1) % kDeferredSets;
        self.put(set.key, set.hash, set.type, set.i, set.f, {});
    }
}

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
        if (rule && !keepsRule(*rule, type, i, f)) return refuse(*rule, key, type, i, f);
        slot = &values_.insert(key, hash);
        slot->value.rule = rule;
    } else if (const KeyRule* rule = slot->value.rule; rule && !keepsRule(*rule, type, i, f)) {
        return refuse(*rule, key, type, i, f);
    }
    Entry& entry = slot->value;
    entry.value.type = type;
    entry.value.i = i;
    entry.value.f = f;
    entry.value.s.assign(s);
    if (!writer_) return;
    if (entry.batch != batchNumber_) {
        entry.batch = batchNumber_;
        entry.slot = static_cast<std::uint32_t>(pending_.used);
        pending_.add(key);
    }
    store::Op& op = pending_.ops[entry.slot];
    op.erase = false;
    op.value = entry.value;
}

bool KeyValueStore::writesFailing() const {
    return writer_ && writer_->failing();
}

bool KeyValueStore::hasKey(std::string_view key) const {
    settle();
    return values_.find(key) != nullptr;
}

void KeyValueStore::deleteKey(std::string_view key) {
    settle();
    auto* slot = values_.find(key);
    // A key missing from the map is missing from the file too.
    if (!slot) return;
    if (writer_) {
        Entry& entry = slot->value;
        store::Op& op = entry.batch == batchNumber_ ? pending_.ops[entry.slot] : pending_.add(key);
        op.erase = true;
    }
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
    settle();
    if (!writer_) return true;
    bool ok = writer_->waitFor(handOver());
    report();
    return ok;
}

void KeyValueStore::endFrame(double realSeconds) {
    settle();
    if (!writer_) return;
    sinceHandOver_ += realSeconds;
    if (sinceHandOver_ < kHandOverSeconds) return;
    report();
    // Never wait for the writer here: while it is busy (or failing), try again next frame.
    if (!pending_.empty() && !writer_->trySubmit(pending_)) return;
    ++batchNumber_;
    sinceHandOver_ = 0;
}

std::uint64_t KeyValueStore::handOver() {
    // Entries still naming the old batch's slots must not touch the new one.
    ++batchNumber_;
    sinceHandOver_ = 0;
    return writer_->submit(pending_);
}

void KeyValueStore::report() {
    for (const std::string& line : writer_->takeReports())
        console_.error(line);
}

std::vector<std::pair<std::string, StoreValue>> KeyValueStore::entries() const {
    settle();
    std::vector<std::pair<std::string, StoreValue>> out;
    out.reserve(values_.size());
    values_.forEach([&](const auto& slot) { out.emplace_back(slot.key, slot.value.value); });
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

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
