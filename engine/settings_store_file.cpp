/*
 * Moves settings between an SQLite database and the caller's maps. Opening connects, checks the
 * contents without changing them, switches to a write-ahead journal, creates the table in an empty
 * database, prepares the statements, loads the rows and remembers how the files look. A write
 * first compares the file under the path with that memory, then runs the changed keys through the
 * prepared statements in one transaction. SQLite's failures travel back as values, and their
 * damaged flag decides whether OpenOrMoveAside renames the file or leaves it alone.
 */
#include "engine/settings_store_file.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <system_error>
#include <utility>

#include "engine/debug_log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Marks a database as ours, so a file of the same name written by something else is
// recognised as foreign instead of being read as empty settings.
constexpr int kApplicationId = 0x43536574;
// We fold the journal into the file ourselves, so that we know every change the main
// file saw since we opened it was ours.
constexpr int kCheckpointPages = 1000;

// STRICT with an ANY column keeps each value exactly as bound: an integer stays an
// integer, a float that happens to be whole stays a float, a string stays a blob.
std::string CreateSchema() {
  // Table and id are made in one transaction, so an interrupted creation leaves neither, and Check
  // sees an empty database again on the next opening.
  return "BEGIN;"
         "CREATE TABLE settings (key BLOB NOT NULL PRIMARY KEY, value ANY NOT NULL) STRICT, WITHOUT ROWID;"
         "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
         "COMMIT;";
}

using Failure = SettingsFile::Failure;

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The connection's message belongs to its latest failed call, so call this before using the
// connection again. Without a connection only the code can be put into words.
Failure SqlFailure(sqlite3* db, int code) { return {IsDamage(code), db ? sqlite3_errmsg(db) : sqlite3_errstr(code)}; }

// Ask for the blob before its size: the first call may convert the value, and the size must be
// that of the converted form. Numbers come out as their decimal text, which is why Check can
// compare a count with "0". An empty blob gives a null pointer and returns an empty string.
std::string ColumnBytes(sqlite3_stmt* statement, int column) {
  const void* data = sqlite3_column_blob(statement, column);
  int size = sqlite3_column_bytes(statement, column);
  if (!data || size <= 0) return {};
  return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}


// Runs one statement to the end and collects the first column of each row as text.
std::optional<Failure> Query(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
  if (code != SQLITE_OK) return SqlFailure(db, code);
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) rows.push_back(ColumnBytes(raw, 0));
  // The loop stops at any code but a row, and only SQLITE_DONE means that the result is complete.
  // On failure rows may already hold some of it.
  if (code != SQLITE_DONE) return SqlFailure(db, code);
  return std::nullopt;
}

std::optional<Failure> Execute(sqlite3* db, const char* sql) {
  int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return SqlFailure(db, code);
  return std::nullopt;
}

std::optional<Failure> EnsureDirectory(const fs::path& dir) {
  if (dir.empty()) return std::nullopt;
  std::error_code error;
  fs::create_directories(dir, error);
  if (!error && fs::is_directory(dir, error)) return std::nullopt;
  return Failure{false, "cannot create the data directory " + dir.string() + ": " +
                            (error ? error.message() : "a file of that name is in the way")};
}

// Appends to the file name itself, "settings.db" becoming "settings.db-wal"; the / operator would
// name a child of it instead.
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += std::string(suffix);
  return result;
}

constexpr std::string_view kSiblings[] = {"-wal", "-shm"};

// Does not follow links, so a dangling link still counts as a taken name. An error while looking
// counts as absent.
bool Exists(const fs::path& file) {
  std::error_code error;
  return fs::exists(fs::symlink_status(file, error));
}

