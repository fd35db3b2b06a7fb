/*
 * Opens the gallery with its button, counts the pictures shown, saves the screen as gallery.png
 * and closes the gallery again. A button that cannot be pressed, or a panel that does not open or
 * close in time, gives false; a picture that cannot be saved only goes without its note.
 */
#include "app/autoplay/gallery_visit.h"

#include <string>

#include "engine/renderer.h"
#include "game/core/UIManager.h"

namespace {

constexpr double kPanelOpens = 2.0;

bool Shown(const engine::Ref<engine::SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// The panel is found as the grandparent of the first picture, so each link is checked before the
// next is followed. A gallery without pictures counts as not shown.
bool GalleryShown() {
  const UIManager* ui = UIManager::instance.Get();
  return ui && !ui->GalleryObj.empty() && ui->GalleryObj.front()->Parent() && ui->GalleryObj.front()->Parent()->Parent() &&
         ui->GalleryObj.front()->Parent()->Parent()->ActiveInHierarchy();
}

}  // namespace

bool VisitGallery(ScriptedFinger& finger, Timeline& timeline, const std::filesystem::path& dataDirectory) {
  timeline.Note("opening the gallery");
  if (!finger.Press("GalleryButton") || !finger.WaitFor(GalleryShown, kPanelOpens)) return false;
  finger.Seconds(0.5);
  const UIManager& ui = *UIManager::instance;
  int shown = 0;
  for (const auto& picture : ui.GalleryObj) shown += Shown(picture) ? 1 : 0;
  timeline.Note("gallery: " + std::to_string(shown) + " of " + std::to_string(ui.GalleryObj.size()) + " pictures shown");
  const std::filesystem::path picture = dataDirectory / "gallery.png";
  if (finger.World().Module<engine::Renderer>().CaptureToPng(picture)) timeline.Note("gallery saved: " + picture.string());
  if (!finger.Press("GalleryCloseButton")) return false;
  return finger.WaitFor([] { return !GalleryShown(); }, kPanelOpens);
}
