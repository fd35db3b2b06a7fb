#include "engine/settings_store.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/debug_log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Marks a database as ours, so a file of the same name written by something else is
// recognised as foreign instead of being read as empty settings.
constexpr int kApplicationId = 0x43536574;
// Another program holding the file locked must not freeze the frame for long; the
// commit fails and is tried again next frame instead.
constexpr int kBusyTimeoutMs = 250;

// STRICT with an ANY column keeps each value exactly as bound: an integer stays an
// integer, a float that happens to be whole stays a float, a string stays a blob.
std::string CreateSchema() {
  return "BEGIN;"
         "CREATE TABLE settings (key BLOB NOT NULL PRIMARY KEY, value ANY NOT NULL) STRICT, WITHOUT ROWID;"
         "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
         "COMMIT;";
}

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

struct OpenFailure {
  // Only a damaged file is moved aside; every other failure is about the machine (rights,
  // space, locks) and the player's file must be left exactly as it is.
  bool damaged = false;
  std::string reason;
};

bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

OpenFailure SqlFailure(sqlite3* db, int code) {
  return {IsDamage(code), db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
  const void* data = sqlite3_column_blob(statement, column);
  int size = sqlite3_column_bytes(statement, column);
  if (!data || size <= 0) return {};
  return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

// Runs one statement to the end and collects the first column of each row as text.
std::optional<OpenFailure> Query(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement statement(raw);
  if (code != SQLITE_OK) return SqlFailure(db, code);
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) rows.push_back(ColumnBytes(raw, 0));
  if (code != SQLITE_DONE) return SqlFailure(db, code);
  return std::nullopt;
}

std::optional<OpenFailure> Execute(sqlite3* db, const char* sql) {
  int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return SqlFailure(db, code);
  return std::nullopt;
}

std::optional<OpenFailure> Prepare(sqlite3* db, const char* sql, Statement& statement) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  statement.reset(raw);
  if (code != SQLITE_OK) return SqlFailure(db, code);
  return std::nullopt;
}

std::optional<OpenFailure> EnsureDirectory(const fs::path& dir) {
  if (dir.empty()) return std::nullopt;
  std::error_code error;
  fs::create_directories(dir, error);
  if (!error && fs::is_directory(dir, error)) return std::nullopt;
  return OpenFailure{false, "cannot create the data directory " + dir.string() + ": " +
                                (error ? error.message() : "a file of that name is in the way")};
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += std::string(suffix);
  return result;
}

constexpr std::string_view kSiblings[] = {"-wal", "-shm"};

bool Exists(const fs::path& file) {
  std::error_code error;
  return fs::exists(fs::symlink_status(file, error));
}

bool AnyExists(const fs::path& file) {
  if (Exists(file)) return true;
  for (auto suffix : kSiblings)
    if (Exists(WithSuffix(file, suffix))) return true;
  return false;
}

// Keeps the journal files beside the database under the matching name, so the copy set
// aside can still be opened and inspected as one database.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& failure) {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  std::string stamp = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
  fs::path aside = WithSuffix(file, ".corrupt-" + stamp);
  for (int attempt = 1; AnyExists(aside); ++attempt)
    aside = WithSuffix(file, ".corrupt-" + stamp + "-" + std::to_string(attempt));

  std::error_code error;
  fs::rename(file, aside, error);
  for (auto suffix : kSiblings) {
    fs::path sibling = WithSuffix(file, suffix);
    if (!error && Exists(sibling)) fs::rename(sibling, WithSuffix(aside, suffix), error);
  }
  if (!error) return aside;
  failure = "cannot move it aside: " + error.message();
  return std::nullopt;
}

int BindBytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
  return sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_STATIC);
}

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

// Floats compare by their bits so that writing -0.0 over 0.0 still counts as a change.
bool SameValue(const std::variant<int, float, std::string>& a, const std::variant<int, float, std::string>& b) {
  if (a.index() != b.index()) return false;
  if (auto* number = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*number) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

}  // namespace

