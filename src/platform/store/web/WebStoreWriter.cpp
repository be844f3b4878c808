// The browser's writer: each batch becomes one IndexedDB transaction, issued at once. The page
// has one thread, so nothing here waits: a transaction completes after the frame returns to the
// browser, and its failure comes back as a report (the save is then rewritten whole next time).
#include <emscripten.h>

#include <cstdlib>

#include "platform/store/StoreWriter.h"

namespace hl::store {
namespace {

// clang-format off
EM_JS(void, hl_save_begin, (), { Module['hlSave'].ops = []; });
EM_JS(void, hl_save_op, (const char* key, int erase, int type, double number, const char* text), {
  const v = type === 3 ? UTF8ToString(text) : number;
  Module['hlSave'].ops.push([UTF8ToString(key), erase !== 0, type, v]);
});
EM_JS(int, hl_save_commit, (const char* name, int wipe), {
  const save = Module['hlSave'];
  const ops = save.ops;
  save.ops = [];
  return save.commit(UTF8ToString(name), wipe !== 0, ops) ? 1 : 0;
});
EM_JS(int, hl_save_failing, (), { return Module['hlSave'].failing ? 1 : 0; });
// The next report line (malloc'd), or null.
EM_JS(char*, hl_save_next_failure, (), {
  const save = Module['hlSave'];
  if (save.failures.length === 0) return 0;
  const text = save.failures.shift();
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on

int typeCode(StoreType type) {
    switch (type) {
    case StoreType::Int:
        return 1;
    case StoreType::Float:
        return 2;
    case StoreType::String:
        return 3;
    }
    return 0;
}

} // namespace

Writer::Writer(sqlite3* db, std::string path, std::size_t) : db_(db), path_(std::move(path)) {}

// openFile makes the page's save at once, so there is never one left to make.
Writer::Writer(std::vector<KeyRule>, std::string path, std::size_t) : db_(nullptr), path_(std::move(path)) {}

Writer::~Writer() {
    finish();
}

std::uint64_t Writer::submit(Batch& batch) {
    if (!batch.empty()) {
        hl_save_begin();
        for (std::size_t n = 0; n < batch.used; ++n) {
            const Op& op = batch.ops[n];
            const double number = op.type == StoreType::Int ? op.i : op.type == StoreType::Float ? op.f : 0;
            const char* text = op.type == StoreType::String ? batch.text(op).c_str() : "";
            hl_save_op(op.key.c_str(), op.erase ? 1 : 0, typeCode(op.type), number, text);
        }
        hl_save_commit(path_.c_str(), batch.wipe ? 1 : 0);
    }
    batch.clear();
    return ++submitted_;
}

bool Writer::trySubmit(Batch& batch) {
    submit(batch);
    return true;
}

bool Writer::waitFor(std::uint64_t) {
    // Issued is as far as a single-threaded page can wait; a failure seen so far says false.
    return !hl_save_failing();
}

void Writer::finish() {
    finished_ = true;
}

std::vector<std::string> Writer::takeReports() {
    std::vector<std::string> out;
    while (char* line = hl_save_next_failure()) {
        out.emplace_back(line);
        std::free(line);
    }
    return out;
}

} // namespace hl::store
