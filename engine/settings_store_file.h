#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using SettingValue = std::variant<int, float, std::string>;
struct SettingKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using SettingValues = std::unordered_map<std::string, SettingValue, SettingKeyHash, std::equal_to<>>;
using SettingKeys = std::unordered_set<std::string, SettingKeyHash, std::equal_to<>>;

// The SQLite file behind the settings store: opening it (moving a damaged one aside),
// reading it without writing, and committing the changed keys in one transaction.
class SettingsFile {
 public:
  struct Failure {
    // Only a damaged file is moved aside; every other failure is about the machine (rights,
    // space, locks) and the player's file must be left exactly as it is.
    bool damaged = false;
    std::string reason;
  };

  struct Opened {
    std::unique_ptr<SettingsFile> file;  // empty after a read-only read, or on failure
    SettingValues values;
    // Stored numbers that did not fit and were brought into range; they must be written back.
    std::vector<std::string> repairedKeys;
    Failure failure;
    bool read = false;  // the values are the file's (or there was no file to read)
    bool movedAside = false;  // a damaged file was moved aside on the way
  };

  struct WriteFailure {
    std::string reason;
    // The path no longer names the file we opened (deleted, or another put in its place):
    // this connection must never write again.
    bool replaced = false;
  };

  // Opens for reading and writing, waiting up to the timeout for another program's lock.
  static Opened Open(const std::filesystem::path& file, int busyTimeoutMs);
  // A damaged file is moved aside and a fresh store started in its place.
  static Opened OpenOrMoveAside(const std::filesystem::path& file, int busyTimeoutMs);
  // Reads every value without writing anything, not even a journal: for a file we may not
  // write. No file at all reads as no values.
  static Opened ReadOnly(const std::filesystem::path& file, int busyTimeoutMs);

  ~SettingsFile();
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  // Opening may wait long for a lock; a frame's commit must not.
  void SetBusyTimeout(int milliseconds);
  std::optional<WriteFailure> Write(const SettingValues& values, const SettingKeys& dirty, bool clearAll);
  // After a replacement: closes without folding our journal into whatever file now has
  // the name, and removes that journal so it cannot be read as the newcomer's.
  void Abandon();

 private:
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified = 0;  // nanoseconds
    bool SameFile(const Identity& other) const { return device == other.device && inode == other.inode; }
    bool operator==(const Identity&) const = default;
  };
  struct CloseDatabase {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Database = std::unique_ptr<sqlite3, CloseDatabase>;
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

  SettingsFile() = default;
  static std::optional<Identity> IdentityOf(const std::filesystem::path& file);
  static Opened Read(std::unique_ptr<SettingsFile> file, bool writable);
  std::optional<Failure> Check(bool& fresh);
  std::optional<Failure> Prepare();
  std::optional<Failure> Load(Opened& opened);
  void Remember();
  void CheckpointWhenLong();
  int Step(sqlite3_stmt* statement);
  int Upsert(std::string_view key, const SettingValue& value);
  int Erase(std::string_view key);
  int BindFailed(sqlite3_stmt* statement, int code);
  WriteFailure Abort(int code);

  std::filesystem::path path;
  Database db;
  Statement begin, commit, rollback, upsert, erase, clear;
  std::string stepError;
  // What the main file and its journal were when we last wrote them: anything else found
  // under the name was put there by someone else.
  std::optional<Identity> main;
  std::optional<Identity> journal;
  int journalPages = 0;
};

// Moves the file and its journals aside under "<file>.<label>-<time>", keeping the set
// openable as one database; the new name, or nothing with the reason in `failure`.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view label,
                                               std::string& failure);
bool AnySettingsFileExists(const std::filesystem::path& file);

}  // namespace engine