// A path made safe to name in an SQLite URI.
std::string UriPath(const fs::path& file) {
  static const char* kHex = "0123456789ABCDEF";
  std::string text;
  // The bytes are unsigned so that those above 0x7f give table indexes from 0 to 15: 0xC3 becomes
  // "%C3". A bare '?' would start the URI's parameters and a '#' its fragment, cutting the path
  // short.
  for (unsigned char c : fs::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      text += '%';
      text += kHex[c >> 4];
      text += kHex[c & 0xF];
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

// SQLITE_STATIC makes no copy, so the bytes must stay alive until Step or BindFailed clears the
// bindings. Write meets this by passing views of strings held in its caller's containers.
int BindBytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
  return sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_STATIC);
}

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Spelled out for compilers that do not yet deduce an aggregate's arguments.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// SQLite calls this after each commit with the number of pages now in the journal. A result other
// than SQLITE_OK would be passed on as an error of the commit.
int CountJournalPages(void* owner, sqlite3*, const char*, int pages) {
  *static_cast<int*>(owner) = pages;
  return SQLITE_OK;
}

}  // namespace

bool AnySettingsFileExists(const fs::path& file) {
  if (Exists(file)) return true;
  for (auto suffix : kSiblings)
    if (Exists(WithSuffix(file, suffix))) return true;
  return false;
}

std::optional<fs::path> MoveAside(const fs::path& file, std::string_view label, std::string& failure) {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  std::string stamp = std::string(".") + std::string(label) + "-" +
                      std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
  fs::path aside = WithSuffix(file, stamp);
  // Two moves within one second would get the same stamp, so "settings.db.corrupt-1700000000" is
  // followed by "settings.db.corrupt-1700000000-1". A stray journal also makes a name taken, since
  // SQLite would pair it with the database moved there.
  for (int attempt = 1; AnySettingsFileExists(aside); ++attempt) aside = WithSuffix(file, stamp + "-" + std::to_string(attempt));

  std::error_code error;
  fs::rename(file, aside, error);
  // SQLite finds the journals by the database's name, so they must take the same new name. Once a
  // rename has failed, the remaining ones are skipped.
  for (auto suffix : kSiblings) {
    fs::path sibling = WithSuffix(file, suffix);
    if (!error && Exists(sibling)) fs::rename(sibling, WithSuffix(aside, suffix), error);
  }
  if (!error) return aside;
  failure = "cannot move it aside: " + error.message();
  return std::nullopt;
}

// With close_v2 a connection that still has statements lives on until the last one is finalized.
// The statements are declared after db and so are destroyed before it, which makes the close take
// effect at once.
void SettingsFile::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SettingsFile::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SettingsFile::~SettingsFile() = default;

void SettingsFile::SetBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db.get(), milliseconds); }

