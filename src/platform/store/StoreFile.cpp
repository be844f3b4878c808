#include "platform/store/StoreFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>

namespace hl::store {
namespace {

namespace fs = std::filesystem;

// Type codes in the type column; fixed on disk, independent of the enum's order.
constexpr int kIntCode = 1;
constexpr int kFloatCode = 2;
constexpr int kStringCode = 3;

const char* const kCreateSchema =
    "CREATE TABLE IF NOT EXISTS kv("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return code_ == SQLITE_OK || code_ == SQLITE_ROW || code_ == SQLITE_DONE; }
    int code() const { return code_; }
    /// True while there is a row; afterwards code() tells whether the end was reached cleanly.
    bool next() {
        if (!stmt_) return false;
        code_ = sqlite3_step(stmt_);
        return code_ == SQLITE_ROW;
    }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_ = SQLITE_OK;
};

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

// Reading failed: either the bytes are not a usable database (set aside) or the file could not be
// read at all (left alone).
void classifyFailure(sqlite3* db, int code, OpenedFile& out) {
    int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        out.state = FileState::InUse;
        out.problem = "is in use by another running copy of the game";
    } else if (primary == SQLITE_READONLY) {
        out.state = FileState::ReadOnly;
        out.problem = "is read-only (" + errorText(db, code) + ")";
    } else if (primary == SQLITE_NOTADB) {
        out.state = FileState::SetAside;
        out.problem = "is damaged (not a SQLite database); expected a Hatchline save";
    } else if (primary == SQLITE_CORRUPT) {
        out.state = FileState::SetAside;
        out.problem = "is damaged (" + std::string(sqlite3_errmsg(db)) + "); expected a Hatchline save";
    } else {
        out.state = FileState::Unusable;
        out.problem = "could not be read (" + errorText(db, code) + ")";
    }
}

bool exec(sqlite3* db, const char* sql, OpenedFile& out) {
    int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    classifyFailure(db, code, out);
    return false;
}

std::string describeStored(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return "an integer";
    case SQLITE_FLOAT:
        return "a real";
    case SQLITE_TEXT:
        return "text";
    case SQLITE_BLOB:
        return "a blob";
    default:
        return "null";
    }
}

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

// Reads one row of kv into `value`; damage goes to `damage`, rule breaks to `broken`.
bool readRow(sqlite3_stmt* stmt, const std::vector<KeyRule>& rules, std::string& key, StoreValue& value,
             Problems& damage, Problems& broken) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
        damage.add("a key is stored as " + describeStored(stmt, 0) + ", expected text");
        return false;
    }
    key = columnText(stmt, 0);
    int storedAs = sqlite3_column_type(stmt, 2);
    std::int64_t code = sqlite3_column_type(stmt, 1) == SQLITE_INTEGER ? sqlite3_column_int64(stmt, 1) : 0;
    if (code == kIntCode && storedAs == SQLITE_INTEGER) {
        std::int64_t v = sqlite3_column_int64(stmt, 2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            damage.add("key " + quotedKey(key) + " holds " + std::to_string(v) + ", beyond the int range");
            return false;
        }
        value = StoreValue::ofInt(static_cast<int>(v));
    } else if (code == kFloatCode && (storedAs == SQLITE_FLOAT || storedAs == SQLITE_NULL)) {
        // SQLite stores a NaN as NULL.
        value =
            StoreValue::ofFloat(storedAs == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                        : static_cast<float>(sqlite3_column_double(stmt, 2)));
    } else if (code == kStringCode && storedAs == SQLITE_TEXT) {
        value = StoreValue::ofString(columnText(stmt, 2));
    } else {
        damage.add("key " + quotedKey(key) + " has type code " + columnText(stmt, 1) + " and holds " +
                   describeStored(stmt, 2) + ", expected 1 (integer), 2 (real) or 3 (text)");
        return false;
    }
    if (const KeyRule* rule = findKeyRule(rules, key)) {
        std::string violation = ruleViolation(*rule, value.type, value.i, value.f);
        if (!violation.empty()) {
            broken.add("key " + quotedKey(key) + " holds " + violation);
            return false;
        }
    }
    return true;
}