class SettingsStore::Connection {
 public:
  struct Opened {
    std::unique_ptr<Connection> connection;
    Values values;
    OpenFailure failure;
  };

  struct WriteFailure {
    std::string reason;
    // The file was deleted or replaced under us: this connection can never write to the
    // path again, so it has to be opened anew.
    bool fileMoved = false;
  };

  // A damaged file is moved aside and a fresh store started in its place.
  static Opened OpenOrMoveAside(const fs::path& file);
  std::optional<WriteFailure> Write(const Values& values, const Keys& dirty, bool clearAll);

 private:
  static Opened Open(const fs::path& file);
  std::optional<OpenFailure> Check(bool& fresh);
  std::optional<OpenFailure> Load(Values& values);
  int Step(sqlite3_stmt* statement);
  int Upsert(std::string_view key, const Value& value);
  int Erase(std::string_view key);
  int BindFailed(sqlite3_stmt* statement, int code);
  WriteFailure Abort(int code);

  Database db;
  Statement begin, commit, rollback, upsert, erase, clear;
  std::string stepError;
};

SettingsStore::Connection::Opened SettingsStore::Connection::Open(const fs::path& file) {
  auto fail = [](OpenFailure failure) {
    Opened failed;
    failed.failure = std::move(failure);
    return failed;
  };
  if (auto failure = EnsureDirectory(file.parent_path())) return fail(*failure);

  sqlite3* raw = nullptr;
  int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto connection = std::make_unique<Connection>();
  connection->db.reset(raw);
  if (code != SQLITE_OK) return fail(SqlFailure(raw, code));
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Closing would otherwise fold a journal found beside the file into it and delete the
  // journal, changing a file we may be about to set aside for the player.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(raw, "main") == 1) return fail({false, "the file is read-only"});

  bool fresh = false;
  if (auto failure = connection->Check(fresh)) return fail(*failure);

  std::vector<std::string> mode;
  if (auto failure = Query(raw, "PRAGMA journal_mode=WAL", mode)) return fail(*failure);
  if (mode.empty() || mode.front() != "wal")
    return fail({false, "cannot keep a write-ahead journal beside it"});
  if (auto failure = Execute(raw, "PRAGMA synchronous=NORMAL")) return fail(*failure);
  if (fresh)
    if (auto failure = Execute(raw, CreateSchema().c_str())) return fail(*failure);

  Connection& c = *connection;
  for (auto [statement, sql] : {std::pair{&c.begin, "BEGIN IMMEDIATE"}, {&c.commit, "COMMIT"},
                                {&c.rollback, "ROLLBACK"},
                                {&c.upsert, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)"},
                                {&c.erase, "DELETE FROM settings WHERE key = ?1"},
                                {&c.clear, "DELETE FROM settings"}})
    if (auto failure = Prepare(raw, sql, *statement)) return fail(*failure);
  Opened opened;
  if (auto failure = c.Load(opened.values)) return fail(*failure);

  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  opened.connection = std::move(connection);
  return opened;
}

SettingsStore::Connection::Opened SettingsStore::Connection::OpenOrMoveAside(const fs::path& file) {
  auto opened = Open(file);
  if (!opened.failure.damaged) return opened;
  std::string failure;
  auto aside = MoveAside(file, failure);
  if (!aside) {
    opened.failure.reason += "; " + failure;
    return opened;
  }
  DebugLog::Error("settings: " + file.string() + " is not a usable settings store (" + opened.failure.reason +
                  "); moved it aside to " + aside->string() + " and started a fresh one");
  return Open(file);
}

