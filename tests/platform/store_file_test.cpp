// Files the store must not use as they are: reported, set aside untouched, replaced by a new save.
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <random>
#include <regex>

#include "store_fixture.h"

namespace hl::testing {
namespace {

namespace fs = std::filesystem;

// The second field says how a key is matched: with true, "Level" covers Level1, Level2 and Level7,
// while Money names that one key exactly. The numbers are inclusive bounds, so Money must be a
// finite float of 0 or more and a Level key an int from 0 to 500.
const std::vector<KeyRule> kRules = {
    {"Money", false, StoreType::Float, true, 0},
    {"Level", true, StoreType::Int, false, 0, 500},
};

// Edits a database through its own connection, behind the store's back. Callers use it only when
// no store has the file open. The function must return void for ASSERT to compile, and a failed
// ASSERT leaves only this helper, not its caller.
void sql(const std::string& path, const char* statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Closing the last connection to a database in WAL mode also checkpoints it by default, so an
    // edit made here reaches the main file, whose bytes the test compares.
    sqlite3_close(db);
}

// A save made by the store itself (no rules), so that only the values are wrong.
void saveWith(Console& console, const std::string& path, void (*fill)(KeyValueStore&)) {
    // Being local, the store is closed on return, before the caller cuts or edits the file. Since
    // fill is a plain function pointer, the lambdas passed in cannot capture anything.
    KeyValueStore store(console);
    store.open(path);
    fill(store);
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::string randomBytes(std::size_t size) {
    std::mt19937 random(99);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

struct BadFile {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    // Must leave a non-empty file at the given path: an empty one counts as a new save, not a bad
    // one.
    std::function<void(Console&, const std::string&)> make;
    std::string reported; // part of the error line saying what was wrong and what was expected
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadFile's namespace.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const BadFile& bad, std::ostream* out) {
    *out << bad.name;
}

class StoreBadFileTest : public StoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(StoreBadFileTest, IsReportedInOneLineKeptAsideByteForByteAndReplaced) {
    const BadFile& bad = GetParam();
    const std::string path = file("save.db");
    bad.make(console_, path);
    // Taken after make has finished and before the store touches the file, as the reference for
    // the copy set aside.
    const std::string original = bytesOf(path);
    ASSERT_FALSE(original.empty());
    // Making the file may log through the same console. Clearing here means the count of one error
    // below covers only the open and what follows it.
    console_.clearCaptured();

    OpenResult result;
    {
        // The inner scope closes this store before the path is opened again below. The result is
        // declared outside because its asidePath is needed afterwards.
        KeyValueStore store(console_);
        result = store.open(path, kRules);
        EXPECT_EQ(result.status, OpenStatus::SetAside);
        EXPECT_TRUE(store.entries().empty());
        EXPECT_EQ(store.path(), path);
        // A value set after the bad file was moved must land in the replacement, which the reopen
        // at the end checks.
        store.setFloat("Money", 5);
    }

    auto lines = errors();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(bad.reported), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(result.asidePath), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find('\n'), std::string::npos);

    // The dots of the path are escaped so that they match only dots, and regex_match must cover
    // the whole string: the path, ".damaged-", eight digits, a hyphen and six digits, with nothing
    // after them.
    EXPECT_TRUE(std::regex_match(
        result.asidePath,
        std::regex(std::regex_replace(path, std::regex("\\."), "\\.") + "\\.damaged-\\d{8}-\\d{6}")))
        << result.asidePath;
    EXPECT_EQ(bytesOf(result.asidePath), original);

    KeyValueStore reopened(console_);
    // Opened, rather than Created or SetAside, shows that the replacement was written to disk and
    // passes the same rules.
    EXPECT_EQ(reopened.open(path, kRules).status, OpenStatus::Opened);
    EXPECT_EQ(reopened.getFloat("Money"), 5);
    EXPECT_EQ(errors().size(), 1u);
}

// The cases run from files SQLite cannot read, through a sound database that is not a save, to
// saves with a single wrong value. The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreBadFileTest,
    ::testing::Values(
        BadFile{"garbage", [](Console&, const std::string& path) { writeBytes(path, randomBytes(8192)); },
                "not a SQLite database"},
        BadFile{"truncated_save",
                [](Console& console, const std::string& path) {
                    saveWith(console, path, [](KeyValueStore& store) {
                        // The values alone come to 3000 * 90 = 270,000 bytes, so half the file is
                        // far more than the header and cutting it loses real pages.
                        for (int n = 0; n < 3000; ++n)
                            store.setString("key" + std::to_string(n), std::string(90, 'v'));
                    });
                    // The store closes with its log kept: merge it, so that the file holds it all.
                    sql(path, "PRAGMA wal_checkpoint(TRUNCATE)");
                    // The first half still starts with a valid SQLite header, so the report is of
                    // damage and not of a file that is no database.
                    fs::resize_file(path, fs::file_size(path) / 2);
                },
                "is damaged"},
        BadFile{
            "foreign_sqlite",
            [](Console&, const std::string& path) {
                sql(path,
                    "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 3)");
            },
            "is not a Hatchline save"},
        BadFile{"nan_money",
                [](Console& console, const std::string& path) {
                    // Level1 is within its rule, so Money is the one value that can be reported.
                    saveWith(console, path, [](KeyValueStore& store) {
                        store.setInt("Level1", 3);
                        store.setFloat("Money", std::numeric_limits<float>::quiet_NaN());
                    });
                },
                "'Money' holds nan, expected a finite float"},
        BadFile{"infinite_money",
                [](Console& console, const std::string& path) {
                    saveWith(console, path, [](KeyValueStore& store) {
                        store.setFloat("Money", std::numeric_limits<float>::infinity());
                    });
                },
                "'Money' holds inf, expected a finite float"},
        BadFile{"negative_money",
                [](Console& console, const std::string& path) {
                    // A finite float of the right type, so only the lower bound of 0 is broken.
                    saveWith(console, path, [](KeyValueStore& store) { store.setFloat("Money", -1000); });
                },
                "'Money' holds -1000, expected a finite float of 0 or more"},
        BadFile{"level_out_of_range",
                [](Console& console, const std::string& path) {
                    // The key falls under the "Level" prefix rule, and the largest int is well
                    // above its limit of 500.
                    saveWith(console, path, [](KeyValueStore& store) { store.setInt("Level2", 2147483647); });
                },
                "'Level2' holds 2147483647, expected an int from 0 to 500"},
        BadFile{"money_as_string",
                [](Console& console, const std::string& path) {
                    saveWith(console, path, [](KeyValueStore& store) { store.setString("Money", "100"); });
                },
                "'Money' holds a string, expected a float"},
        BadFile{"level_prefix_as_float",
                [](Console& console, const std::string& path) {
                    // As a number 2 would be in range, so it is the stored type that is refused.
                    saveWith(console, path, [](KeyValueStore& store) { store.setFloat("Level7", 2); });
                },
                "'Level7' holds a float, expected an int"},
        // Found by fuzzing: the integrity check reports over two lines.
        BadFile{"integrity_report_on_two_lines",
                [](Console&, const std::string& path) {
                    // The fixture is copied into the scratch folder, so setting the bad file aside
                    // never moves the original.
                    writeBytes(path, bytesOf(HL_STORE_FIXTURES "/integrity_report_on_two_lines.db"));
                },
                "is damaged (integrity check: *** in database main *** Multiple uses for byte"},
        BadFile{"type_code_tampered",
                [](Console& console, const std::string& path) {
                    saveWith(console, path, [](KeyValueStore& store) { store.setInt("Coins", 2); });
                    // No rule names Coins, so the type code is the only thing wrong. The UPDATE
                    // has no WHERE, but the save holds just this key.
                    sql(path, "UPDATE kv SET type = 9");
                },
                "'Coins' has type code 9"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(StoreTest, EmptyAndMissingFilesAreNewSaves) {
    struct Case {
        const char* name;
        // Null for the missing case, where neither the file nor its folder is made.
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"missing, in a missing folder", nullptr},
        {"zero bytes", [](const std::string& path) { writeBytes(path, ""); }},
        {"empty SQLite database",
         [](const std::string& path) { sql(path, "PRAGMA user_version = 0; VACUUM"); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, new0 to new2, so the listing below sees the files of one
        // case only.
        const std::string path = file("new" + std::to_string(n++) + "/save.db");
        if (c.make) {
            fs::create_directories(fs::path(path).parent_path());
            c.make(path);
        }
        {
            KeyValueStore store(console_);
            EXPECT_EQ(store.open(path, kRules).status, OpenStatus::Created);
            store.setInt("Level1", 1);
        }
        // Nothing of how it was made is left beside it: the save and its log.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no set order, so the names are sorted before they are compared.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"save.db", "save.db-wal"}));
        KeyValueStore store(console_);
        EXPECT_EQ(store.open(path, kRules).status, OpenStatus::Opened);
        EXPECT_EQ(store.getInt("Level1"), 1);
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(StoreTest, ASaveDeletedWithoutItsLogStaysDeletedAndTheLogIsKeptAside) {
    const std::string path = file("save.db");
    {
        KeyValueStore store(console_);
        ASSERT_EQ(store.open(path, kRules).status, OpenStatus::Created);
        store.setInt("Level", 7);
    }
    // The test depends on the log outliving a normal close. Without it, removing the save would
    // leave nothing to set aside.
    ASSERT_TRUE(fs::exists(path + "-wal"));
    const std::string log = bytesOf(path + "-wal");
    fs::remove(path);

    KeyValueStore store(console_);
    const OpenResult result = store.open(path, kRules);
    EXPECT_EQ(result.status, OpenStatus::SetAside);
    // The log still carries Level = 7, so finding the key here would mean the deleted save had
    // come back through it.
    EXPECT_FALSE(store.hasKey("Level"));
    ASSERT_FALSE(result.asidePath.empty());
    EXPECT_EQ(bytesOf(result.asidePath + "-wal"), log);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find(path + " is missing but its log is there"), std::string::npos) << errors()[0];
    // The new save starts empty and keeps what this session sets.
    store.setInt("Level", 2);
    // Closed by hand because this store stays in scope while the next one opens the same path.
    store.close();
    KeyValueStore again(console_);
    EXPECT_EQ(again.open(path, kRules).status, OpenStatus::Opened);
    EXPECT_EQ(again.getInt("Level"), 2);
}

TEST_F(StoreTest, ASecondBadFileInTheSameSecondDoesNotOverwriteTheFirst) {
    const std::string path = file("save.db");
    std::vector<std::string> asides;
    // The two rounds normally fall within one second, where a name built from the time alone would
    // be the same for both.
    for (const char* bytes :
         {"first garbage, long enough to be a header......", "second garbage............"}) {
        writeBytes(path, bytes);
        // Local to the loop body, so the first store has let go of the path before the second
        // round overwrites it.
        KeyValueStore store(console_);
        OpenResult result = store.open(path);
        ASSERT_EQ(result.status, OpenStatus::SetAside);
        asides.push_back(result.asidePath);
    }
    ASSERT_NE(asides[0], asides[1]);
    EXPECT_EQ(bytesOf(asides[0]), "first garbage, long enough to be a header......");
    EXPECT_EQ(bytesOf(asides[1]), "second garbage............");
}

} // namespace
} // namespace hl::testing