// Checks an existing file; fills out.values, or out.state/problem when it cannot be used.
bool inspect(sqlite3* db, const std::vector<KeyRule>& rules, OpenedFile& out) {
    {
        Statement check(db, "PRAGMA quick_check");
        std::string report;
        int rows = 0;
        while (check.next()) {
            std::string line = columnText(check.get(), 0);
            if (line == "ok") continue;
            if (rows++ < 3) report += (report.empty() ? "" : "; ") + line;
        }
        if (!check.ok()) {
            classifyFailure(db, check.code(), out);
            return false;
        }
        if (rows > 0) {
            out.state = FileState::SetAside;
            out.problem = "is damaged (integrity check: " + report + "); expected a Hatchline save";
            return false;
        }
    }
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    std::vector<std::string> tables;
    {
        Statement id(db, "PRAGMA application_id");
        if (id.next()) applicationId = sqlite3_column_int64(id.get(), 0);
        Statement schema(db, "PRAGMA user_version");
        if (schema.next()) version = sqlite3_column_int64(schema.get(), 0);
        Statement list(db, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                           "AND name NOT LIKE 'sqlite_%' ORDER BY name");
        while (list.next())
            tables.push_back(columnText(list.get(), 0));
        for (const Statement* s : {&id, &schema, &list}) {
            if (!s->ok()) {
                classifyFailure(db, s->code(), out);
                return false;
            }
        }
    }
    if (applicationId == 0 && tables.empty()) {
        out.created = true; // an empty database, e.g. made by a tool: ours to fill
        return true;
    }
    if (applicationId != kApplicationId) {
        std::string names;
        for (std::size_t n = 0; n < tables.size() && n < 5; ++n)
            names += (n ? ", " : "") + quotedKey(tables[n]);
        if (tables.size() > 5) names += ", ...";
        char ids[96];
        std::snprintf(ids, sizeof ids, "application id 0x%08llx, expected 0x%08x",
                      static_cast<unsigned long long>(applicationId), kApplicationId);
        out.state = FileState::SetAside;
        out.problem = "is not a Hatchline save (" + std::string(ids) + "; tables " +
                      (names.empty() ? "none" : names) + ", expected only 'kv')";
        return false;
    }
    if (version > kSchemaVersion) {
        out.state = FileState::SetAside;
        out.problem = "was written by a newer version of the game (schema " + std::to_string(version) +
                      ", expected " + std::to_string(kSchemaVersion) + " or older)";
        return false;
    }
    Statement rows(db, "SELECT key, type, value FROM kv");
    if (!rows.ok()) {
        out.state = FileState::SetAside;
        out.problem =
            "is damaged (" + std::string(sqlite3_errmsg(db)) + "); expected a table kv(key, type, value)";
        return false;
    }
    Problems damage;
    Problems broken;
    while (rows.next()) {
        std::string key;
        StoreValue value;
        if (readRow(rows.get(), rules, key, value, damage, broken))
            out.values.emplace_back(std::move(key), value);
    }
    if (!rows.ok()) {
        classifyFailure(db, rows.code(), out);
        return false;
    }
    if (damage.count > 0) {
        out.state = FileState::SetAside;
        out.problem = "is damaged (" + damage.summary() + ")";
        return false;
    }
    if (broken.count > 0) {
        out.state = FileState::SetAside;
        out.problem = "breaks the save rules (" + broken.summary() + ")";
        return false;
    }
    return true;
}

