// What a frame that changes settings costs: ten SetInt calls and the end-of-frame commit,
// next to the same ten rows written straight through SQLite in one transaction. The
// store should stay within 1.5 times the raw cost.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/settings_store.h"

namespace {

namespace fs = std::filesystem;

constexpr int kChangesPerFrame = 10;

// The strings are built on the first call and kept for the life of the process, so later frames
// pay only for a reference. RawSqliteFrame also relies on them staying put, since it binds them
// without a copy.
const std::array<std::string, kChangesPerFrame>& Keys() {
  static const std::array<std::string, kChangesPerFrame> keys = [] {
    std::array<std::string, kChangesPerFrame> made;
    for (int i = 0; i < kChangesPerFrame; ++i) made[static_cast<size_t>(i)] = "progress.level" + std::to_string(i);
    return made;
  }();
  return keys;
}

// Owns one temporary directory and deletes it with everything inside. Copying is ruled out because
// two owners would both remove the same path.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (fs::temp_directory_path() / "settings-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer. If it fails,
    // path stays empty and the destructor removes nothing.
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~ScratchDirectory() {
    // With an error code, remove_all reports a failed deletion there instead of throwing a
    // filesystem_error out of the destructor.
    std::error_code error;
    if (!path.empty()) fs::remove_all(path, error);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  fs::path path;
};

void StoreFrame(benchmark::State& state) {
  // Declared before the store so that it is destroyed after it: the store is gone before its
  // directory is deleted.
  ScratchDirectory scratch;
  engine::SettingsStore store(scratch.path);
  if (!store.IsPersistent()) {
    state.SkipWithError("the settings store could not open its file");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    // The number rises each frame, so all ten keys get 1 in the first frame and 2 in the second,
    // never the value they already hold.
    ++frame;
    for (const auto& key : Keys()) store.SetInt(key, frame);
    store.CommitFrame();
  }
  // Counts settings rather than frames: 1000 iterations are reported as 10000 items, in both
  // benchmarks alike.
  state.SetItemsProcessed(state.iterations() * kChangesPerFrame);
}
BENCHMARK(StoreFrame);

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The persistent flag tells SQLite that the statement will be kept and reused many times. The
// result is null if the SQL cannot be prepared.
sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  return statement;
}

// Same file settings and table as the store, so the difference is the store's own work.
void RawSqliteFrame(benchmark::State& state) {
  ScratchDirectory scratch;
  sqlite3* db = nullptr;
  // The conditions run in order and stop at the first failure. SQLite normally hands back a handle
  // even when opening fails, so the message can be read from it and it still has to be closed.
  if (sqlite3_open_v2((scratch.path / "raw.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
          SQLITE_OK ||
      !Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;") ||
      !Exec(db, "CREATE TABLE settings (key BLOB NOT NULL PRIMARY KEY, value ANY NOT NULL) STRICT, WITHOUT ROWID")) {
    state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_close(db);
    return;
  }
  sqlite3_stmt* begin = Prepare(db, "BEGIN IMMEDIATE");
  sqlite3_stmt* commit = Prepare(db, "COMMIT");
  // Can be prepared only now that the table exists, because SQLite resolves table names while
  // preparing.
  sqlite3_stmt* upsert = Prepare(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    sqlite3_step(begin);
    sqlite3_reset(begin);
    for (const auto& key : Keys()) {
      // SQLITE_STATIC makes SQLite read the key's own memory, which must stay unchanged while it
      // is bound.
      sqlite3_bind_blob64(upsert, 1, key.data(), key.size(), SQLITE_STATIC);
      sqlite3_bind_int(upsert, 2, frame);
      sqlite3_step(upsert);
      // A statement that has been stepped must be reset before new values can be bound to it for
      // the next key.
      sqlite3_reset(upsert);
    }
    if (sqlite3_step(commit) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_reset(commit);
  }
  state.SetItemsProcessed(state.iterations() * kChangesPerFrame);
  // Statements go before the connection, since sqlite3_close refuses to close while any are left.
  for (sqlite3_stmt* statement : {begin, commit, upsert}) sqlite3_finalize(statement);
  sqlite3_close(db);
}
BENCHMARK(RawSqliteFrame);

}  // namespace
