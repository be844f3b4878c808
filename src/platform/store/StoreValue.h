#pragma once
// Value types of the key-value store, shared by the store and its writer thread.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Prefetch.h"

namespace hl {

enum class StoreType : std::uint8_t { Int, Float, String };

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

/// An op without characters of its own.
inline constexpr std::uint32_t kNoText = ~std::uint32_t{0};

/// One change handed to the writer thread: a set, or the deletion of `key`. A string's
/// characters are in its batch's `texts[text]`, so that the ops of a burst of number sets stay
/// small and a few of them share a cache line.
struct Op {
    std::string key;
    union {
        int i = 0;
        float f;
    };
    std::uint32_t text = kNoText;
    StoreType type = StoreType::Int;
    bool erase = false;

    void setNumber(StoreType t, int vi, float vf) {
        type = t;
        if (t == StoreType::Float)
            f = vf;
        else
            i = vi;
    }
};

/// The changes of one hand-over, applied in order after an optional wipe of every key.
/// Batches circulate between the two threads and are reused: ops and texts past `used` keep
/// their strings' capacity, so that in steady play neither thread allocates, or frees what the
/// other allocated.
struct Batch {
    static constexpr std::size_t kOpsAhead = 8;
    bool wipe = false;
    std::vector<Op> ops;
    std::size_t used = 0;
    std::vector<std::string> texts;
    std::size_t textsUsed = 0;

    bool empty() const { return !wipe && used == 0; }
    Op& add(std::string_view key) {
        if (used == ops.size()) ops.emplace_back();
        // A burst fills the ops in order, and the writer read them last: fetch a few ahead.
        if (used + kOpsAhead < ops.size()) prefetchForWrite(&ops[used + kOpsAhead], sizeof(Op));
        Op& op = ops[used++];
        op.key.assign(key);
        op.text = kNoText;
        return op;
    }
    /// Makes `op` a set of the string `value`, reusing its text if it has one in this batch.
    void setText(Op& op, std::string_view value) {
        op.type = StoreType::String;
        if (op.text == kNoText) {
            if (textsUsed == texts.size()) texts.emplace_back();
            op.text = static_cast<std::uint32_t>(textsUsed++);
        }
        texts[op.text].assign(value);
    }
    const std::string& text(const Op& op) const { return texts[op.text]; }
    /// Makes room for `count` ops (and their pages) now rather than in a frame of play.
    void reserve(std::size_t count) {
        if (ops.size() < count) ops.resize(count);
    }
    void clear() {
        wipe = false;
        used = 0;
        textsUsed = 0;
    }
};

} // namespace store
} // namespace hl
