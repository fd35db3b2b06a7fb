/*
 * Puts the settings store through reopening, sudden death, damaged, locked, read-only and swapped
 * files, and a full disk, and checks that no reported change is lost. The fixture gives each test
 * its own temporary folder. A test usually sets values, ends a frame with CommitFrame, closes the
 * store by leaving a block and then looks at the result through a new store or a plain SQLite
 * connection. Faults that would hit the whole process are made in a forked child, which sends its
 * findings back through a pipe. The error log is shared by the process, so tests clear it before
 * they count lines.
 */
#include "engine/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/debug_log.h"
#include "tests/support/expected_errors.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A second connection on the store's file, to see what has really reached the disk.
class RawDatabase {
 public:
  // SQLite normally hands back a handle even when opening fails, so the message can be read from
  // it and the destructor closes it in either case.
  explicit RawDatabase(const fs::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
      ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db);
  }
  ~RawDatabase() { sqlite3_close(db); }
  // A copy would close the same handle a second time.
  RawDatabase(const RawDatabase&) = delete;
  RawDatabase& operator=(const RawDatabase&) = delete;

  void Execute(const char* sql) {
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
  }
  // Gives the first column of the first row. A statement that fails or finds no row fails the test
  // and gives -1.
  std::int64_t Number(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::int64_t result = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
      result = sqlite3_column_int64(statement, 0);
    else
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    // Also reached when preparing failed; SQLite accepts a null statement here.
    sqlite3_finalize(statement);
    return result;
  }

 private:
  sqlite3* db = nullptr;
};

// A missing file reads as an empty string, so two absent journals compare as equal.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Patches bytes into an existing file and keeps the rest, including any tail beyond the written
// part. A caller who wants an exact copy must cut the file to size afterwards.
void WriteFile(const fs::path& file, const std::string& bytes, std::streamoff offset = 0) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  // Opening for both reading and writing fails when there is no file yet; opening for writing
  // alone creates it.
  if (!out) out.open(file, std::ios::binary | std::ios::out);
  out.seekp(offset);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The standard fixes the sequence of this generator, so a seed gives the same bytes on every run.
std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (auto& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// Runs the body in a forked child, for faults that must not reach the test process
// (a file size limit, a kill). The child's report comes back; empty means it passed.
std::string InChild(const std::function<std::string()>& body) {
  int ends[2];
  if (pipe(ends) != 0) return "cannot make a pipe";
  pid_t child = fork();
  if (child < 0) return "cannot fork";
  if (child == 0) {
    close(ends[0]);
    // A failed expectation in here would be counted only in the child, so the body has to describe
    // its failure in the returned text.
    std::string report = body();
    ssize_t written = write(ends[1], report.data(), report.size());
    // Leaves at once, without the destructors and exit handlers that belong to the parent's test
    // run.
    _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
  }
  // While the parent held its own copy of the writing end, the read loop below would never see the
  // end of the data.
  close(ends[1]);
  std::string report;
  char buffer[256];
  // The pipe is emptied before waiting for the child: a report larger than the pipe's buffer would
  // otherwise block the child in write and the parent in waitpid.
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(got));
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child that crashed may have sent nothing, so its status is added to keep an empty report
  // from passing.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the child ended with status " + std::to_string(status) + ")";
  return report;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DebugLog::Clear();
    std::string pattern = (fs::temp_directory_path() / "settings-store-XXXXXX").string();
    // mkdtemp replaces the X's in place and therefore needs a writable buffer.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    // Only named here, not created: making the folder is left to the store, or to a test that
    // wants something in it beforehand.
    dataDir = root / "data";
  }

  void TearDown() override {
    std::error_code error;
    // Some tests take write permission away, and entries of such a folder cannot be removed.
    // Errors are collected rather than thrown, because a test may never have made the folder.
    fs::permissions(dataDir, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(root, error);
  }

  fs::path StoreFile() const { return dataDir / "settings.db"; }

  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> found;
    std::error_code error;
    // With the error argument a missing folder gives an empty list instead of an exception.
    for (const auto& entry : fs::directory_iterator(dataDir, error))
      if (entry.path().filename().string().starts_with("settings.db.corrupt-")) found.push_back(entry.path());
    return found;
  }

  fs::path root;
  fs::path dataDir;
};

