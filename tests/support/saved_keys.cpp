/*
 * Reads the settings table directly through SQLite into a map sorted by key.
 */
#include "tests/support/saved_keys.h"

#include <sqlite3.h>

namespace testing_support {

std::map<std::string, std::string> SavedKeys(const std::filesystem::path& settingsFile) {
  std::map<std::string, std::string> keys;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(settingsFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite can hand out a handle even when opening fails, so it is closed here too; closing null
    // does nothing.
    sqlite3_close(db);
    return keys;
  }
  sqlite3_stmt* query = nullptr;
  // quote() writes a value as an SQL literal: the integer 5 reads "integer:5", the text 5 reads
  // "text:'5'".
  if (sqlite3_prepare_v2(db, "SELECT CAST(key AS TEXT), typeof(value) || ':' || quote(value) FROM settings", -1, &query,
                         nullptr) == SQLITE_OK) {
    while (sqlite3_step(query) == SQLITE_ROW)
      keys[reinterpret_cast<const char*>(sqlite3_column_text(query, 0))] =
          reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  return keys;
}

}  // namespace testing_support
