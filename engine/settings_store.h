#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace engine {

// The player's settings: integers, floats and strings by key. Reads come from memory;
// every frame that changed something is written to <dataDir>/settings.db in one
// transaction, so a killed game loses at most the frame it was in. A damaged file is
// moved aside rather than overwritten, and a data directory we cannot write to leaves
// the game running on settings kept in memory.
class SettingsStore {
 public:
  // Opens (or creates) <dataDir>/settings.db. Never throws.
  explicit SettingsStore(const std::filesystem::path& dataDir);
  static std::unique_ptr<SettingsStore> InMemory();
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

  bool IsPersistent() const;
  const std::filesystem::path& FilePath() const;

 private:
  class Connection;
  using Value = std::variant<int, float, std::string>;
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
  using Keys = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

  SettingsStore() = default;
  template <class T>
  const T* Find(std::string_view key) const;
  void Set(std::string_view key, Value value);
  void Commit();
  bool TryWrite(std::string& failure);
  void MarkAllDirty();
  bool HasPending() const;
  void ClearPending();

  std::filesystem::path filePath;
  std::unique_ptr<Connection> connection;
  Values values;
  Keys dirty;
  bool clearAll = false;
  bool persistent = false;
  int failedCommits = 0;
};

}  // namespace engine
