#include "engine/browser_storage.h"

#include <emscripten/emscripten.h>

#include "engine/debug_log.h"
#include "engine/settings_store.h"

namespace engine::browser_storage {

namespace {

struct Storage {
  void (*ready)() = nullptr;
  // Only a folder that was loaded may be copied back: a copy of a folder that failed to
  // load would replace the player's saves with an empty one. And only one tab copies back:
  // two would each write their own progress over the other's.
  bool copiesBack = false;
  // The files changed since the last copy began, or that copy failed.
  bool changed = false;
  int copying = 0;
  bool failing = false;
};

Storage& TheStorage() {
  static Storage storage;
  return storage;
}

// What the browser said when storage failed, as the page's script kept it.
std::string LastFailure() {
  const int size = EM_ASM_INT({ return lengthBytesUTF8(Module.catsalonStorageFailure || "") + 1; });
  std::string text(static_cast<size_t>(size), '\0');
  EM_ASM({ stringToUTF8(Module.catsalonStorageFailure || "", $0, $1); }, text.data(), size);
  text.resize(static_cast<size_t>(size - 1));
  return text;
}

// Tells the page's script whether storage holds everything the settings wrote, for a page
// (or a test) that would rather not close before it does.
void ShowWhetherKept() {
  const Storage& storage = TheStorage();
  EM_ASM({ Module.catsalonSavesKept = $0 != 0; }, storage.copiesBack && !storage.changed && storage.copying == 0);
}

void StartCopy() {
  Storage& storage = TheStorage();
  storage.changed = false;
  ++storage.copying;
  EM_ASM({
    FS.syncfs(false, function(error) {
      if (error) Module.catsalonStorageFailure = String((error && error.message) || error);
      Module._catsalon_storage_copied(error ? 0 : 1);
    });
  });
  ShowWhetherKept();
}

// Copies run one at a time; changes made while one runs are taken by the next, which starts
// as soon as it ends.
void FilesChanged() {
  Storage& storage = TheStorage();
  storage.changed = true;
  if (storage.copying == 0) StartCopy();
  ShowWhetherKept();
}

}  // namespace

void LoadThen(const std::string& folder, void (*ready)()) {
  TheStorage().ready = ready;
  EM_ASM(
      {
        var folder = UTF8ToString($0);
        function fail(error) {
          Module.catsalonStorageFailure = String((error && error.message) || error);
          setTimeout(function() { Module._catsalon_storage_loaded(0, 0); });
        }
        function load(alone) {
          try {
            // Without it the browser's file system would stop the whole page, not just the saves.
            if (typeof indexedDB == "undefined" || !indexedDB) throw new Error("this browser keeps no storage for the page");
            FS.mkdirTree(folder);
            // The page's own script may have mounted and loaded it already: loading it again
            // changes nothing, and the copies back start here either way.
            var node = FS.lookupPath(folder, {follow_mount : false}).node;
            if (!FS.isMountpoint(node)) FS.mount(IDBFS, {}, folder);
            else if (node.mounted.type !== IDBFS) throw new Error(folder + " is mounted on something else than the storage");
          } catch (error) {
            fail(error);
            return;
          }
          FS.syncfs(true, function(error) {
            if (error) Module.catsalonStorageFailure = String((error && error.message) || error);
            Module._catsalon_storage_loaded(error ? 0 : 1, alone);
          });
        }
        // The tab that holds the browser's lock on the saves, for as long as it lives, is the
        // one that copies back. A browser without locks cannot tell, and this tab copies back.
        if (!navigator.locks) {
          load(1);
          return;
        }
        var asked = false;
        navigator.locks
            .request("catsalon saves " + folder, {ifAvailable : true}, function(lock) {
              asked = true;
              load(lock ? 1 : 0);
              if (lock) return new Promise(function() {});
            })
            .catch(function() {
              if (!asked) load(1);
            });
      },
      folder.c_str());
}

}  // namespace engine::browser_storage

// What the page's script calls back when storage answers, and when the page is hidden or left.
extern "C" {

EMSCRIPTEN_KEEPALIVE void catsalon_storage_loaded(int loaded, int alone) {
  using namespace engine;
  auto& storage = browser_storage::TheStorage();
  if (loaded && !alone) {
    DebugLog::Error("saves: the game is open in another tab of this browser; this tab shows the saved progress, "
                    "but keeps none of its own, so as not to write over that tab's");
  } else if (loaded) {
    storage.copiesBack = true;
    SettingsStore::SetFilesChanged(browser_storage::FilesChanged);
    // A phone may end a hidden page without another word: what is not copied by then is lost.
    EM_ASM({
      window.addEventListener('pagehide', function() { Module._catsalon_storage_leaving(); });
      document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') Module._catsalon_storage_leaving();
      });
    });
    browser_storage::ShowWhetherKept();
  } else {
    DebugLog::Error("saves: the browser's storage cannot be read (" + browser_storage::LastFailure() +
                    "); this visit plays from a fresh start and keeps its progress only until the page is left, "
                    "and nothing is written over what the storage holds");
  }
  if (storage.ready) storage.ready();
}

EMSCRIPTEN_KEEPALIVE void catsalon_storage_copied(int copied) {
  using namespace engine;
  auto& storage = browser_storage::TheStorage();
  --storage.copying;
  if (!copied) {
    // Tried again at the next change or when the page is left, not at once: a full storage
    // would fail in a loop.
    storage.changed = true;
    if (!storage.failing)
      DebugLog::Error("saves: could not copy the saved progress to the browser's storage (" +
                      browser_storage::LastFailure() + "); it is tried again at the next change");
    storage.failing = true;
  } else {
    if (storage.failing) DebugLog::Info("saves: the browser's storage holds the saved progress again");
    storage.failing = false;
    if (storage.changed && storage.copying == 0) browser_storage::StartCopy();
  }
  browser_storage::ShowWhetherKept();
}

// The page may be gone before a running copy ends and starts the next: the last changes go
// now, beside it.
EMSCRIPTEN_KEEPALIVE void catsalon_storage_leaving() {
  auto& storage = engine::browser_storage::TheStorage();
  if (storage.copiesBack && storage.changed) engine::browser_storage::StartCopy();
}

}  // extern "C"