std::optional<SettingsFile::Identity> SettingsFile::IdentityOf(const fs::path& file) {
  struct stat info {};
  // Describes a link itself rather than its target. Any failure, a missing file included, gives no
  // identity.
  if (lstat(file.c_str(), &info) != 0) return std::nullopt;
  return Identity{info.st_dev, info.st_ino, info.st_size,
                  static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

SettingsFile::Opened SettingsFile::Open(const fs::path& file, int busyTimeoutMs) {
  Opened failed;
  auto fail = [&failed](Failure failure) {
    failed.failure = std::move(failure);
    return std::move(failed);
  };
  if (auto failure = EnsureDirectory(file.parent_path())) return fail(*failure);

  std::unique_ptr<SettingsFile> opened(new SettingsFile());
  opened->path = file;
  sqlite3* raw = nullptr;
  int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // A failed open usually still returns a handle, which carries the message and has to be closed,
  // so it is owned before the code is looked at.
  opened->db.reset(raw);
  if (code != SQLITE_OK) return fail(SqlFailure(raw, code));
  // Abort needs the extended codes to tell a moved database from other read-only errors.
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, busyTimeoutMs);
  // Closing would otherwise fold a journal found beside the file into it and delete the
  // journal, changing a file we may be about to set aside for the player.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // SQLite falls back to a read-only connection when the rights forbid writing and still reports
  // success, so this has to be asked.
  if (sqlite3_db_readonly(raw, "main") == 1) return fail({false, "the file is read-only"});
  return Read(std::move(opened), true);
}

SettingsFile::Opened SettingsFile::ReadOnly(const fs::path& file, int busyTimeoutMs) {
  Opened result;
  if (!AnySettingsFileExists(file)) {
    result.read = true;
    return result;
  }
  // A folder we may not write holds no shared-memory index beside the file, which a
  // journalled database needs even for reading; "immutable" reads it without one.
  // Reading a journalled file makes its journals when they are missing, with the file's
  // own rights: left behind, read-only journals would keep the file unwritable even once
  // the player has given it back its rights.
  std::vector<fs::path> madeHere;
  // Listed before the first connection is opened, so that tidy removes only journals that were not
  // there already.
  for (auto suffix : kSiblings)
    if (!Exists(WithSuffix(file, suffix))) madeHere.push_back(WithSuffix(file, suffix));
  auto tidy = [&madeHere] {
    for (const fs::path& journal : madeHere) {
      std::error_code error;
      fs::remove(journal, error);
    }
  };
  std::string failure;
  // The ordinary read-only mode comes first because it respects other programs' locks; "immutable"
  // takes none.
  for (const std::string& name : {"file:" + UriPath(file) + "?mode=ro", "file:" + UriPath(file) + "?immutable=1"}) {
    std::unique_ptr<SettingsFile> opened(new SettingsFile());
    opened->path = file;
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    opened->db.reset(raw);
    if (code == SQLITE_OK) {
      sqlite3_extended_result_codes(raw, 1);
      sqlite3_busy_timeout(raw, busyTimeoutMs);
      sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      Opened read = Read(std::move(opened), false);
      // Read has closed its connection by now, as it keeps one only for writing, so no journal is
      // removed from under it.
      tidy();
      if (read.read) return read;
      failure = read.failure.reason;
    } else {
      failure = SqlFailure(raw, code).reason;
      opened.reset();
      tidy();
    }
  }
  // The damaged flag is left false even if Check set it, so a failed read here never asks for the
  // file to be moved.
  result.failure = {false, failure};
  return result;
}

SettingsFile::Opened SettingsFile::Read(std::unique_ptr<SettingsFile> file, bool writable) {
  Opened opened;
  auto fail = [&opened](Failure failure) {
    opened.failure = std::move(failure);
    return std::move(opened);
  };
  sqlite3* raw = file->db.get();
  bool fresh = false;
  if (auto failure = file->Check(fresh)) return fail(*failure);
  if (writable) {
    std::vector<std::string> mode;
    if (auto failure = Query(raw, "PRAGMA journal_mode=WAL", mode)) return fail(*failure);
    if (mode.empty() || mode.front() != "wal") return fail({false, "cannot keep a write-ahead journal beside it"});
    if (auto failure = Execute(raw, "PRAGMA synchronous=NORMAL")) return fail(*failure);
    // The table must exist before Prepare, whose statements name it and would not compile without
    // it.
    if (fresh)
      if (auto failure = Execute(raw, CreateSchema().c_str())) return fail(*failure);
    if (auto failure = file->Prepare()) return fail(*failure);
  }
  if (!fresh)
    if (auto failure = file->Load(opened)) return fail(*failure);
  // Set only after Load has finished: a failure halfway can leave some values in the result, and
  // this flag tells a complete set from a partial one.
  opened.read = true;
  if (!writable) return opened;

  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // Taking the hook also replaces SQLite's automatic checkpoint, which uses the same one. The
  // counter's address stays valid because moving the unique_ptr does not move the object.
  sqlite3_wal_hook(raw, CountJournalPages, &file->journalPages);
  // Comes after the journal mode and the schema, which may both change the files.
  file->Remember();
  opened.file = std::move(file);
  return opened;
}

SettingsFile::Opened SettingsFile::OpenOrMoveAside(const fs::path& file, int busyTimeoutMs) {
  auto opened = Open(file, busyTimeoutMs);
  if (!opened.failure.damaged) return opened;
  std::string failure;
  // The failed Open has already closed its connection, so the files are not held open by it while
  // they are renamed.
  auto aside = MoveAside(file, "corrupt", failure);
  if (!aside) {
    opened.failure.reason += "; " + failure;
    return opened;
  }
  DebugLog::Error("settings: " + file.string() + " is not a usable settings store (" + opened.failure.reason +
                  "); moved it aside to " + aside->string() + " and started a fresh one");
  auto fresh = Open(file, busyTimeoutMs);
  // Set even if the second opening failed, because the files on disk have changed either way.
  fresh.movedAside = true;
  return fresh;
}

// Reads only: a file that turns out not to be ours must reach the player's hands
// unchanged, so nothing is written before it has passed.
std::optional<Failure> SettingsFile::Check(bool& fresh) {
  sqlite3* raw = db.get();
  std::vector<std::string> rows;
  if (auto failure = Query(raw, "PRAGMA quick_check", rows)) return failure;
  if (rows.size() != 1 || rows.front() != "ok")
    return Failure{true, "failed its integrity check: " + (rows.empty() ? std::string("no answer") : rows.front())};

  rows.clear();
  if (auto failure = Query(raw, "SELECT count(*) FROM sqlite_schema", rows)) return failure;
  // No tables at all means a database just created, or an empty file found under the name; both
  // get the schema instead of being called foreign.
  fresh = rows.size() == 1 && rows.front() == "0";
  if (fresh) return std::nullopt;

  rows.clear();
  if (auto failure = Query(raw, "PRAGMA application_id", rows)) return failure;
  if (rows.size() != 1 || rows.front() != std::to_string(kApplicationId))
    return Failure{true, "a database of something else, not settings"};

  rows.clear();
  if (auto failure = Query(raw, "SELECT name FROM pragma_table_info('settings')", rows)) return failure;
  if (rows != std::vector<std::string>{"key", "value"}) return Failure{true, "its settings table has an unknown layout"};
  return std::nullopt;
}

std::optional<Failure> SettingsFile::Prepare() {
  for (auto [statement, sql] : {std::pair{&begin, "BEGIN IMMEDIATE"}, {&commit, "COMMIT"}, {&rollback, "ROLLBACK"},
                                {&upsert, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)"},
                                {&erase, "DELETE FROM settings WHERE key = ?1"},
                                {&clear, "DELETE FROM settings"}}) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement->reset(raw);
    if (code != SQLITE_OK) return SqlFailure(db.get(), code);
  }
  return std::nullopt;
}