TEST_F(SettingsStoreTest, OddKeysAndValuesSurviveReopen) {
  // Keys with a zero byte are given an explicit length, since a plain literal would end there.
  // Were keys cut at that byte, "a", "a\0b" and "a\0c" would fall together into one.
  const std::vector<std::string> keys = {
      "",
      "'",
      "\"",
      "'; DROP TABLE settings; --",
      std::string("\0", 1),
      "a",
      std::string("a\0b", 3),
      std::string("a\0c", 3),
      "кошка 🐈 猫",
      "%s%n%x",
      std::string(100000, 'k'),
  };
  // Each value contains its key, so a value stored under the wrong key is noticed.
  auto valueFor = [](const std::string& key) { return std::string("\0'", 2) + key + "\"); --"; };
  {
    SettingsStore store(dataDir);
    ASSERT_TRUE(store.IsPersistent());
    for (const auto& key : keys) store.SetString(key, valueFor(key));
    store.SetString("empty value", "");
    store.CommitFrame();
  }
  SettingsStore reopened(dataDir);
  for (const auto& key : keys) {
    SCOPED_TRACE("key of " + std::to_string(key.size()) + " bytes: " + key.substr(0, 40));
    ASSERT_TRUE(reopened.HasKey(key));
    EXPECT_EQ(reopened.GetString(key), valueFor(key));
  }
  EXPECT_TRUE(reopened.HasKey("empty value"));
  // An empty string is a value of its own and must not be taken for an absent key, which would
  // give "unset".
  EXPECT_EQ(reopened.GetString("empty value", "unset"), "");

  RawDatabase raw(StoreFile());
  // Eleven odd keys and the one with the empty value make 12 rows.
  EXPECT_EQ(raw.Number("SELECT count(*) FROM settings"), static_cast<std::int64_t>(keys.size() + 1));
  EXPECT_EQ(raw.Number("SELECT count(*) FROM settings WHERE typeof(key) <> 'blob'"), 0);
}

TEST_F(SettingsStoreTest, NumbersKeepTheirTypeAndBitsAcrossReopen) {
  const std::vector<std::pair<std::string, int>> ints = {{"zero", 0}, {"max", INT_MAX}, {"min", INT_MIN}};
  const std::vector<std::pair<std::string, float>> floats = {
      {"whole", 2.0f},
      {"negative zero", -0.0f},
      {"infinity", std::numeric_limits<float>::infinity()},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"third", 1.0f / 3.0f},
  };
  {
    SettingsStore store(dataDir);
    for (const auto& [key, value] : ints) store.SetInt(key, value);
    // Positive zero is committed first because 0.0f == -0.0f: a store that looked for changes with
    // == would skip the second write and keep the wrong sign.
    store.SetFloat("negative zero", 0.0f);
    store.CommitFrame();
    for (const auto& [key, value] : floats) store.SetFloat(key, value);
    store.CommitFrame();
  }
  SettingsStore reopened(dataDir);
  for (const auto& [key, value] : ints) {
    SCOPED_TRACE(key);
    // The default 7 is none of the stored numbers, so it cannot hide a lost value.
    EXPECT_EQ(reopened.GetInt(key, 7), value);
    EXPECT_EQ(reopened.GetFloat(key, 7.5f), 7.5f);
  }
  for (const auto& [key, value] : floats) {
    SCOPED_TRACE(key);
    // Compared bit by bit, since == would also accept a zero of the wrong sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(reopened.GetFloat(key, 7.5f)), std::bit_cast<std::uint32_t>(value));
    EXPECT_EQ(reopened.GetInt(key, 7), 7);
  }
}

TEST_F(SettingsStoreTest, ReadingAsAnotherTypeGivesTheDefault) {
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // Each key is read with defaults 7, 7.5 and "fallback"; only its own type answers.
  const std::vector<Case> cases = {
      {"coins", 120, 7.5f, "fallback"},
      {"volume", 7, 0.25f, "fallback"},
      {"name", 7, 7.5f, "Whiskers"},
      {"missing", 7, 7.5f, "fallback"},
      {"retyped", 7, 7.5f, "now a string"},
  };
  // Run on the open store and again after reopening, so that values in memory and values from the
  // file follow the same rules.
  auto check = [&cases](const SettingsStore& store) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.key);
      EXPECT_EQ(store.GetInt(c.key, 7), c.asInt);
      EXPECT_EQ(store.GetFloat(c.key, 7.5f), c.asFloat);
      EXPECT_EQ(store.GetString(c.key, "fallback"), c.asString);
    }
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetString("missing"), "");
  };
  {
    SettingsStore store(dataDir);
    store.SetInt("coins", 120);
    store.SetFloat("volume", 0.25f);
    store.SetString("name", "Whiskers");
    store.SetInt("retyped", 3);
    store.CommitFrame();
    // Changed after the last commit. The first check sees it in memory, and the second relies on
    // the closing store to write it.
    store.SetString("retyped", "now a string");
    check(store);
  }
  SettingsStore reopened(dataDir);
  check(reopened);
}

