#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace testing_support {

// Every key of a settings file with its type and value, read straight from the file, as
// the next launch of the game would find them. Empty when the file cannot be read.
std::map<std::string, std::string> SavedKeys(const std::filesystem::path& settingsFile);

}  // namespace testing_support