std::optional<Failure> SettingsFile::Load(Opened& opened) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db.get(), "SELECT key, value FROM settings", -1, &raw, nullptr);
  Statement statement(raw);
  if (code != SQLITE_OK) return SqlFailure(db.get(), code);
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
    std::string key = ColumnBytes(raw, 0);
    switch (sqlite3_column_type(raw, 1)) {
      case SQLITE_INTEGER: {
        // The game keeps whole numbers in an int; a wider one written by something else
        // must not wrap into a different, plausible-looking number.
        const sqlite3_int64 stored = sqlite3_column_int64(raw, 1);
        // A stored 3000000000 becomes 2147483647 and its key is listed as repaired; a number
        // within range passes unchanged.
        const int number = static_cast<int>(std::clamp<sqlite3_int64>(stored, INT_MIN, INT_MAX));
        if (number != stored) {
          DebugLog::Error("settings: '" + key + "' held " + std::to_string(stored) +
                          ", more than a whole number of the game can be; repaired to " + std::to_string(number));
          opened.repairedKeys.push_back(key);
        }
        opened.values[std::move(key)] = number;
        break;
      }
      case SQLITE_FLOAT: opened.values[std::move(key)] = static_cast<float>(sqlite3_column_double(raw, 1)); break;
      // Takes blobs and text alike. NULL does not arise, as the column is NOT NULL.
      default: opened.values[std::move(key)] = ColumnBytes(raw, 1); break;
    }
  }
  if (code != SQLITE_DONE) return SqlFailure(db.get(), code);
  return std::nullopt;
}

void SettingsFile::Remember() {
  main = IdentityOf(path);
  journal = IdentityOf(WithSuffix(path, "-wal"));
}

