// The page of the browser's saves check: it plays the game's part with the saves alone. It
// opens the settings from the browser's storage, counts its visits in them, writes a few
// frames, and leaves what it found on the page for the check to read.
//   ?damage       leaves the saved file unreadable before opening it, as a broken save would
//   ?reloads=N    reloads the page right after its last commit until N visits are counted
#include <emscripten/emscripten.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/browser_storage.h"
#include "engine/debug_log.h"
#include "engine/settings_store.h"

namespace {

constexpr const char* kFolder = "/saves";
constexpr int kFrames = 20;

std::unique_ptr<engine::SettingsStore> store;

bool Asked(const char* option) {
  return EM_ASM_INT({ return new URLSearchParams(location.search).has(UTF8ToString($0)); }, option) != 0;
}

void Play() {
  if (Asked("damage")) {
    // The journal would still hold the good pages: it goes, and the file is left unreadable.
    const std::filesystem::path file = std::filesystem::path(kFolder) / "settings.db";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(5000, 'x');
    for (const char* journal : {"-wal", "-shm"}) std::filesystem::remove(std::filesystem::path(file) += journal);
  }
  store = std::make_unique<engine::SettingsStore>(kFolder);
  const int visit = store->GetInt("visits") + 1;
  store->SetInt("visits", visit);
  for (int frame = 1; frame <= kFrames; ++frame) {
    store->SetInt("frame", visit * 100 + frame);
    store->CommitFrame();
  }
  std::string files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(kFolder, error))
    files += (files.empty() ? "" : ",") + entry.path().filename().string();
  EM_ASM(
      {
        var reloads = +(new URLSearchParams(location.search).get("reloads") || 0);
        if ($0 < reloads) {
          location.reload();
          return;
        }
        // In parentheses: the preprocessor would split the call at the literal's commas.
        window.savesCheck = ({visits : $0, frame : $1, files : UTF8ToString($2).split(",")});
      },
      visit, store->GetInt("frame"), files.c_str());
}

}  // namespace

int main() {
  engine::DebugLog::SetEcho(true);
  engine::browser_storage::LoadThen(kFolder, Play);
  return 0;
}
