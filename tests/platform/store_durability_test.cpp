// Saves under pressure: a full disk, a file that cannot be written, a second game on the same
// save, and a damaged file that still has its log.
#include <sqlite3.h>

#include "platform/store/StoreFile.h"
#include "platform/store/StoreWriter.h"
#include "store_disk.h"
#include "store_fixture.h"

namespace hl::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(StoreTest, ANearlyFullDiskSavesAgainOnceTheLogIsCheckpointed) {
    const std::string path = file("save.db");
    {
        TestDisk disk;
        // Room for a handful of commits in the log, far fewer than the commits between the
        // writer's regular checkpoints.
        disk.logLimit = 48 * 1024;
        KeyValueStore store(console_);
        ASSERT_EQ(store.open(path).status, OpenStatus::Created);
        for (int level = 1; level <= 40; ++level) {
            store.setInt("Level", level);
            store.setString("note" + std::to_string(level), std::string(3000, 'n'));
            ASSERT_TRUE(store.flush()) << "level " << level;
        }
        EXPECT_GT(disk.refused.load(), 0) << "the log never reached the disk's limit";
    }
    KeyValueStore reopened(console_);
    ASSERT_EQ(reopened.open(path).status, OpenStatus::Opened);
    EXPECT_EQ(reopened.getInt("Level"), 40);
    EXPECT_EQ(reopened.getString("note40").size(), 3000u);
}

// A new save is made by the writer, off the game thread: one that cannot be made yet fails its
// commits, which are retried, and the session's values reach the file once the disk allows.
TEST_F(StoreTest, ANewSaveThatCannotBeMadeYetIsMadeWithEverythingOnceTheDiskAllows) {
    const std::string path = file("save.db");
    {
        TestDisk disk;
        disk.logLimit = 1;
        KeyValueStore store(console_);
        ASSERT_EQ(store.open(path).status, OpenStatus::Created);
        EXPECT_TRUE(store.persistent());
        store.setInt("Level", 2);
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(store.writesFailing());
        EXPECT_EQ(store.getInt("Level"), 2); // play goes on
        disk.logLimit = 0;
        store.setFloat("Money", 12.5f);
        EXPECT_TRUE(store.flush());
        EXPECT_FALSE(store.writesFailing());
    }
    auto lines = errors();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("store: could not make " + path), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("works again"), std::string::npos) << lines[1];
    KeyValueStore reopened(console_);
    ASSERT_EQ(reopened.open(path).status, OpenStatus::Opened);
    EXPECT_EQ(reopened.getInt("Level"), 2);
    EXPECT_EQ(reopened.getFloat("Money"), 12.5f);
}

// Between the open that found no save and the writer making one, another copy of the game may
// have made and filled it: that save is never written, not even tried again.
TEST_F(StoreTest, ASaveMadeMeanwhileByAnotherCopyIsNeverWritten) {
    const std::string path = file("save.db");
    {
        KeyValueStore other(console_);
        ASSERT_EQ(other.open(path).status, OpenStatus::Created);
        other.setInt("Level", 9);
    }
    const std::string saveBytes = bytesOf(path), logBytes = bytesOf(path + "-wal");
    {
        store::Writer writer(std::vector<KeyRule>{}, path, 0);
        for (int tries = 0; tries < 2; ++tries) {
            store::Batch batch;
            batch.add("Level").setNumber(StoreType::Int, 1, 0);
            EXPECT_FALSE(writer.waitFor(writer.submit(batch)));
        }
        writer.finish();
        const std::vector<std::string> reports = writer.takeReports();
        ASSERT_EQ(reports.size(), 1u) << "the same failure is told once";
        EXPECT_NE(reports[0].find("was made by another copy of the game meanwhile"), std::string::npos)
            << reports[0];
    }
    EXPECT_EQ(bytesOf(path), saveBytes);
    EXPECT_EQ(bytesOf(path + "-wal"), logBytes);
    KeyValueStore reopened(console_);
    ASSERT_EQ(reopened.open(path).status, OpenStatus::Opened);
    EXPECT_EQ(reopened.getInt("Level"), 9);
}

TEST_F(StoreTest, AReadOnlySaveIsReportedAtOpenAndLeftAlone) {
    const std::string path = file("save.db");
    {
        KeyValueStore store(console_);
        store.open(path);
        store.setInt("Level", 7);
    }
    const std::string before = bytesOf(path);
    console_.clearCaptured();
    {
        TestDisk disk;
        disk.readOnly = true;
        KeyValueStore store(console_);
        OpenResult result = store.open(path);
        EXPECT_EQ(result.status, OpenStatus::ReadOnly);
        EXPECT_FALSE(saving(result.status));
        EXPECT_FALSE(store.persistent());
        store.setInt("Level", 8);
        EXPECT_EQ(store.getInt("Level"), 8); // play goes on in memory
    }
    auto lines = errors();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path + " is read-only"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("not saved"), std::string::npos) << lines[0];
    EXPECT_EQ(bytesOf(path), before);
}

TEST_F(StoreTest, ASecondGameOnTheSameSaveIsToldItIsInUseAndWritesNothing) {
    const std::string path = file("save.db");
    KeyValueStore first(console_);
    ASSERT_EQ(first.open(path).status, OpenStatus::Created);
    first.setInt("Level", 3);
    ASSERT_TRUE(first.flush());
    {
        KeyValueStore second(console_);
        OpenResult result = second.open(path);
        EXPECT_EQ(result.status, OpenStatus::InUse);
        EXPECT_FALSE(second.persistent());
        EXPECT_EQ(second.getInt("Level"), 0);
        second.setInt("Level", 9);
        second.setInt("SecondOnly", 1);
    }
    first.setInt("Money", 5);
    first.close();

    KeyValueStore reopened(console_);
    ASSERT_EQ(reopened.open(path).status, OpenStatus::Opened);
    EXPECT_EQ(reopened.getInt("Level"), 3);
    EXPECT_EQ(reopened.getInt("Money"), 5);
    EXPECT_FALSE(reopened.hasKey("SecondOnly"));
    auto lines = errors();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path + " is in use by another running copy of the game"), std::string::npos)
        << lines[0];
}

// A rule-breaking value that so far lives only in the log, with the log's index beside it, as a
// killed game leaves them.
void logOnlyBadSave(const std::string& path, const std::string& copy) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const char* statements =
        "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
        "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA application_id=1212961622; PRAGMA user_version=1;"
        "INSERT INTO kv VALUES('Level', 1, 4), ('Money', 2, 'lots')";
    ASSERT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::copy_file(path + suffix, copy + suffix);
    sqlite3_close(db);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(path + suffix);
        fs::rename(copy + suffix, path + suffix);
    }
}

TEST_F(StoreTest, ASaveSetAsideKeepsItsLogAndIndexExactlyAsFound) {
    const std::string path = file("save.db");
    logOnlyBadSave(path, file("copy.db"));
    ASSERT_GT(fs::file_size(path + "-wal"), 0u);
    std::vector<std::string> found;
    for (const char* suffix : {"", "-wal", "-shm"})
        found.push_back(bytesOf(path + suffix));

    KeyValueStore store(console_);
    OpenResult result = store.open(path);
    ASSERT_EQ(result.status, OpenStatus::SetAside) << result.problem;
    size_t n = 0;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        EXPECT_EQ(bytesOf(result.asidePath + suffix), found[n++]);
    }
    store.close();

    // The copy still opens with its log: the bad row is there to be looked at.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(result.asidePath.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'Money'", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "lots");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

} // namespace
} // namespace hl::testing