// Reads only: a file that turns out not to be ours must reach the player's hands
// unchanged, so nothing is written before it has passed.
std::optional<OpenFailure> SettingsStore::Connection::Check(bool& fresh) {
  sqlite3* raw = db.get();
  std::vector<std::string> rows;
  if (auto failure = Query(raw, "PRAGMA quick_check", rows)) return failure;
  if (rows.size() != 1 || rows.front() != "ok")
    return OpenFailure{true, "failed its integrity check: " + (rows.empty() ? std::string("no answer") : rows.front())};

  rows.clear();
  if (auto failure = Query(raw, "SELECT count(*) FROM sqlite_schema", rows)) return failure;
  fresh = rows.size() == 1 && rows.front() == "0";
  if (fresh) return std::nullopt;

  rows.clear();
  if (auto failure = Query(raw, "PRAGMA application_id", rows)) return failure;
  if (rows.size() != 1 || rows.front() != std::to_string(kApplicationId))
    return OpenFailure{true, "a database of something else, not settings"};

  rows.clear();
  if (auto failure = Query(raw, "SELECT name FROM pragma_table_info('settings')", rows)) return failure;
  if (rows != std::vector<std::string>{"key", "value"})
    return OpenFailure{true, "its settings table has an unknown layout"};
  return std::nullopt;
}

std::optional<OpenFailure> SettingsStore::Connection::Load(Values& values) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db.get(), "SELECT key, value FROM settings", -1, &raw, nullptr);
  Statement statement(raw);
  if (code != SQLITE_OK) return SqlFailure(db.get(), code);
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
    std::string key = ColumnBytes(raw, 0);
    switch (sqlite3_column_type(raw, 1)) {
      case SQLITE_INTEGER: values[std::move(key)] = static_cast<int>(sqlite3_column_int64(raw, 1)); break;
      case SQLITE_FLOAT: values[std::move(key)] = static_cast<float>(sqlite3_column_double(raw, 1)); break;
      default: values[std::move(key)] = ColumnBytes(raw, 1); break;
    }
  }
  if (code != SQLITE_DONE) return SqlFailure(db.get(), code);
  return std::nullopt;
}

std::optional<SettingsStore::Connection::WriteFailure> SettingsStore::Connection::Write(const Values& values,
                                                                                       const Keys& dirty,
                                                                                       bool clearAll) {
  // In WAL mode SQLite goes on writing into a deleted file without a word; ask first.
  int moved = 0;
  sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
  if (moved) return WriteFailure{"the file was moved or deleted", true};
  int code = Step(begin.get());
  if (code != SQLITE_DONE) return Abort(code);
  if (clearAll && (code = Step(clear.get())) != SQLITE_DONE) return Abort(code);
  for (const auto& key : dirty) {
    auto found = values.find(key);
    code = found == values.end() ? Erase(key) : Upsert(key, found->second);
    if (code != SQLITE_DONE) return Abort(code);
  }
  if ((code = Step(commit.get())) != SQLITE_DONE) return Abort(code);
  return std::nullopt;
}

int SettingsStore::Connection::Step(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  if (code != SQLITE_DONE && code != SQLITE_ROW) stepError = sqlite3_errmsg(db.get());
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code;
}

int SettingsStore::Connection::Upsert(std::string_view key, const Value& value) {
  sqlite3_stmt* statement = upsert.get();
  int code = BindBytes(statement, 1, key);
  if (code == SQLITE_OK)
    code = std::visit(Overloaded{[&](int number) { return sqlite3_bind_int(statement, 2, number); },
                                 [&](float number) { return sqlite3_bind_double(statement, 2, static_cast<double>(number)); },
                                 [&](const std::string& text) { return BindBytes(statement, 2, text); }},
                      value);
  return code == SQLITE_OK ? Step(statement) : BindFailed(statement, code);
}

int SettingsStore::Connection::Erase(std::string_view key) {
  int code = BindBytes(erase.get(), 1, key);
  return code == SQLITE_OK ? Step(erase.get()) : BindFailed(erase.get(), code);
}

int SettingsStore::Connection::BindFailed(sqlite3_stmt* statement, int code) {
  stepError = sqlite3_errmsg(db.get());
  sqlite3_clear_bindings(statement);
  return code;
}

