// Reads, writes and what survives a reopen.
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <random>

#include "store_fixture.h"

namespace hl::testing {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// Exact, down to the float's bits (so -0 and NaN are told apart from 0 and from "missing").
bool same(const StoreValue& a, const StoreValue& b) {
    if (a.type != b.type) return false;
    // Comparing with == would call 0 and -0 equal and a NaN different from itself. As bits, 0 is
    // 0x00000000 and -0 is 0x80000000, and a NaN matches one with the same bits.
    if (a.type == StoreType::Float)
        return std::bit_cast<std::uint32_t>(a.f) == std::bit_cast<std::uint32_t>(b.f);
    return a == b;
}

std::string numbered(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

// Picks the setter from the value's own type, so that tables and maps of StoreValue can drive the
// typed calls.
void set(KeyValueStore& store, const std::string& key, const StoreValue& value) {
    switch (value.type) {
    case StoreType::Int:
        store.setInt(key, value.i);
        break;
    case StoreType::Float:
        store.setFloat(key, value.f);
        break;
    case StoreType::String:
        store.setString(key, value.s);
        break;
    }
}

// Walks both sequences in step, so it also requires entries() to come in the map's key order. The
// size is asserted first, which keeps want from running past the end.
void expectEntries(KeyValueStore& store, const std::map<std::string, StoreValue>& expected) {
    auto entries = store.entries();
    ASSERT_EQ(entries.size(), expected.size());
    auto want = expected.begin();
    for (const auto& [key, value] : entries) {
        EXPECT_EQ(key, want->first);
        EXPECT_TRUE(same(value, want->second)) << "key " << key;
        ++want;
    }
}

TEST_F(StoreTest, AValueReadsBackOnlyAsItsOwnType) {
    struct Case {
        const char* name;
        // Empty means the key is never set, so each read must give its default.
        std::optional<StoreValue> stored;
        // The expected results per getter. Where the type differs they equal the defaults passed
        // below, -1, -1.5 and "def", none of which is a stored value.
        int asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {"int", StoreValue::ofInt(7), 7, -1.5f, "def"},
        {"float", StoreValue::ofFloat(2.5f), -1, 2.5f, "def"},
        // No parsing: a numeric string is still a string.
        {"string", StoreValue::ofString("7"), -1, -1.5f, "7"},
        {"missing", std::nullopt, -1, -1.5f, "def"},
    };
    const std::string path = file("save.db");
    {
        KeyValueStore store(console_);
        store.open(path);
        for (const Case& c : cases) {
            if (c.stored) set(store, c.name, *c.stored);
        }
        // A later set of another type replaces the type as well.
        store.setFloat("retyped", 1.25f);
        store.setString("retyped", "now text");
    }
    // A second store on the same path, so the reads come from what was saved and not from the
    // first store's memory.
    KeyValueStore store(console_);
    ASSERT_EQ(store.open(path).status, OpenStatus::Opened);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(store.hasKey(c.name), c.stored.has_value());
        EXPECT_EQ(store.getInt(c.name, -1), c.asInt);
        EXPECT_EQ(store.getFloat(c.name, -1.5f), c.asFloat);
        EXPECT_EQ(store.getString(c.name, "def"), c.asString);
    }
    // The earlier float 1.25 must be gone: reading it as a float gives the default, not the old
    // value.
    EXPECT_EQ(store.getFloat("retyped", -1), -1);
    EXPECT_EQ(store.getString("retyped"), "now text");
    EXPECT_TRUE(errors().empty());
}

TEST_F(StoreTest, EdgeValuesAndKeysSurviveAReopenExactly) {
    // The length is given because building from the literal alone would stop at the zero byte and
    // leave just "a".
    const std::string nul("a\0b", 3);
    // Names and values cover the ends of each type's range, quotes and SQL text that must be
    // stored as plain data, zero bytes, an empty key and very long strings.
    const std::map<std::string, StoreValue> values = {
        {"int.min", StoreValue::ofInt(std::numeric_limits<int>::min())},
        {"int.max", StoreValue::ofInt(std::numeric_limits<int>::max())},
        {"float.tenth", StoreValue::ofFloat(0.1f)},
        {"float.negative-zero", StoreValue::ofFloat(-0.0f)},
        {"float.largest-exact-whole", StoreValue::ofFloat(16777216.0f)},
        {"float.denormal", StoreValue::ofFloat(std::numeric_limits<float>::denorm_min())},
        {"float.max", StoreValue::ofFloat(std::numeric_limits<float>::max())},
        {"float.inf", StoreValue::ofFloat(-kInf)},
        {"string.empty", StoreValue::ofString("")},
        {"string.sql", StoreValue::ofString("x'); DROP TABLE kv; --")},
        {"string.nul", StoreValue::ofString(nul)},
        {"string.utf8", StoreValue::ofString("Grüße, 恐竜 🦖")},
        {"string.long", StoreValue::ofString(std::string(100000, 'z'))},
        {"", StoreValue::ofString("empty key")},
        {"key'); DELETE FROM kv; --", StoreValue::ofInt(1)},
        {nul, StoreValue::ofInt(2)},
        {std::string(5000, 'k'), StoreValue::ofInt(3)},
    };
    const std::string path = file("save.db");
    {
        KeyValueStore store(console_);
        store.open(path);
        for (const auto& [key, value] : values)
            set(store, key, value);
        // Kept out of the map because expectEntries compares exact bits, while here it is enough
        // that some NaN comes back.
        store.setFloat("nan", kNan);
    }
    KeyValueStore store(console_);
    ASSERT_EQ(store.open(path).status, OpenStatus::Opened);
    EXPECT_TRUE(std::isnan(store.getFloat("nan")));
    // Removed so that the entries left are exactly those in the map.
    store.deleteKey("nan");
    expectEntries(store, values);
    EXPECT_TRUE(errors().empty());
}

// Random sets, deletes, wipes, frame ends, flushes and reopens against a plain map: every get sees
// the latest set at once, and every reopen finds exactly what was set before it.
TEST_F(StoreTest, ARandomSessionMatchesAPlainMapAcrossReopens) {
    const std::string path = file("save.db");
    std::mt19937 random(1234);
    // Gives 0 to n - 1. The cast keeps the remainder unsigned, and the fixed seed above makes a
    // failing step repeatable.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::map<std::string, StoreValue> model;
    auto store = std::make_unique<KeyValueStore>(console_);
    store->open(path);
    int reopens = 0;
    for (int step = 0; step < 6000; ++step) {
        // With only twelve keys, sets, retypes and deletes keep hitting keys that already exist.
        const std::string key = numbered("k", pick(12));
        // Out of 100: 30 int sets, 20 float sets, 15 string sets, 15 deletes, 1 wipe, 16 frame
        // ends, 2 flushes and 1 reopen.
        int action = pick(100);
        if (action < 30) {
            store->setInt(key, step);
            model[key] = StoreValue::ofInt(step);
        } else if (action < 50) {
            // Quarters of a step below 6000 are exact in a float, so store and model hold the same
            // bits.
            store->setFloat(key, static_cast<float>(step) * 0.25f);
            model[key] = StoreValue::ofFloat(static_cast<float>(step) * 0.25f);
        } else if (action < 65) {
            store->setString(key, numbered("s", step));
            model[key] = StoreValue::ofString(numbered("s", step));
        } else if (action < 80) {
            store->deleteKey(key);
            model.erase(key);
        } else if (action < 81) {
            store->deleteAll();
            model.clear();
        } else if (action < 97) {
            // Frames last from 0 to 0.299 seconds, so sets are left waiting for varying times when
            // the next action comes.
            store->endFrame(pick(300) / 1000.0);
        } else if (action < 99) {
            ASSERT_TRUE(store->flush());
        } else {
            // The assignment destroys the old store, which closes the save, before open runs on
            // the new one. Opening first would have two stores on one file.
            store = std::make_unique<KeyValueStore>(console_);
            ASSERT_EQ(store->open(path).status, OpenStatus::Opened);
            ++reopens;
            expectEntries(*store, model);
        }
        // Checks the key just acted on, with no wait for a frame end or flush. Only ints have
        // their value compared here; floats and strings are compared at the reopens.
        auto it = model.find(key);
        ASSERT_EQ(store->hasKey(key), it != model.end()) << "step " << step;
        if (it != model.end() && it->second.type == StoreType::Int) {
            ASSERT_EQ(store->getInt(key), it->second.i);
        }
    }
    store = std::make_unique<KeyValueStore>(console_);
    store->open(path);
    expectEntries(*store, model);
    // About 60 reopens are expected from 6000 steps at one in a hundred. The check fails if the
    // mix of actions ever changes so that reopening hardly happens.
    EXPECT_GT(reopens, 10);
    EXPECT_TRUE(errors().empty());
}

TEST_F(StoreTest, AFlushIsOnDiskBeforeItReturns) {
    const std::string path = file("save.db");
    // The writing game stops right after the flush, without closing (the save is its own while
    // it runs, so only then can another reader look).
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child uses a console of its own, and reports back to the test only through its exit
        // code.
        Console console;
        console.setEcho(false);
        KeyValueStore writer(console);
        writer.open(path);
        writer.setInt("Level", 4);
        writer.endFrame(0.01); // not yet due: only the flush hands it over
        // _exit runs no destructors, so the writer never gets to save by closing. It also keeps
        // the child from running the test program's own exit handlers.
        _exit(writer.flush() ? 0 : 1);
    }
    int status = 0;
    // The reader may open the save only after the child has ended, so the wait has to come first.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WIFEXITED tells a normal exit from a death by signal. The exit code is then 0 only if flush
    // returned true.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    KeyValueStore reader(console_);
    ASSERT_EQ(reader.open(path).status, OpenStatus::Opened);
    EXPECT_EQ(reader.getInt("Level"), 4);
}