std::optional<SettingsFile::WriteFailure> SettingsFile::Write(const SettingValues& values, const SettingKeys& dirty,
                                                             bool clearAll) {
  // SQLite goes on writing into a deleted or renamed file without a word, and a file
  // copied over ours would meet our journal; ask first.
  if (!main || IdentityOf(path) != main) return WriteFailure{"the file was deleted or replaced", true};
  // BEGIN IMMEDIATE takes the write lock now, so another program's lock is met before any change
  // is made.
  int code = Step(begin.get());
  if (code != SQLITE_DONE) return Abort(code);
  // Clearing comes before the keys, so values set after a clear in the same batch survive it.
  if (clearAll && (code = Step(clear.get())) != SQLITE_DONE) return Abort(code);
  for (const auto& key : dirty) {
    auto found = values.find(key);
    // A dirty key that is missing from values was deleted, so its row goes.
    code = found == values.end() ? Erase(key) : Upsert(key, found->second);
    if (code != SQLITE_DONE) return Abort(code);
  }
  if ((code = Step(commit.get())) != SQLITE_DONE) return Abort(code);
  CheckpointWhenLong();
  return std::nullopt;
}

void SettingsFile::CheckpointWhenLong() {
  if (journalPages < kCheckpointPages) return;
  // A passive checkpoint waits for nobody and may copy only part of the journal. The next commit's
  // hook reports the real length again, so a journal that is still long gets another try.
  if (sqlite3_wal_checkpoint_v2(db.get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
    journalPages = 0;
  // Needed after a failure too, since some pages may have been copied; otherwise the next Write
  // would take our own change for a replaced file.
  Remember();
}

void SettingsFile::Abandon() {
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // A statement left alive would put off the real closing of the connection. No Write may follow,
  // as the statements and db are now null.
  for (Statement* statement : {&begin, &commit, &rollback, &upsert, &erase, &clear}) statement->reset();
  db.reset();
  // Only our own journal goes: one that came with the newcomer stays with it.
  auto found = IdentityOf(WithSuffix(path, "-wal"));
  // Compares only device and inode, since our journal has grown with every commit since it was
  // remembered. If either identity is unknown, nothing is removed.
  if (!found || !journal || !found->SameFile(*journal)) return;
  for (auto suffix : kSiblings) {
    std::error_code error;
    fs::remove(WithSuffix(path, suffix), error);
  }
}

int SettingsFile::Step(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  // The message is copied before the reset and later calls can replace it. Clearing the bindings
  // afterwards drops the pointers into the caller's strings.
  if (code != SQLITE_DONE && code != SQLITE_ROW) stepError = sqlite3_errmsg(db.get());
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code;
}

int SettingsFile::Upsert(std::string_view key, const SettingValue& value) {
  sqlite3_stmt* statement = upsert.get();
  int code = BindBytes(statement, 1, key);
  if (code == SQLITE_OK)
    code = std::visit(Overloaded{[&](int number) { return sqlite3_bind_int(statement, 2, number); },
                                 [&](float number) { return sqlite3_bind_double(statement, 2, static_cast<double>(number)); },
                                 [&](const std::string& text) { return BindBytes(statement, 2, text); }},
                      value);
  return code == SQLITE_OK ? Step(statement) : BindFailed(statement, code);
}

int SettingsFile::Erase(std::string_view key) {
  int code = BindBytes(erase.get(), 1, key);
  return code == SQLITE_OK ? Step(erase.get()) : BindFailed(erase.get(), code);
}

// The statement has not been stepped, so its bindings need clearing but it needs no reset.
int SettingsFile::BindFailed(sqlite3_stmt* statement, int code) {
  stepError = sqlite3_errmsg(db.get());
  sqlite3_clear_bindings(statement);
  return code;
}

SettingsFile::WriteFailure SettingsFile::Abort(int code) {
  // Built before the rollback, whose own failure would overwrite stepError.
  WriteFailure failure{stepError, code == SQLITE_READONLY_DBMOVED};
  // Autocommit is back on when BEGIN failed or SQLite has already rolled back by itself, as it may
  // on a full disk; a ROLLBACK would then be an error.
  if (!sqlite3_get_autocommit(db.get())) Step(rollback.get());
  return failure;
}

}  // namespace engine
