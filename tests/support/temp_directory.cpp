/*
 * Makes a uniquely named directory on construction and deletes it on destruction.
 */
#include "tests/support/temp_directory.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testing_support {

TempDirectory::TempDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "catsalon-test-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's in the string itself.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  path_ = pattern;
}

TempDirectory::~TempDirectory() {
  std::error_code ignored;
  // Without the owner's write permission on the directory its entries could not be removed, so it
  // is restored first.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
