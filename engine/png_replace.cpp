/*
 * Runs the caller's writer on a sibling path, then commits or discards the result.
 */
#include "engine/png_replace.h"

#include <string>
#include <system_error>

#include "engine/debug_log.h"

namespace engine {

bool ReplacePngFile(const std::filesystem::path& file, const std::function<bool(const std::filesystem::path&)>& write) {
  std::filesystem::path partial = file;
  partial += ".partial";
  bool written = write(partial);
  std::error_code error;
  if (written) {
    std::filesystem::rename(partial, file, error);
    if (error) {
      DebugLog::Error("PNG: cannot put \"" + file.string() + "\" in place: " + error.message());
      written = false;
    }
  }
  // A failed rename lands here too; the error goes unread, so a writer that created nothing is
  // harmless.
  if (!written) std::filesystem::remove(partial, error);
  return written;
}

}  // namespace engine
