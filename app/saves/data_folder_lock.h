#pragma once

#include <filesystem>
#include <string>

// Keeps a second catsalon off the same data folder for as long as it is held: two games
// writing one save would each overwrite the other's progress. The lock is the kernel's,
// on a file in the folder, so it goes with the process however that ends.
class DataFolderLock {
 public:
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Another game holds the folder (or it cannot be locked): this one must not play there.
  bool Refused() const { return !error_.empty(); }
  // Why, in words for the player.
  const std::string& Error() const { return error_; }

  static constexpr const char* kFileName = "catsalon.lock";

 private:
  int descriptor_ = -1;
  std::string error_;
};
