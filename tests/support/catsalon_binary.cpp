#include "tests/support/catsalon_binary.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace testing_support {

std::string CatsalonBinary() {
  if (const char* binary = std::getenv("CATSALON_BINARY")) return binary;
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "";
  // The test programs are built in <build>/tests, the game in <build>.
  const std::filesystem::path beside = self.parent_path().parent_path() / "catsalon";
  return std::filesystem::is_regular_file(beside, error) ? beside.string() : "";
}

}  // namespace testing_support