TEST_F(StoreTest, SetsThatBreakARuleAreRefusedOncePerKeyOnTheConsole) {
    // Level has a type but no bounds here, while Tekrar takes ints from 0 to 100 with both ends
    // included.
    const std::vector<KeyRule> rules = {
        {"Money", false, StoreType::Float, true},
        {"Level", true, StoreType::Int},
        {"Tekrar", false, StoreType::Int, false, 0, 100},
    };
    KeyValueStore store(console_);
    store.open(file("save.db"), rules);
    // A valid value goes in first, so the checks below can show that the three refused sets after
    // it left it alone.
    store.setFloat("Money", 10);
    store.setFloat("Money", kNan);
    store.setFloat("Money", kInf);
    store.setString("Money", "lots");
    store.setFloat("Level3", 1.5f);
    store.setInt("Level3", 2);
    store.setFloat("Moneybag", kNan); // exact rule: another key
    // 100 is the upper bound itself and is accepted; 101 is the first value refused.
    store.setInt("Tekrar", 100);
    store.setInt("Tekrar", 101);
    EXPECT_EQ(store.getFloat("Money"), 10);
    EXPECT_EQ(store.getInt("Level3"), 2);
    EXPECT_EQ(store.getInt("Tekrar"), 100);
    EXPECT_TRUE(std::isnan(store.getFloat("Moneybag")));

    auto lines = errors();
    // Five sets are refused, three for Money and one each for Level3 and Tekrar, but a key is
    // reported once, which makes three lines. They come in the order of each key's first refusal,
    // so the Money line is about the NaN.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("'Money'"), std::string::npos);
    EXPECT_NE(lines[0].find("finite"), std::string::npos);
    EXPECT_NE(lines[1].find("'Level3'"), std::string::npos);
    EXPECT_NE(lines[1].find("expected an int"), std::string::npos);
    EXPECT_NE(lines[2].find("'Tekrar' to 101, expected an int from 0 to 100"), std::string::npos) << lines[2];
}