// WAL so that a kill never corrupts the file; FULL so that a commit survives a power cut too (it runs
// on the writer thread, so the sync costs no frame time); checkpoints are the writer's job.
bool configure(sqlite3* db, bool create, OpenedFile& out) {
    {
        Statement mode(db, "PRAGMA journal_mode=WAL");
        std::string result = mode.next() ? columnText(mode.get(), 0) : std::string();
        if (!mode.ok() || result != "wal") {
            if (!mode.ok()) {
                classifyFailure(db, mode.code(), out);
            } else {
                out.state = FileState::Unusable;
                out.problem = "cannot use write-ahead logging (journal mode " + result + ")";
            }
            return false;
        }
    }
    sqlite3_wal_autocheckpoint(db, 0);
    if (!exec(db, "PRAGMA journal_size_limit=4194304", out)) return false;
    if (create) {
        std::string schema = std::string("PRAGMA synchronous=FULL; BEGIN IMMEDIATE; ") + kCreateSchema +
                             "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                             "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT";
        if (exec(db, schema.c_str(), out)) return true;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    // A trial write: a log or lock file that cannot be written shows here, not as a run that
    // silently saves nothing. It rewrites a value the file already holds, so it needs no sync of
    // its own: the writer's first commit syncs it with its own changes. It also starts the log, so
    // that commit does not sync the log's header separately either.
    return exec(db,
                ("PRAGMA synchronous=OFF; PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                 "; PRAGMA synchronous=FULL")
                    .c_str(),
                out);
}

// A new save written whole under a scratch name and linked into place: SQLite would switch it to the
// log and lay out the schema in two synced transactions at its own name (seven syncs at every first
// start); here the scratch file needs no sync until it is complete, and then one, plus the folder's.
// A crash leaves no save or a complete one, never half of one, and the link never replaces a save
// another copy of the game made meanwhile. False when any step fails: the caller then makes the file
// in place, which reports what is wrong with the folder as usual.
bool createWhole(const std::string& path) {
    const std::string scratch = path + ".new-" + std::to_string(::getpid());
    auto removeScratch = [&] {
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            ::unlink((scratch + suffix).c_str());
    };
    removeScratch();
    sqlite3* db = nullptr;
    bool made = sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                SQLITE_OK;
    const std::string build = std::string("PRAGMA locking_mode=EXCLUSIVE; PRAGMA synchronous=OFF; "
                                          "PRAGMA journal_mode=OFF; BEGIN IMMEDIATE; ") +
                              kCreateSchema + "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                              "; PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                              "; COMMIT; PRAGMA journal_mode=WAL";
    made = made && sqlite3_exec(db, build.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    made = sqlite3_close(db) == SQLITE_OK && made;
    if (made) {
        const int fd = ::open(scratch.c_str(), O_RDONLY | O_CLOEXEC);
        made = fd >= 0 && ::fdatasync(fd) == 0;
        if (fd >= 0) ::close(fd);
    }
    made = made && ::link(scratch.c_str(), path.c_str()) == 0;
    removeScratch();
    if (!made) return false;
    const std::string folder = fs::path(path).parent_path().string();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

std::string errorText(sqlite3* db, int code) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (int err = db ? sqlite3_system_errno(db) : 0) text += ", errno " + std::to_string(err);
    return text;
}

namespace {

bool missing(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// Nothing there, not even a stray log that SQLite would replay into a new file, and a folder the
// game may write: making the file can wait for the writer. Anything odd is left to the making at
// open, which reports it.
bool makeableLater(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-journal"})
        if (!missing(path + suffix)) return false;
    const std::string folder = fs::path(path).parent_path().string();
    const char* dir = folder.empty() ? "." : folder.c_str();
    struct stat info {};
    return ::stat(dir, &info) == 0 && S_ISDIR(info.st_mode) && ::access(dir, W_OK | X_OK) == 0;
}

OpenedFile openChecked(const std::string& path, const std::vector<KeyRule>& rules, Opening opening) {
    OpenedFile out;
    if (opening == Opening::DeferNew && makeableLater(path)) {
        out.state = FileState::Ready;
        out.created = true;
        out.deferred = true;
        return out;
    }
    // The log is kept beside the save at rest, so a save deleted by hand leaves its log; SQLite would
    // replay it into a new file and bring the deleted save back. Set aside instead, like a bad file.
    if (missing(path) && (!missing(path + "-wal") || !missing(path + "-journal"))) {
        out.state = FileState::SetAside;
        out.problem = "is missing but its log is there (a log is only read with its save)";
        return out;
    }
    std::error_code ec;
    bool existing = fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0;
    const bool createdWhole = !existing && !fs::exists(path, ec) && createWhole(path);
    if (createdWhole) existing = true;
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        out.problem = "could not be opened (" + errorText(db, code) + ")";
        sqlite3_close(db);
        return out;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // Closing must leave a file that is set aside exactly as found, log included.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1) {
        out.state = FileState::ReadOnly;
        out.problem = "is read-only (the game cannot write it)";
        sqlite3_close(db);
        return out;
    }
    // One game per save: the connection holds the file from its first read until it closes, so a
    // second copy of the game finds it busy instead of mixing its keys in.
    {
        Statement lock(db, "PRAGMA locking_mode=EXCLUSIVE");
        lock.next();
    }
    out.created = !existing || createdWhole;
    // A file written whole already holds its schema; one made in place (or left empty) needs it.
    if (existing && !inspect(db, rules, out)) {
        sqlite3_close(db);
        out.values.clear();
        return out;
    }
    if (opening == Opening::NewOnly && !out.values.empty()) {
        sqlite3_close(db);
        out.values.clear();
        out.state = FileState::InUse;
        out.problem = "was made by another copy of the game meanwhile";
        return out;
    }
    if (!configure(db, out.created && !createdWhole, out)) {
        sqlite3_close(db);
        out.values.clear();
        return out;
    }
    // Closing keeps the log too: merging it would cost the exit two syncs, and the writer merges it
    // after its first commit of the next session instead.
    out.state = FileState::Ready;
    out.db = db;
    return out;
}

} // namespace

OpenedFile openFile(const std::string& path, const std::vector<KeyRule>& rules, Opening opening) {
    OpenedFile out = openChecked(path, rules, opening);
    // SQLite's reports can span lines (the integrity check's do); the problem is part of one.
    for (char& c : out.problem)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return out;
}

std::string setAside(const std::string& path, std::string& error) {
    std::error_code ec;
    const std::string stamp = path + ".damaged-" + timestamp();
    const char* const companions[] = {"-wal", "-shm", "-journal"};
    auto taken = [&](const std::string& name) {
        if (fs::exists(name, ec)) return true;
        for (const char* suffix : companions) {
            if (fs::exists(name + suffix, ec)) return true;
        }
        return false;
    };
    std::string aside = stamp;
    for (int n = 2; taken(aside); ++n)
        aside = stamp + "-" + std::to_string(n);
    // A log left without its save moves aside on its own.
    if (!missing(path)) fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* suffix : companions) {
        // Kept under the matching name so that the set-aside copy opens with its log. One left behind
        // would be replayed into the new file, so failing to move it fails the whole move.
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            error = "moved the file to " + aside + " but not its " + suffix + " file: " + ec.message();
            return {};
        }
    }
    return aside;
}

} // namespace hl::store
