#include "engine/settings_store.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/debug_log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A backup tool or a second look at the file may hold it locked for a moment as the game
// starts; that is worth waiting for, or the whole session would go unsaved.
constexpr int kOpenBusyTimeoutMs = 3000;
// Another program holding the file locked must not freeze a frame for long; the commit
// fails and is tried again next frame instead.
constexpr int kFrameBusyTimeoutMs = 250;

SettingsStore::FilesChanged& FilesChangedObserver() {
  static SettingsStore::FilesChanged observer;
  return observer;
}

// Floats compare by their bits so that writing -0.0 over 0.0 still counts as a change.
bool SameValue(const SettingValue& a, const SettingValue& b) {
  if (a.index() != b.index()) return false;
  if (auto* number = std::get_if<float>(&a))
    return std::bit_cast<std::uint32_t>(*number) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

}  // namespace

SettingsStore::SettingsStore(const fs::path& dataDir) : filePath(dataDir / "settings.db") {
  OpenFile();
  TellFilesChanged();
}

void SettingsStore::OpenFile() {
  auto opened = SettingsFile::OpenOrMoveAside(filePath, kOpenBusyTimeoutMs);
  filesChanged = opened.file || opened.movedAside;
  if (opened.file) {
    Adopt(opened);
    return;
  }
  auto read = SettingsFile::ReadOnly(filePath, kOpenBusyTimeoutMs);
  if (!read.read) {
    unreadable = true;
    DebugLog::Error("settings: cannot read " + filePath.string() + " (" + opened.failure.reason + "; " +
                    read.failure.reason + "); playing on settings kept in memory, and nothing is written over the file");
    return;
  }
  Adopt(read);
  writeFailure = opened.failure.reason;
  // The one line the player needs; the failing commits that follow are this same fault.
  failedCommits = 1;
  nextReopen = Clock::now() + reopenInterval;
  DebugLog::Error("settings: cannot write " + filePath.string() + " (" + opened.failure.reason +
                  "); the saved progress is shown, but changes will not be saved until the file can be written");
}

void SettingsStore::Adopt(SettingsFile::Opened& opened) {
  file = std::move(opened.file);
  if (file) file->SetBusyTimeout(kFrameBusyTimeoutMs);
  values = std::move(opened.values);
  for (auto& key : opened.repairedKeys) dirty.insert(std::move(key));
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() { return std::unique_ptr<SettingsStore>(new SettingsStore()); }

std::unique_ptr<SettingsStore> SettingsStore::OnDisk(const fs::path& dataDir) {
  auto read = SettingsFile::ReadOnly(dataDir / "settings.db", kFrameBusyTimeoutMs);
  if (!read.read) return nullptr;
  auto store = InMemory();
  store->Adopt(read);
  return store;
}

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

void SettingsStore::Set(std::string_view key, SettingValue value) {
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

bool SettingsStore::IsPersistent() const { return file != nullptr; }

const fs::path& SettingsStore::FilePath() const { return filePath; }

void SettingsStore::SetFilesChanged(FilesChanged observer) { FilesChangedObserver() = std::move(observer); }

void SettingsStore::TellFilesChanged() {
  if (!filesChanged) return;
  filesChanged = false;
  if (const FilesChanged& observer = FilesChangedObserver()) observer();
}

void SettingsStore::SetReopenInterval(std::chrono::milliseconds interval) {
  reopenInterval = interval;
  nextReopen = std::min(nextReopen, Clock::now() + interval);
}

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
  CommitPending();
  TellFilesChanged();
}

void SettingsStore::CommitPending() {
  if (!HasPending()) return;
  if (filePath.empty()) {
    ClearPending();
    return;
  }
  if (unreadable) {
    unsavedReason = "the saved settings could not be read, so nothing is written over them";
    return;
  }
  size_t changes = dirty.size() + (clearAll ? 1 : 0);
  std::string failure;
  if (TryWrite(failure)) {
    if (failedCommits > 0)
      DebugLog::Info("settings: committed to " + filePath.string() + " again after " + std::to_string(failedCommits) +
                     " failed attempts");
    failedCommits = 0;
    unsavedReason.clear();
    ClearPending();
    return;
  }
  unsavedReason = failure;
  // A full disk fails every frame until space is freed; one line says so, not sixty a second.
  if (failedCommits++ == 0)
    DebugLog::Error("settings: could not commit " + std::to_string(changes) + " changes to " + filePath.string() +
                    " (" + failure + "); keeping them for the next frame");
}

bool SettingsStore::TryWrite(std::string& failure) {
  if (!file && !Reopen(failure)) return false;
  auto written = file->Write(values, dirty, clearAll);
  if (!written) {
    filesChanged = true;
    return true;
  }
  failure = written->reason;
  if (!written->replaced) return false;
  MakeAnew(failure);
  if (!file) return false;
  written = file->Write(values, dirty, clearAll);
  if (written) failure = written->reason;
  return !written;
}

bool SettingsStore::Reopen(std::string& failure) {
  if (Clock::now() < nextReopen) {
    failure = writeFailure;
    return false;
  }
  auto opened = SettingsFile::OpenOrMoveAside(filePath, kFrameBusyTimeoutMs);
  filesChanged = filesChanged || opened.file || opened.movedAside;
  if (!opened.file) {
    failure = writeFailure = opened.failure.reason;
    nextReopen = Clock::now() + reopenInterval;
    return false;
  }
  // Our memory began as the file's contents (or as nothing, when there was no file): it
  // is the player's settings, whole.
  file = std::move(opened.file);
  file->SetBusyTimeout(kFrameBusyTimeoutMs);
  MarkAllDirty();
  return true;
}

// The path names a file that is not the one we opened, or nothing. The newcomer is kept
// for the player as a damaged file would be, and the game's settings go to a fresh store.
void SettingsStore::MakeAnew(std::string& failure) {
  file->Abandon();
  file.reset();
  filesChanged = true;  // our journal went with the connection
  std::string note = "deleted while the game ran";
  if (AnySettingsFileExists(filePath)) {
    std::string moveFailure;
    auto aside = MoveAside(filePath, "replaced", moveFailure);
    if (!aside) {
      failure += "; the file now there " + moveFailure;
      DebugLog::Error("settings: " + filePath.string() + " was replaced while the game ran and " + moveFailure +
                      "; the game's settings are kept in memory");
      unreadable = true;
      return;
    }
    note = "replaced while the game ran; moved the newcomer aside to " + aside->string();
  }
  auto opened = SettingsFile::Open(filePath, kFrameBusyTimeoutMs);
  if (!opened.file) {
    writeFailure = opened.failure.reason;
    failure += "; cannot start a fresh store: " + opened.failure.reason;
    nextReopen = Clock::now() + reopenInterval;
    return;
  }
  file = std::move(opened.file);
  MarkAllDirty();
  DebugLog::Error("settings: " + filePath.string() + " was " + note + "; the game's settings go to a fresh store");
}

}  // namespace engine
