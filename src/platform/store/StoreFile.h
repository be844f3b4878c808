#pragma once
// Opening a save file: recognising damaged, foreign and rule-breaking files, and setting them aside.
#include <string>
#include <utility>
#include <vector>

#include "platform/store/StoreValue.h"

struct sqlite3;

namespace hl::store {

/// PRAGMA application_id of our saves ("HLSV"); a file without it is another program's.
constexpr int kApplicationId = 0x484C5356;
constexpr int kSchemaVersion = 1;

enum class FileState {
    Ready,    // db is open, configured and holds the schema; values are its contents
    SetAside, // the file cannot be used as it is; problem says why
    Unusable, // the file could not even be read (permissions, I/O); it must be left alone
    InUse,    // another connection (another running game) holds the file; left alone
    ReadOnly, // the file (or its log) cannot be written; left alone
};

struct OpenedFile {
    FileState state = FileState::Unusable;
    sqlite3* db = nullptr;
    bool created = false;
    /// Nothing is at the path yet and its folder is writable: db is null, and the writer makes the
    /// file on its own thread (only when openFile was asked to leave that to it).
    bool deferred = false;
    std::vector<std::pair<std::string, StoreValue>> values;
    /// What is wrong and what was expected, to follow the file's name in a message.
    std::string problem;
};

enum class Opening {
    Any,      // open or make the save here
    DeferNew, // a save that does not exist yet is left to the writer (OpenedFile::deferred)
    NewOnly,  // the writer making it: a file that holds values is another copy's, closed unwritten
};

/// Opens or creates the file at `path` and checks it against the schema and `rules`.
OpenedFile openFile(const std::string& path, const std::vector<KeyRule>& rules,
                    Opening opening = Opening::Any);

/// Renames `path` (and its -wal, -shm, -journal) to "<path>.damaged-<YYYYmmdd-HHMMSS>", never over an
/// existing file. Returns the new name, or "" with `error` set.
std::string setAside(const std::string& path, std::string& error);

/// The file's name and what went wrong, as a message line.
std::string errorText(sqlite3* db, int code);

} // namespace hl::store