TEST_F(StoreTest, TheDefaultPathFollowsXdgAndCreatesItsFolder) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        std::string expected;
    };
    // HOME points into the scratch folder, so the folders created by the test go away with it.
    const std::string home = file("home");
    const Case cases[] = {
        {"xdg set", file("data"), file("data") + "/hatchline/save.db"},
        {"xdg relative is ignored", std::string("relative/data"), home + "/.local/share/hatchline/save.db"},
        {"xdg unset", std::nullopt, home + "/.local/share/hatchline/save.db"},
    };
    // Copies the value into a string, because the pointer from getenv may stop being valid once
    // the variable is changed. An unset variable stays distinct from an empty one.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    auto put = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    };
    // Both variables belong to the whole process, so they are saved before the loop and put back
    // after it for the tests that follow. The loop uses EXPECT, which lets a failed case still
    // reach the restore.
    const auto oldXdg = saved("XDG_DATA_HOME");
    const auto oldHome = saved("HOME");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", home);
        std::string path = KeyValueStore::defaultPath();
        EXPECT_EQ(path, c.expected);
        // Asking for the path must already have made its folder, as nothing else in the test
        // creates it.
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(path).parent_path()));
    }
    put("XDG_DATA_HOME", oldXdg);
    put("HOME", oldHome);
}

} // namespace
} // namespace hl::testing