TEST_F(SettingsStoreTest, DeletionsReachTheFile) {
  {
    SettingsStore store(dataDir);
    for (const char* key : {"a", "b", "c"}) store.SetInt(key, 1);
    store.CommitFrame();
    store.DeleteKey("a");
    // Deleting an absent key is allowed and has no effect.
    store.DeleteKey("never set");
    EXPECT_FALSE(store.HasKey("a"));
    store.CommitFrame();
  }
  {
    SettingsStore store(dataDir);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("c"));
    // Keys set in the same frame as a wipe must outlive it.
    store.DeleteAll();
    store.SetInt("b", 2);
    store.SetInt("d", 4);
    store.CommitFrame();
  }
  SettingsStore reopened(dataDir);
  EXPECT_FALSE(reopened.HasKey("c"));
  EXPECT_EQ(reopened.GetInt("b"), 2);
  EXPECT_EQ(reopened.GetInt("d"), 4);
  RawDatabase raw(StoreFile());
  // Only "b" and "d" are left, so the wipe removed the row of "c" from the file and not just from
  // memory.
  EXPECT_EQ(raw.Number("SELECT count(*) FROM settings"), 2);
}

TEST_F(SettingsStoreTest, ChangesReachTheFileOnlyWhenAFrameEnds) {
  SettingsStore store(dataDir);
  store.SetInt("coins", 5);
  store.SetString("name", "Tom");
  // A second store on the same folder sees only what was committed, and nothing has been so far.
  EXPECT_FALSE(SettingsStore(dataDir).HasKey("coins"));
  store.CommitFrame();
  {
    SettingsStore other(dataDir);
    EXPECT_EQ(other.GetInt("coins"), 5);
    EXPECT_EQ(other.GetString("name"), "Tom");
  }

  // data_version moves whenever another connection commits, so it shows empty commits too.
  RawDatabase raw(StoreFile());
  // Only comparable with later readings on this same connection, so raw stays open through the
  // rest of the test.
  std::int64_t version = raw.Number("PRAGMA data_version");
  // From here to Save nothing really changes: equal values are set and an absent key is deleted.
  // None of these may cause a commit.
  store.CommitFrame();
  store.SetInt("coins", 5);
  store.SetString("name", "Tom");
  store.DeleteKey("never set");
  store.CommitFrame();
  store.Save();
  EXPECT_EQ(raw.Number("PRAGMA data_version"), version);

  store.SetInt("coins", 6);
  // Save writes at once, without waiting for the end of the frame.
  store.Save();
  EXPECT_NE(raw.Number("PRAGMA data_version"), version);
  EXPECT_EQ(SettingsStore(dataDir).GetInt("coins"), 6);
}

TEST_F(SettingsStoreTest, ClosingBetweenFramesKeepsTheLastChanges) {
  // The temporary store is destroyed at the end of the statement, and its destructor has to write
  // the change that no frame committed.
  SettingsStore(dataDir).SetInt("coins", 9);
  EXPECT_EQ(SettingsStore(dataDir).GetInt("coins"), 9);
}

// The child counts frames and reports each number only after its commit returned, and the parent
// kills it while it runs. Whatever was reported must then be in the file.
TEST_F(SettingsStoreTest, KilledProcessKeepsEveryFrameItReported) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ends[0]);
    SettingsStore store(dataDir);
    if (!store.IsPersistent()) _exit(1);
    for (int frame = 1; frame < INT_MAX; ++frame) {
      store.SetInt("frame", frame);
      store.SetString("last words", "frame " + std::to_string(frame));
      store.CommitFrame();
      // Must stay after CommitFrame: reporting first would promise a frame that might not be
      // stored.
      if (write(ends[1], &frame, sizeof frame) != sizeof frame) _exit(2);
    }
    _exit(0);
  }
  // Needed for the second read loop, which ends only when no writing end is left open.
  close(ends[1]);
  int reported = 0;
  int frame = 0;
  while (reported < 300 && read(ends[0], &frame, sizeof frame) == sizeof frame) reported = frame;
  // Numbers may still be in the pipe at the kill, so the parent drains it afterwards to learn the
  // last frame really reported.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  while (read(ends[0], &frame, sizeof frame) == sizeof frame) reported = frame;
  close(ends[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped before it was killed, status " << status;
  ASSERT_GE(reported, 300);

  SettingsStore reopened(dataDir);
  int stored = reopened.GetInt("frame");
  EXPECT_GE(stored, reported);
  // The kill may fall between a commit and its report. With 340 reported, the file may hold 340 or
  // 341.
  EXPECT_LE(stored, reported + 1);
  // Both keys were set in the same frame, so a mismatch would mean that a frame was stored in
  // part.
  EXPECT_EQ(reopened.GetString("last words"), "frame " + std::to_string(stored));
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 0u);
}

