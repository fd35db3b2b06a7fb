#include "app/saves/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/debug_log.h"

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path file = folder / kFileName;
  const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A folder we cannot write to is the settings store's to report: it still shows the
  // player's progress from there, and no game can overwrite it.
  if (descriptor < 0) {
    engine::DebugLog::Warning("Data folder: cannot make " + file.string() + " (" + std::strerror(errno) +
                              "); a second game on this folder would not be noticed");
    return;
  }
  if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
    descriptor_ = descriptor;
    return;
  }
  const int reason = errno;
  close(descriptor);
  if (reason == EWOULDBLOCK)
    error_ = "another catsalon is already playing from " + folder.string() +
             "; close it first, or give this one its own --data-dir";
  else
    engine::DebugLog::Warning("Data folder: cannot lock " + file.string() + " (" + std::strerror(reason) +
                              "); a second game on this folder would not be noticed");
}

DataFolderLock::~DataFolderLock() {
  if (descriptor_ >= 0) close(descriptor_);
}