SettingsStore::Connection::WriteFailure SettingsStore::Connection::Abort(int code) {
  WriteFailure failure{stepError, code == SQLITE_READONLY_DBMOVED};
  if (!sqlite3_get_autocommit(db.get())) Step(rollback.get());
  return failure;
}

SettingsStore::SettingsStore(const fs::path& dataDir) : filePath(dataDir / "settings.db") {
  auto opened = Connection::OpenOrMoveAside(filePath);
  if (!opened.connection) {
    DebugLog::Error("settings: cannot open " + filePath.string() + " (" + opened.failure.reason +
                    "); keeping settings in memory only");
    return;
  }
  connection = std::move(opened.connection);
  values = std::move(opened.values);
  persistent = true;
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() { return std::unique_ptr<SettingsStore>(new SettingsStore()); }

// A game that quits between frames still keeps what it set last.
SettingsStore::~SettingsStore() { Commit(); }

template <class T>
const T* SettingsStore::Find(std::string_view key) const {
  auto found = values.find(key);
  return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) { Set(key, value); }

// SQLite stores NaN as NULL, which the table refuses: one NaN would block every later
// commit, so it is turned away here where the bad value is still visible.
void SettingsStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    DebugLog::Error("settings: ignored NaN for key '" + std::string(key) + "'; the key keeps its value");
    return;
  }
  Set(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool SettingsStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void SettingsStore::Set(std::string_view key, Value value) {
  auto found = values.find(key);
  if (found == values.end()) {
    values.emplace(std::string(key), std::move(value));
  } else if (SameValue(found->second, value)) {
    return;
  } else {
    found->second = std::move(value);
  }
  if (dirty.find(key) == dirty.end()) dirty.emplace(key);
}

void SettingsStore::DeleteKey(std::string_view key) {
  auto found = values.find(key);
  if (found == values.end()) return;
  values.erase(found);
  if (dirty.find(key) == dirty.end()) dirty.emplace(key);
}

void SettingsStore::DeleteAll() {
  if (values.empty() && !HasPending()) return;
  values.clear();
  dirty.clear();
  clearAll = true;
}

void SettingsStore::Save() { Commit(); }

void SettingsStore::CommitFrame() { Commit(); }

bool SettingsStore::IsPersistent() const { return persistent; }

const fs::path& SettingsStore::FilePath() const { return filePath; }

bool SettingsStore::HasPending() const { return clearAll || !dirty.empty(); }

void SettingsStore::ClearPending() {
  dirty.clear();
  clearAll = false;
}

void SettingsStore::MarkAllDirty() {
  clearAll = true;
  for (const auto& entry : values) dirty.insert(entry.first);
}

void SettingsStore::Commit() {
  if (!HasPending()) return;
  if (!persistent) {
    ClearPending();
    return;
  }
  size_t changes = dirty.size() + (clearAll ? 1 : 0);
  std::string failure;
  if (TryWrite(failure)) {
    if (failedCommits > 0)
      DebugLog::Info("settings: committed to " + filePath.string() + " again after " + std::to_string(failedCommits) +
                     " failed attempts");
    failedCommits = 0;
    ClearPending();
    return;
  }
  // A full disk fails every frame until space is freed; one line says so, not sixty a second.
  if (failedCommits++ == 0)
    DebugLog::Error("settings: could not commit " + std::to_string(changes) + " changes to " + filePath.string() +
                    " (" + failure + "); keeping them for the next frame");
}

bool SettingsStore::TryWrite(std::string& failure) {
  if (!connection) {
    auto opened = Connection::OpenOrMoveAside(filePath);
    if (!opened.connection) {
      failure = opened.failure.reason;
      return false;
    }
    connection = std::move(opened.connection);
    // A new file holds none of what we had; our memory is the player's settings.
    MarkAllDirty();
  }
  auto written = connection->Write(values, dirty, clearAll);
  if (!written) return true;
  failure = written->reason;
  if (written->fileMoved) {
    failure += "; the file will be made anew";
    connection.reset();
    MarkAllDirty();
  }
  return false;
}

}  // namespace engine
