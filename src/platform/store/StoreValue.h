#pragma once
// Value types of the key-value store, shared by the store and its writer thread.
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Prefetch.h"

namespace hl {

enum class StoreType { Int, Float, String };

struct StoreValue {
    StoreType type = StoreType::Int;
    int i = 0;
    float f = 0;
    std::string s;

    static StoreValue ofInt(int v) { return {StoreType::Int, v, 0, {}}; }
    static StoreValue ofFloat(float v) { return {StoreType::Float, 0, v, {}}; }
    static StoreValue ofString(std::string_view v) { return {StoreType::String, 0, 0, std::string(v)}; }
};

/// Same type and same value of that type (a NaN float equals nothing, as floats do).
bool operator==(const StoreValue& a, const StoreValue& b);

/// An invariant of the saved data, checked when a file is opened and on every set: keys equal to
/// `key` (or starting with it, when `prefix`) hold values of `type`, finite ones when `finite`, and
/// ints and floats from `lowest` to `highest`.
struct KeyRule {
    std::string key;
    bool prefix = false;
    StoreType type = StoreType::Int;
    bool finite = false;
    double lowest = -std::numeric_limits<double>::infinity();
    double highest = std::numeric_limits<double>::infinity();
};

/// "int", "float" or "string".
std::string_view storeTypeName(StoreType type);

/// The first rule that applies to `key`, or null.
const KeyRule* findKeyRule(const std::vector<KeyRule>& rules, std::string_view key);

/// Whether a value of `type` (`i` for ints, `f` for floats) keeps `rule`.
bool keepsRule(const KeyRule& rule, StoreType type, int i, float f);

/// What is wrong with the value under `rule` ("a string, expected a float"), or "" if nothing.
std::string ruleViolation(const KeyRule& rule, StoreType type, int i, float f);

/// A key as it may appear in a one-line message: quoted, control characters escaped, long ones cut.
std::string quotedKey(std::string_view key);

namespace store {

/// One change handed to the writer thread: a set, or the deletion of `key`.
struct Op {
    std::string key;
    bool erase = false;
    StoreValue value;
};

/// The changes of one hand-over, applied in order after an optional wipe of every key.
/// Batches circulate between the two threads and are reused: ops past `used` keep their strings'
/// capacity, so that in steady play neither thread allocates, or frees what the other allocated.
struct Batch {
    static constexpr std::size_t kOpsAhead = 8;
    bool wipe = false;
    std::vector<Op> ops;
    std::size_t used = 0;

    bool empty() const { return !wipe && used == 0; }
    Op& add(std::string_view key) {
        if (used == ops.size()) ops.emplace_back();
        // A burst fills the ops in order, and the writer read them last: fetch a few ahead.
        if (used + kOpsAhead < ops.size()) prefetchForWrite(&ops[used + kOpsAhead], sizeof(Op));
        Op& op = ops[used++];
        op.key.assign(key);
        return op;
    }
    void clear() {
        wipe = false;
        used = 0;
    }
};

} // namespace store
} // namespace hl