// Each case spoils the file in its own way and names a piece of the reason the log must give. The
// store has to keep the spoilt file byte for byte under another name and work on with a new one.
TEST_F(SettingsStoreTest, DamagedFilesAreMovedAsideAndAFreshStoreStarts) {
  testing_support::ExpectErrorLines({"is not a usable settings store ("});
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"random bytes with a journal beside them",
       [](const fs::path& file) {
         WriteFile(file, RandomBytes(8192, 1));
         // += adds to the file name itself, where / would add a path level.
         WriteFile(fs::path(file) += "-wal", RandomBytes(4096, 2));
       },
       "not a database"},
      {"a database of another program",
       [](const fs::path& file) {
         RawDatabase raw(file);
         raw.Execute("CREATE TABLE players (name TEXT, score INTEGER); INSERT INTO players VALUES ('ann', 3);");
       },
       "something else"},
      {"our id on another table layout",
       [](const fs::path& file) {
         RawDatabase raw(file);
         // Carries the id but other columns, so the id alone must not be enough for the file to be
         // accepted.
         raw.Execute("PRAGMA application_id = 1129538932; CREATE TABLE settings (name TEXT PRIMARY KEY);");
       },
       "unknown layout"},
      {"our store with a page overwritten",
       [](const fs::path& file) {
         {
           SettingsStore store(file.parent_path());
           // 400 values of 200 bytes are at least 80,000 bytes, so the file reaches well past the
           // place overwritten next.
           for (int i = 0; i < 400; ++i) store.SetString("key " + std::to_string(i), std::string(200, 'x'));
         }
         // Starting at byte 12288 leaves the head of the file intact. It still opens as a
         // database, and the damage shows up as malformed content.
         WriteFile(file, RandomBytes(4096, 3), 3 * 4096);
       },
       "malformed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DebugLog::Clear();
    std::error_code error;
    fs::remove_all(dataDir, error);
    fs::create_directories(dataDir);
    c.damage(StoreFile());
    // Taken before the store opens the folder, because afterwards the file of this name is already
    // the new one.
    std::string original = ReadFile(StoreFile());
    std::string originalJournal = ReadFile(fs::path(StoreFile()) += "-wal");
    // Cleared again because one of the cases runs a store of its own while preparing the damage.
    DebugLog::Clear();
    {
      SettingsStore store(dataDir);
      EXPECT_TRUE(store.IsPersistent());
      EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "moved it aside to"));
      EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, c.reason));
      EXPECT_FALSE(store.HasKey("key 1"));
      store.SetInt("coins", 3);
      store.CommitFrame();
    }
    std::vector<fs::path> aside = AsideFiles();
    // The journal and shared-memory files may be moved aside as well, so the main file is the one
    // without either ending.
    auto mainCopy = std::find_if(aside.begin(), aside.end(), [](const fs::path& p) {
      std::string name = p.filename().string();
      return !name.ends_with("-wal") && !name.ends_with("-shm");
    });
    ASSERT_NE(mainCopy, aside.end());
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of raw bytes.
    EXPECT_TRUE(ReadFile(*mainCopy) == original) << "the damaged file must be kept as it was";
    // The journal keeps its ending next to the new name. Where there was none, both sides are
    // empty.
    EXPECT_TRUE(ReadFile(fs::path(*mainCopy) += "-wal") == originalJournal);

    DebugLog::Clear();
    SettingsStore reopened(dataDir);
    EXPECT_EQ(reopened.GetInt("coins"), 3);
    // The second opening must be quiet: the fresh store is sound and nothing is moved aside again.
    EXPECT_EQ(DebugLog::Count(LogLevel::Error), 0u);
  }
}

TEST_F(SettingsStoreTest, UnusableDataDirectoryFallsBackToMemory) {
  testing_support::ExpectErrorLines({
      "(cannot create the data directory",
      "the saved progress is shown, but changes will not be saved until the file can be written",
      "playing on settings kept in memory, and nothing is written over the file",
  });
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path& root)> prepare;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"below a regular file",
       [](const fs::path& root) {
         // A regular file stands where a parent folder is needed, so the data directory cannot be
         // created.
         WriteFile(root / "file", "not a directory");
         return root / "file" / "sub";
       },
       "changes will not be saved until the file can be written"},
      {"a directory where the file belongs",
       [](const fs::path& root) {
         fs::create_directories(root / "blocked" / "settings.db");
         // The file inside shows whether the store removes or replaces a directory that stands in
         // its way.
         WriteFile(root / "blocked" / "settings.db" / "keep", "mine");
         return root / "blocked";
       },
       "nothing is written over the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DebugLog::Clear();
    fs::path dir = c.prepare(root);
    SettingsStore store(dir);
    // With no pause between attempts, each of the commits below may try the file again, and still
    // only one error line may appear.
    store.SetReopenInterval(std::chrono::milliseconds(0));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, c.line));
    store.SetInt("coins", 4);
    for (int frame = 0; frame < 3; ++frame) store.CommitFrame();
    // The game can go on reading what it set, although nothing reaches the disk.
    EXPECT_EQ(store.GetInt("coins"), 4);
    EXPECT_FALSE(store.UnsavedReason().empty());
    EXPECT_EQ(DebugLog::Count(LogLevel::Error), 1u);
  }
  EXPECT_EQ(ReadFile(root / "file"), "not a directory");
  EXPECT_EQ(ReadFile(root / "blocked" / "settings.db" / "keep"), "mine");
}

