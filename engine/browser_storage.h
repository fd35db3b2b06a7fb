#pragma once

#include <string>

// The saved-progress folder of a browser page. A page's files live in memory and are gone
// with the page, so the folder is mounted on the browser's lasting storage: what an earlier
// visit kept there is loaded before the game opens its settings, and each change the
// settings store makes to its files is copied back, as is the folder when the page is hidden
// or left.
namespace engine::browser_storage {

// Mounts the storage on `folder`, loads it, and then calls `ready` on a later turn of the
// page's loop: the game opens its settings there. Storage that cannot be read leaves the
// folder to this visit alone, with an error line, and nothing is ever written over what the
// storage holds; `ready` is called all the same, so the game plays. A second tab of the game
// in the same browser shows the saved progress but copies nothing back, as a second game on
// one data folder would be refused, with an error line. From then on the page's script finds
// `Module.catsalonSavesKept` true whenever storage holds every change written.
void LoadThen(const std::string& folder, void (*ready)());

}  // namespace engine::browser_storage
