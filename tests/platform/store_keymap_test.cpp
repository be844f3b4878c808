// The store's flat key map against a plain map, and bursts of sets that outrun what the store
// applies a frame.
#include <limits>
#include <map>
#include <memory>
#include <random>

#include "platform/store/KeyMap.h"
#include "store_fixture.h"

namespace hl::testing {
namespace {

// Inserts and erases over a few hundred keys, so that the map grows several times, runs of
// neighbours wrap around the end of the slots, and erases move later keys back into the holes.
TEST(KeyMapTest, RandomInsertsAndErasesMatchAPlainMap) {
    store::KeyMap<int> map;
    std::map<std::string, int> model;
    std::mt19937 random(77);
    for (int step = 0; step < 40000; ++step) {
        // Few keys early (a small, crowded map), more later.
        const unsigned keys = step < 5000 ? 40 : 400;
        const std::string key = "k" + std::to_string(random() % keys);
        auto* slot = map.find(key);
        ASSERT_EQ(slot != nullptr, model.count(key) == 1) << key << " at step " << step;
        if (slot) {
            ASSERT_EQ(slot->value, model[key]);
        }
        if (random() % 3 == 0) {
            if (slot) {
                map.erase(*slot);
                model.erase(key);
            }
        } else if (slot) {
            slot->value = step;
            model[key] = step;
        } else {
            map.insert(key).value = step;
            model[key] = step;
        }
        ASSERT_EQ(map.size(), model.size());
    }
    std::map<std::string, int> seen;
    map.forEach([&](const auto& slot) { seen[slot.key] = slot.value; });
    EXPECT_EQ(seen, model);
    map.clear();
    EXPECT_EQ(map.size(), 0u);
    EXPECT_EQ(map.find("k1"), nullptr);
}

// Long runs of sets with no get between them, repeats of a key close together, a refused set
// and a string set among them: the map, the console and the file after a reopen all show the
// sets in the order they were made.
TEST_F(StoreTest, BurstsOfSetsLandInOrder) {
    const std::vector<KeyRule> rules = {{"Money", false, StoreType::Float, true}};
    const std::string path = file("save.db");
    std::map<std::string, StoreValue> model;
    {
        KeyValueStore store(console_);
        store.open(path, rules);
        for (int round = 0; round < 5; ++round) {
            for (int n = 0; n < 700; ++n) {
                // Every key twice within a few sets, with the later value winning.
                const std::string key = "Pickup" + std::to_string((n / 2) % 300);
                const float value = static_cast<float>(round * 1000 + n);
                store.setFloat(key, value);
                model[key] = StoreValue::ofFloat(value);
                if (n == 350) {
                    store.setFloat("Money", std::numeric_limits<float>::infinity());
                    store.setString("Name", "Rex" + std::to_string(round));
                    model["Name"] = StoreValue::ofString("Rex" + std::to_string(round));
                    store.setInt("Count", round);
                    model["Count"] = StoreValue::ofInt(round);
                }
            }
            if (round == 2) {
                store.deleteKey("Pickup7");
                model.erase("Pickup7");
            }
            store.endFrame(KeyValueStore::kHandOverSeconds);
        }
        EXPECT_EQ(store.getFloat("Pickup299"), model["Pickup299"].f);
        EXPECT_FALSE(store.hasKey("Money"));
        EXPECT_EQ(store.entries().size(), model.size());
    }
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("'Money'"), std::string::npos);

    KeyValueStore reader(console_);
    ASSERT_EQ(reader.open(path, rules).status, OpenStatus::Opened);
    const auto entries = reader.entries();
    ASSERT_EQ(entries.size(), model.size());
    for (const auto& [key, value] : entries)
        EXPECT_TRUE(value == model[key]) << key;
}

// Frames of up to a few thousand sets of every type, strings among them longer than all the sets
// a frame can hold, with reads of random keys between them: a read sees the newest value while
// a burst's sets still wait for the next frames, and each reopen finds every set.
TEST_F(StoreTest, ReadsSeeTheNewestSetWhileBurstsWaitForLaterFrames) {
    const std::string path = file("save.db");
    std::mt19937 random(99);
    std::map<std::string, StoreValue> model;
    auto store = std::make_unique<KeyValueStore>(console_);
    ASSERT_EQ(store->open(path).status, OpenStatus::Created);
    auto someKey = [&] { return "Key" + std::to_string(random() % 3000); };
    auto expectRead = [&](const std::string& key, int frame) {
        auto it = model.find(key);
        ASSERT_EQ(store->hasKey(key), it != model.end()) << key << " in frame " << frame;
        if (it == model.end()) return;
        const StoreValue& want = it->second;
        switch (want.type) {
        case StoreType::Int:
            ASSERT_EQ(store->getInt(key, -1), want.i) << key;
            break;
        case StoreType::Float:
            ASSERT_EQ(store->getFloat(key, -1), want.f) << key;
            break;
        case StoreType::String:
            ASSERT_EQ(store->getString(key, "-"), want.s) << key;
            break;
        }
    };
    for (int frame = 0; frame < 120; ++frame) {
        const unsigned sets = frame % 10 == 3 ? 2500 : frame % 4 == 0 ? 600 : random() % 40;
        for (unsigned n = 0; n < sets; ++n) {
            const std::string key = someKey();
            const unsigned kind = random() % 10;
            StoreValue value;
            if (kind < 5) {
                value = StoreValue::ofInt(frame * 10000 + static_cast<int>(n));
                store->setInt(key, value.i);
            } else if (kind < 8) {
                value = StoreValue::ofFloat(static_cast<float>(n) * 0.5f);
                store->setFloat(key, value.f);
            } else {
                const std::size_t length = random() % 400 == 0 ? 70000 : random() % 40;
                value = StoreValue::ofString(std::string(length, static_cast<char>('a' + frame % 26)));
                store->setString(key, value.s);
            }
            model[key] = value;
            if (random() % 300 == 0) expectRead(someKey(), frame);
        }
        for (int read = 0; read < 5; ++read)
            expectRead(someKey(), frame);
        store->endFrame(1.0 / 60);
        if (frame % 40 == 39) {
            store = std::make_unique<KeyValueStore>(console_);
            ASSERT_EQ(store->open(path).status, OpenStatus::Opened);
            const auto entries = store->entries();
            ASSERT_EQ(entries.size(), model.size());
            for (const auto& [key, value] : entries)
                ASSERT_TRUE(value == model[key]) << key;
        }
    }
    EXPECT_TRUE(errors().empty());
}

} // namespace
} // namespace hl::testing