// Root writes through permissions, so the read-only cases run as nobody in a child.
std::string AsNobody(const fs::path& dir, const std::function<std::string()>& body) {
  return InChild([&dir, &body]() -> std::string {
    // For an ordinary user the permissions already hold, so there is nothing to change.
    if (geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      std::error_code error;
      // Ownership is handed over while the process is still root, as nobody could not do it later.
      // It also lets the body change permissions itself.
      for (const auto& entry : fs::recursive_directory_iterator(dir, error)) chown(entry.path().c_str(), kNobody, kNobody);
      // The group must go before the user, because after setuid the process no longer has the
      // right to change its group.
      if (chown(dir.c_str(), kNobody, kNobody) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
        return "cannot become nobody";
    }
    return body();
  });
}

// A store that can be read but not written must show its values, keep changes in memory and write
// them once permissions allow it. The cases lock either the file or its folder, where SQLite needs
// to create its journal.
TEST_F(SettingsStoreTest, ReadOnlyStoreShowsTheProgressAndSavesOnceWritable) {
  struct Case {
    const char* name;
    fs::perms folder;
    fs::perms file;
  };
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  // Without the execute bit the files in the folder could not even be opened for reading.
  const fs::perms readOnlyFolder = readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  const std::vector<Case> cases = {
      {"a read-only file", fs::perms::all, readOnly},
      {"a read-only folder", readOnlyFolder, fs::perms::owner_read | fs::perms::owner_write},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dataDir);
    {
      SettingsStore store(dataDir);
      store.SetInt("coins", 8);
      store.SetInt("titleday", 3);
    }
    fs::permissions(StoreFile(), c.file);
    fs::permissions(dataDir, c.folder);
    const std::string original = ReadFile(StoreFile());
    // Log lines made in the child never reach the parent's log, so everything about them is
    // checked inside the body.
    std::string report = AsNobody(root, [&]() -> std::string {
      DebugLog::Clear();
      SettingsStore store(dataDir);
      store.SetReopenInterval(std::chrono::milliseconds(0));
      if (store.GetInt("coins") != 8 || store.GetInt("titleday") != 3)
        return "the saved progress is not shown: " + (DebugLog::Lines().empty() ? "" : DebugLog::Lines().back().text);
      if (!DebugLog::Contains(LogLevel::Error, "will not be saved")) return "no line says it will not be saved";
      store.SetInt("coins", 9);
      for (int frame = 0; frame < 3; ++frame) store.CommitFrame();
      if (DebugLog::Count(LogLevel::Error) != 1) return "more than one error line";
      if (store.UnsavedReason().empty()) return "the unsaved change is not reported";
      // Three commits have been tried by now, and none may have altered the file.
      if (ReadFile(StoreFile()) != original) return "the read-only file changed";

      // The folder is opened up first, then the file. With the interval at zero the very next
      // commit must succeed.
      fs::permissions(dataDir, fs::perms::owner_all);
      fs::permissions(StoreFile(), fs::perms::owner_read | fs::perms::owner_write);
      store.CommitFrame();
      if (!store.UnsavedReason().empty()) return "still unsaved once writable: " + store.UnsavedReason();
      return "";
    });
    EXPECT_EQ(report, "");
    // Gives the owner full access again, so that the next round can remove the folder.
    fs::permissions(dataDir, fs::perms::owner_all, fs::perm_options::add);
    // A file that is only read-only is not damaged and must stay in its place.
    EXPECT_TRUE(AsideFiles().empty());
    SettingsStore reopened(dataDir);
    EXPECT_EQ(reopened.GetInt("coins"), 9);
    // Never set in the child's store, so it shows that the late write kept the older values too.
    EXPECT_EQ(reopened.GetInt("titleday"), 3);
  }
}

TEST_F(SettingsStoreTest, StoreLockedForAMomentAtStartIsWaitedFor) {
  {
    // Closed before the fork, since an SQLite connection must not be carried into a child process.
    SettingsStore store(dataDir);
    store.SetInt("coins", 7);
  }
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ends[0]);
    sqlite3* db = nullptr;
    sqlite3_open(StoreFile().c_str(), &db);
    // The update sets each value to itself: it takes the write lock without changing any data.
    sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE settings SET value = value;", nullptr,
                 nullptr, nullptr);
    char ready = 1;
    if (write(ends[1], &ready, 1) != 1) _exit(1);
    // Holds the lock for half a second, during which the parent opens the store.
    usleep(500000);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _exit(0);
  }
  close(ends[1]);
  char ready = 0;
  // Waits for the child's byte, so the lock is certainly taken before the store is opened.
  ASSERT_EQ(read(ends[0], &ready, 1), 1);
  close(ends[0]);
  {
    SettingsStore store(dataDir);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("coins"), 7);
    store.SetInt("coins", 8);
    store.CommitFrame();
    EXPECT_EQ(store.UnsavedReason(), "");
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A short wait is no failure, so it must leave no error line.
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 0u);
  EXPECT_EQ(SettingsStore(dataDir).GetInt("coins"), 8);
}

