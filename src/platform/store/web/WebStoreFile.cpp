// Opening the browser's save (IndexedDbSave.js holds it, read whole before the game started):
// the same checks as for a save file, and the same setting aside of one that cannot be used.
#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "platform/store/StoreFile.h"

namespace hl::store {
namespace {

// clang-format off
// -1: no database (the session is not saved), 0: no such save, 1: a save to check.
EM_JS(int, hl_save_select, (const char* name), {
  const save = Module['hlSave'];
  if (!save.db) return -1;
  const n = UTF8ToString(name);
  if (!save.has(n)) return 0;
  save.current = save.view(n);
  return 1;
});
// The text is allocated with _malloc, so the C++ side must free it, which take does.
// lengthBytesUTF8 leaves out the terminating zero, hence the extra byte.
EM_JS(char*, hl_save_unusable_reason, (), {
  const text = Module['hlSave'].error || 'IndexedDB is not available';
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// The marker's field `which` (0 app, 1 schema): a number, or NaN when there is no marker or the
// field is not a number.
EM_JS(double, hl_save_meta, (int which), {
  const meta = Module['hlSave'].current.meta;
  if (meta === null || typeof meta !== 'object') return NaN;
  const v = meta[which === 0 ? 'app' : 'schema'];
  return typeof v === 'number' ? v : NaN;
});
// Reads the save that hl_save_select made current, so that call must have returned 1 first.
EM_JS(int, hl_save_count, (), { return Module['hlSave'].current.records.length; });
// The index is not checked here: it must lie from 0 to hl_save_count() - 1.
EM_JS(char*, hl_save_key, (int i), {
  const text = Module['hlSave'].current.records[i][0];
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// 1 int, 2 float, 3 string when the record's value has that shape; 0 otherwise.
EM_JS(int, hl_save_type, (int i), {
  const r = Module['hlSave'].current.records[i][1];
  if (r === null || typeof r !== 'object') return 0;
  if (r.t === 1 && Number.isInteger(r.v)) return 1;
  if (r.t === 2 && typeof r.v === 'number') return 2;
  if (r.t === 3 && typeof r.v === 'string') return 3;
  return 0;
});
// Meant for records whose hl_save_type is 1 or 2. The number crosses as a double, so an integer
// too large for an int arrives intact and can be range-checked in C++.
EM_JS(double, hl_save_number, (int i), { return Module['hlSave'].current.records[i][1].v; });
// With `whole` set, gives the entire record as short text for a message, whatever its shape.
// Otherwise gives the string value uncut, which requires that hl_save_type returned 3.
EM_JS(char*, hl_save_text, (int i, int whole), {
  const r = Module['hlSave'].current.records[i][1];
  let text;
  if (whole) {
    // JSON.stringify throws on a BigInt or a cyclic object, and returns undefined for undefined
    // itself; String covers both cases.
    try { text = JSON.stringify(r); } catch (e) { text = String(r); }
    if (text === undefined) text = String(r);
    // 57 characters and three dots make 60, so a huge record cannot flood the message.
    if (text.length > 60) text = text.slice(0, 57) + '...';
  } else {
    text = r.v;
  }
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_JS(int, hl_save_create, (const char* name, int app, int schema), {
  return Module['hlSave'].create(UTF8ToString(name), app, schema) ? 1 : 0;
});
EM_JS(int, hl_save_has, (const char* name), { return Module['hlSave'].has(UTF8ToString(name)) ? 1 : 0; });
EM_JS(int, hl_save_move_aside, (const char* from, const char* to), {
  return Module['hlSave'].moveAside(UTF8ToString(from), UTF8ToString(to)) ? 1 : 0;
});
// clang-format on

std::string take(char* text) {
    // Copies before freeing, and takes over the pointer: each one from the functions above may be
    // passed here once.
    std::string out(text);
    std::free(text);
    return out;
}

// Keeps the text of the first problem and only counts the rest, so a save with many bad records
// still gives a short message. Three problems read as the first one followed by " (and 2 more)".
struct Problems {
    std::string first;
    int count = 0;
    void add(std::string text) {
        if (count++ == 0) first = std::move(text);
    }
    std::string summary() const {
        if (count <= 1) return first;
        return first + " (and " + std::to_string(count - 1) + " more)";
    }
};

// Returns true when the record may be kept. On false exactly one problem was added: to `damage`
// for a wrong shape or an int out of range, to `broken` for a well-formed value that violates its
// key's rule.
bool readRecord(int i, const std::vector<KeyRule>& rules, std::string& key, StoreValue& value,
                Problems& damage, Problems& broken) {
    key = take(hl_save_key(i));
    switch (hl_save_type(i)) {
    case 1: {
        const double v = hl_save_number(i);
        // Number.isInteger also accepts 3000000000, which an int cannot hold; converting it would
        // be undefined, so the check comes before the cast.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            damage.add("key " + quotedKey(key) + " holds " + take(hl_save_text(i, 1)) +
                       ", beyond the int range");
            return false;
        }
        value = StoreValue::ofInt(static_cast<int>(v));
        break;
    }
    case 2:
        // Narrowed to float first, so the rule below judges the value the game will really get.
        value = StoreValue::ofFloat(static_cast<float>(hl_save_number(i)));
        break;
    case 3:
        value = StoreValue::ofString(take(hl_save_text(i, 0)));
        break;
    default:
        damage.add("key " + quotedKey(key) + " holds " + take(hl_save_text(i, 1)) +
                   ", expected {t: 1, v: an integer}, {t: 2, v: a number} or {t: 3, v: a string}");
        return false;
    }
    // A key that no rule covers is accepted as it is.
    if (const KeyRule* rule = findKeyRule(rules, key)) {
        std::string violation = ruleViolation(*rule, value.type, value.i, value.f);
        if (!violation.empty()) {
            broken.add("key " + quotedKey(key) + " holds " + violation);
            return false;
        }
    }
    return true;
}

} // namespace

// Checks run from the whole save down to its records: presence, marker, schema, then each value.
// The Opening argument is not used: a missing save is created at once, and `db` stays null and
// `deferred` false.
OpenedFile openFile(const std::string& path, const std::vector<KeyRule>& rules, Opening) {
    OpenedFile out;
    const int found = hl_save_select(path.c_str());
    if (found < 0) {
        // The state keeps its default, Unusable, so the caller is told to leave the save alone; a
        // failed creation below does the same.
        out.problem = "could not be read (" + take(hl_save_unusable_reason()) + ")";
        return out;
    }
    if (found == 0) {
        if (!hl_save_create(path.c_str(), kApplicationId, kSchemaVersion)) {
            out.problem = "could not be created in IndexedDB";
            return out;
        }
        out.state = FileState::Ready;
        out.created = true;
        return out;
    }
    const double app = hl_save_meta(0);
    const double schema = hl_save_meta(1);
    const int count = hl_save_count();
    // No marker and no records counts as damage. With records but no marker, the next check
    // reports the save as not ours instead.
    if (std::isnan(app) && count == 0) {
        out.state = FileState::SetAside;
        out.problem = "is damaged (its save marker is missing or malformed); expected a Hatchline save";
        return out;
    }
    // NaN differs from every number, so a missing marker is caught here as well.
    if (app != kApplicationId) {
        out.state = FileState::SetAside;
        out.problem = std::isnan(app) ? "is not a Hatchline save (no save marker; expected application id " +
                                            std::to_string(kApplicationId) + ")"
                                      : "is not a Hatchline save (application id " +
                                            std::to_string(static_cast<long long>(app)) + ", expected " +
                                            std::to_string(kApplicationId) + ")";
        return out;
    }
    // NaN needs its own test, because both comparisons are false for it and it would pass as a
    // valid schema.
    if (std::isnan(schema) || schema > kSchemaVersion || schema < 1) {
        out.state = FileState::SetAside;
        out.problem = std::isnan(schema) ? "is damaged (no schema version); expected a Hatchline save"
                                         : "is from a newer version of the game (schema " +
                                               std::to_string(static_cast<long long>(schema)) +
                                               ", expected " + std::to_string(kSchemaVersion) + ")";
        return out;
    }
    // The loop goes on after a bad record so that the summaries can count them all.
    Problems damage, broken;
    out.values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string key;
        StoreValue value;
        if (readRecord(i, rules, key, value, damage, broken))
            out.values.emplace_back(std::move(key), std::move(value));
    }
    // Damage is reported ahead of broken rules when a save has both. The values read so far are
    // dropped, so a rejected save never hands over part of its contents.
    if (damage.count > 0) {
        out.state = FileState::SetAside;
        out.problem = "is damaged (" + damage.summary() + "); expected a Hatchline save";
        out.values.clear();
        return out;
    }
    if (broken.count > 0) {
        out.state = FileState::SetAside;
        out.problem = "breaks the save rules (" + broken.summary() + ")";
        out.values.clear();
        return out;
    }
    out.state = FileState::Ready;
    return out;
}

std::string setAside(const std::string& path, std::string& error) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string target = path + ".damaged-" + stamp;
    // Two moves within the same second would get the same name, so a number is added until the
    // name is free: the second ends in "-2", the third in "-3".
    for (int n = 2; hl_save_has(target.c_str()); ++n)
        target = path + ".damaged-" + stamp + "-" + std::to_string(n);
    // `error` is written only on failure, together with the empty result; on success it is left
    // untouched.
    if (!hl_save_move_aside(path.c_str(), target.c_str())) {
        error = "IndexedDB refused the move";
        return {};
    }
    return target;
}

} // namespace hl::store
