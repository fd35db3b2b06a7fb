#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/settings_store_file.h"

namespace engine {

// The player's settings: integers, floats and strings by key. Reads come from memory;
// every frame that changed something is written to <dataDir>/settings.db in one
// transaction, so a killed game loses at most the frame it was in. A damaged file is
// moved aside rather than overwritten. A file we cannot write for a machine reason (a
// lock, the rights, a full disk) is still read, so the player sees their progress, and
// writing is tried again on later commits; a file we cannot even read is never written.
class SettingsStore {
 public:
  // Opens (or creates) <dataDir>/settings.db. Never throws.
  explicit SettingsStore(const std::filesystem::path& dataDir);
  static std::unique_ptr<SettingsStore> InMemory();
  // What <dataDir>/settings.db holds now, read without writing anything; a store that
  // keeps its values in memory. Empty when the file cannot be read.
  static std::unique_ptr<SettingsStore> OnDisk(const std::filesystem::path& dataDir);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  void Save();
  // The engine calls this at the end of every frame.
  void CommitFrame();

  // True while changes reach a file.
  bool IsPersistent() const;
  const std::filesystem::path& FilePath() const;
  // Why changes made are not on disk yet; empty when everything set has been written
  // (or the store was never meant to write).
  const std::string& UnsavedReason() const { return unsavedReason; }
  // How long a file that could not be opened for writing is left before it is tried again.
  void SetReopenInterval(std::chrono::milliseconds interval);

  // Told, on the store's thread, once for each opening or commit that changed the files on
  // disk: the file opened (and so perhaps made) for writing, a commit that wrote, a damaged
  // or foreign file moved aside. Where the disk itself is only memory (a browser page),
  // that is the moment to copy the folder to lasting storage. One for the process; an
  // empty function stops it.
  using FilesChanged = std::function<void()>;
  static void SetFilesChanged(FilesChanged observer);

 private:
  using Clock = std::chrono::steady_clock;

  SettingsStore() = default;
  template <class T>
  const T* Find(std::string_view key) const;
  void Set(std::string_view key, SettingValue value);
  void OpenFile();
  void Adopt(SettingsFile::Opened& opened);
  void Commit();
  void CommitPending();
  bool TryWrite(std::string& failure);
  bool Reopen(std::string& failure);
  void MakeAnew(std::string& failure);
  void MarkAllDirty();
  bool HasPending() const;
  void ClearPending();
  void TellFilesChanged();

  std::filesystem::path filePath;
  std::unique_ptr<SettingsFile> file;
  SettingValues values;
  SettingKeys dirty;
  bool clearAll = false;
  // The file's contents are unknown to us (it could not be read): writing would lose them.
  bool unreadable = false;
  int failedCommits = 0;
  bool filesChanged = false;  // since the observer was last told
  std::string unsavedReason;
  std::string writeFailure;  // why the file could not be opened for writing, last time it was tried
  std::chrono::milliseconds reopenInterval{1000};
  Clock::time_point nextReopen{};
};

}  // namespace engine