// Swaps the file under an open store in three ways. The running game's values must win and end up
// in a new file, while a newcomer is kept under another name.
TEST_F(SettingsStoreTest, FileDeletedOrReplacedWhileOpenIsKeptAsideAndMadeAnew) {
  testing_support::ExpectErrorLines({
      "/data/settings.db was deleted while the game ran; the game's settings go to a fresh store",
      "/data/settings.db was replaced while the game ran; moved the newcomer aside to ",
  });
  const fs::path other = root / "other";
  {
    SettingsStore newcomer(other);
    // The newcomer is a valid store with a telling value, so it cannot be turned away as damaged,
    // and 999 would show up if its data were taken over.
    newcomer.SetInt("coins", 999);
  }
  struct Case {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& newcomer)> replace;
    bool keepsNewcomer;
  };
  const std::vector<Case> cases = {
      {"deleted",
       [](const fs::path& file, const fs::path&) {
         // The companion files go too, so that nothing of the old store is left to recover from.
         for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(file) += suffix);
       },
       false},
      {"renamed over", [](const fs::path& file, const fs::path& newcomer) {
         // Copied beside the target and then renamed, so that the name leads to a different file
         // while the store still holds the old one open.
         fs::copy_file(newcomer, fs::path(file) += ".new");
         fs::rename(fs::path(file) += ".new", file);
       },
       true},
      {"copied over in place", [](const fs::path& file, const fs::path& newcomer) {
         // Writes into the very file the store has open, so its identity stays and only the
         // content differs. WriteFile leaves a longer tail in place, hence the cut to size.
         WriteFile(file, ReadFile(newcomer));
         fs::resize_file(file, fs::file_size(newcomer));
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dataDir);
    DebugLog::Clear();
    {
      SettingsStore store(dataDir);
      store.SetInt("coins", 10);
      store.CommitFrame();
      c.replace(StoreFile(), other / "settings.db");
      // Only hats changes after the swap, yet coins must be in the new file as well: the store has
      // to write all it knows, not just the last frame.
      store.SetInt("hats", 3);
      store.CommitFrame();
      EXPECT_EQ(store.UnsavedReason(), "");
      EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "the game's settings go to a fresh store"));
    }
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dataDir))
      if (entry.path().filename().string().find(".replaced-") != std::string::npos &&
          !entry.path().filename().string().ends_with("-wal") && !entry.path().filename().string().ends_with("-shm"))
        aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), c.keepsNewcomer ? 1u : 0u);
    if (c.keepsNewcomer) {
      EXPECT_EQ(ReadFile(aside.front()), ReadFile(other / "settings.db"));
      RawDatabase kept(aside.front());
      // Keys are stored as blobs, and in SQLite a text never equals a blob, hence the cast.
      EXPECT_EQ(kept.Number("SELECT value FROM settings WHERE key = CAST('coins' AS BLOB)"), 999);
    }
    SettingsStore reopened(dataDir);
    EXPECT_EQ(reopened.GetInt("coins"), 10);
    EXPECT_EQ(reopened.GetInt("hats"), 3);
  }
}

TEST_F(SettingsStoreTest, WholeNumbersTooWideForTheGameAreRepaired) {
  testing_support::ExpectErrorLines({"more than a whole number of the game can be; repaired to"});
  {
    SettingsStore store(dataDir);
    store.SetInt("titleday", 2);
  }
  {
    RawDatabase raw(StoreFile());
    // 4294967396 is 2^32 + 100, so cutting it to 32 bits would give a believable 100. The test
    // wants the nearest limit instead, INT_MAX here and INT_MIN for the negative one.
    raw.Execute("INSERT OR REPLACE INTO settings VALUES (CAST('coins' AS BLOB), 4294967396),"
                " (CAST('debt' AS BLOB), -4294967396)");
  }
  {
    SettingsStore store(dataDir);
    EXPECT_EQ(store.GetInt("coins"), INT_MAX);
    EXPECT_EQ(store.GetInt("debt"), INT_MIN);
    EXPECT_EQ(store.GetInt("titleday"), 2);
    EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "'coins' held 4294967396"));
    // One line for each repaired key and none for the one that was in range.
    EXPECT_EQ(DebugLog::Count(LogLevel::Error), 2u);
    store.CommitFrame();
  }
  RawDatabase raw(StoreFile());
  // The repaired number must also reach the file, or the same error would come back at each start.
  EXPECT_EQ(raw.Number("SELECT value FROM settings WHERE key = CAST('coins' AS BLOB)"), INT_MAX);
}

TEST_F(SettingsStoreTest, FullDiskKeepsChangesUntilThereIsRoom) {
  const std::string portrait = RandomBytes(4 << 20, 4);
  // The size limit and the signal setting apply to a whole process, so they are confined to a
  // child.
  std::string report = InChild([this, &portrait]() -> std::string {
    // Without this, writing past the limit would kill the process; when ignored, the write fails
    // with an error the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    SettingsStore store(dataDir);
    store.SetInt("coins", 1);
    store.CommitFrame();

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    rlim_t unlimited = limit.rlim_cur;
    // One MiB leaves room for the small store but not for the portrait of four MiB. Only the soft
    // limit is lowered, so it can be raised again later.
    limit.rlim_cur = 1 << 20;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "cannot limit the file size";
    store.SetString("portrait", portrait);
    // Goes into the same frame as the portrait, so it must wait with it: until there is room, the
    // file still reads coins as 1.
    store.SetInt("coins", 2);
    for (int frame = 0; frame < 3; ++frame) store.CommitFrame();
    if (DebugLog::Count(LogLevel::Error) != 1) return "expected one error line for the failing frames";
    if (!DebugLog::Contains(LogLevel::Error, "keeping them for the next frame")) return "no commit error logged";
    if (store.UnsavedReason().empty()) return "the failing commits are not reported";
    auto onDisk = SettingsStore::OnDisk(dataDir);
    if (!onDisk || onDisk->GetInt("coins") != 1) return "the file does not read as what reached it";

    limit.rlim_cur = unlimited;
    setrlimit(RLIMIT_FSIZE, &limit);
    store.CommitFrame();
    // The success after the three failures is logged once as information and counts them.
    if (!DebugLog::Contains(LogLevel::Info, "again after 3 failed")) return "no recovery logged";
    if (!store.UnsavedReason().empty()) return "still reported unsaved after the recovery";
    return "";
  });
  EXPECT_EQ(report, "");
  SettingsStore reopened(dataDir);
  EXPECT_EQ(reopened.GetInt("coins"), 2);
  EXPECT_EQ(reopened.GetString("portrait"), portrait);
}

TEST_F(SettingsStoreTest, NaNIsRefusedWithoutBlockingOtherChanges) {
  testing_support::ExpectErrorLines({"settings: ignored NaN for key '"});
  {
    SettingsStore store(dataDir);
    store.SetFloat("volume", 0.5f);
    // SQLite stores a bound NaN as NULL, so it could not come back as a number. The store drops it
    // when it is set, and the earlier 0.5 stays.
    store.SetFloat("volume", std::nanf(""));
    EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "NaN"));
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    store.SetFloat("fresh", std::nanf(""));
    // A refused value must not leave an empty entry behind for a new key.
    EXPECT_FALSE(store.HasKey("fresh"));
    store.SetInt("coins", 5);
    store.CommitFrame();
  }
  SettingsStore reopened(dataDir);
  EXPECT_EQ(reopened.GetFloat("volume"), 0.5f);
  EXPECT_EQ(reopened.GetInt("coins"), 5);
  EXPECT_FALSE(DebugLog::Contains(LogLevel::Error, "could not commit"));
}

// Counts what the store says about its files and, at each telling, notes what the disk
// holds then: whatever copies the folder elsewhere copies it at that moment.
class FilesChangedWatch {
 public:
  explicit FilesChangedWatch(fs::path dataDir) : dir(std::move(dataDir)) {
    // The handler is set for all stores at once and points to this object. That is why the
    // destructor removes it and copying is forbidden, and why only one watch can be active at a
    // time.
    SettingsStore::SetFilesChanged([this] {
      ++told;
      auto onDisk = SettingsStore::OnDisk(dir);
      // Reads -1 both when the store on disk cannot be read and when it has no coins.
      coinsOnDisk = onDisk ? onDisk->GetInt("coins", -1) : -1;
      namesOnDisk.clear();
      std::error_code error;
      for (const auto& entry : fs::directory_iterator(dir, error)) namesOnDisk.push_back(entry.path().filename().string());
    });
  }
  ~FilesChangedWatch() { SettingsStore::SetFilesChanged({}); }
  FilesChangedWatch(const FilesChangedWatch&) = delete;
  FilesChangedWatch& operator=(const FilesChangedWatch&) = delete;

  // How many times it was told since the last call.
  int TakeTold() { return std::exchange(told, 0); }
  bool NameOnDiskStartsWith(std::string_view prefix) const {
    return std::any_of(namesOnDisk.begin(), namesOnDisk.end(), [prefix](const std::string& name) { return name.starts_with(prefix); });
  }

  int coinsOnDisk = -1;

 private:
  fs::path dir;
  int told = 0;
  std::vector<std::string> namesOnDisk;
};

TEST_F(SettingsStoreTest, FilesChangedIsToldOnceForEachFrameThatWrote) {
  // Made before the store and so destroyed after it, which keeps the handler valid while the store
  // closes.
  FilesChangedWatch watch(dataDir);
  SettingsStore store(dataDir);
  EXPECT_EQ(watch.TakeTold(), 1) << "opening made the file";
  struct Frame {
    const char* name;
    std::function<void()> play;
    int told;
  };
  // The frames share one store and run in this order: setting 5 again is a non-event only because
  // the frame before it stored 5.
  const std::vector<Frame> frames = {
      {"a quiet frame", [] {}, 0},
      {"coins earned", [&] { store.SetInt("coins", 5); }, 1},
      {"the same coins again", [&] { store.SetInt("coins", 5); }, 0},
      {"saved in the middle of a frame, nothing after", [&] {
         store.SetInt("coins", 6);
         store.SetString("hat", "crown");
         // Save writes at once and the CommitFrame after it finds nothing new, so the two together
         // count as one telling.
         store.Save();
       }, 1},
      {"a key deleted", [&] { store.DeleteKey("hat"); }, 1},
      {"a key that was never there deleted", [&] { store.DeleteKey("nothing"); }, 0},
      {"everything deleted", [&] { store.DeleteAll(); }, 1},
      {"a quiet frame after all that", [] {}, 0},
  };
  for (const auto& frame : frames) {
    SCOPED_TRACE(frame.name);
    frame.play();
    store.CommitFrame();
    EXPECT_EQ(watch.TakeTold(), frame.told);
  }
  store.SetInt("coins", 7);
  store.CommitFrame();
  EXPECT_EQ(watch.TakeTold(), 1);
  // The watch reads the file at the moment it is told, so 7 shows that the write came first.
  EXPECT_EQ(watch.coinsOnDisk, 7) << "told before the change reached the file";

  auto inMemory = SettingsStore::InMemory();
  inMemory->SetInt("coins", 1);
  inMemory->CommitFrame();
  EXPECT_EQ(watch.TakeTold(), 0) << "a store in memory has no files";
}

TEST_F(SettingsStoreTest, FilesChangedIsToldOfFilesMovedAsideAndNotOfFailedCommits) {
  testing_support::ExpectErrorLines({
      "is not a usable settings store (",
      "was replaced while the game ran; moved the newcomer aside to ",
      "changes will not be saved until the file can be written",
  });
  fs::create_directories(dataDir);
  // Put in place before the store opens, so that opening has to move it aside and start anew, all
  // within one telling.
  WriteFile(StoreFile(), RandomBytes(8192, 4));
  FilesChangedWatch watch(dataDir);
  {
    SettingsStore store(dataDir);
    EXPECT_EQ(watch.TakeTold(), 1);
    EXPECT_TRUE(watch.NameOnDiskStartsWith("settings.db.corrupt-")) << "told before the damaged file was moved aside";

    store.SetInt("coins", 3);
    store.CommitFrame();
    EXPECT_EQ(watch.TakeTold(), 1);
    // Not even a database, but it arrives while the store is open, so it is set aside under the
    // name for replaced files and not the one for corrupt ones.
    WriteFile(root / "newcomer", "not ours");
    fs::rename(root / "newcomer", StoreFile());
    store.SetInt("coins", 4);
    store.CommitFrame();
    EXPECT_EQ(watch.TakeTold(), 1) << "the newcomer moved aside and the fresh store written are one telling";
    EXPECT_TRUE(watch.NameOnDiskStartsWith("settings.db.replaced-"));
    EXPECT_EQ(watch.coinsOnDisk, 4);
  }
  EXPECT_EQ(watch.TakeTold(), 0) << "closing had nothing left to write";

  WriteFile(root / "file", "not a directory");
  // Lies outside the watched folder, but the handler hears from every store, so a telling from
  // this one would be counted too.
  SettingsStore unwritable(root / "file" / "sub");
  unwritable.SetReopenInterval(std::chrono::milliseconds(0));
  unwritable.SetInt("coins", 5);
  for (int frame = 0; frame < 3; ++frame) unwritable.CommitFrame();
  EXPECT_FALSE(unwritable.UnsavedReason().empty());
  EXPECT_EQ(watch.TakeTold(), 0) << "nothing was written";
}

TEST_F(SettingsStoreTest, InMemoryStoreWritesNothing) {
  auto store = SettingsStore::InMemory();
  EXPECT_FALSE(store->IsPersistent());
  // With no file behind it the path is empty, and CommitFrame passes without an error line.
  EXPECT_TRUE(store->FilePath().empty());
  store->SetString("name", "Tom");
  store->CommitFrame();
  EXPECT_EQ(store->GetString("name"), "Tom");
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace engine
