/*
 * Builds the progress slots and keeps them spaced in a row. Both kinds of slot start with the fill
 * and tick hidden but nest them differently, and the row's marking of the next slot depends on the
 * day marker's layout.
 */
#include "game/scenes/ProgressMarkers.h"

#include "engine/ui_image.h"
#include "engine/ui_rect.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/PanelLook.h"

namespace {

using engine::SceneObject;
using scenekit::Box;

constexpr float kSlot = 84.0f;

void Slot(SceneObject& slot) {
  slot.AddComponent<engine::RectBox>().SetSizeDelta(engine::Vec2(kSlot));
  // A card of its own, so the marks inside it are drawn as parts of it and do not pop.
  slot.AddComponent<engine::Image>().color = art::palette::Paper;
  slot.AddComponent<CardLook>();
}

SceneObject& CurrentFill(SceneObject& slot, bool shown) {
  SceneObject& fill = scenekit::Panel(slot, "Current", Box::At({0, 3}, engine::Vec2(kSlot - 22.0f)), art::palette::Candy, shown);
  fill.GetComponent<engine::Image>()->raycastTarget = false;
  return fill;
}

SceneObject& Tick(SceneObject& parent, bool shown) {
  SceneObject& tick = scenekit::Picture(parent, "Done", "icons/check", Box::At({0, 0}, engine::Vec2(kSlot + 6.0f)));
  tick.SetActive(shown);
  return tick;
}

}  // namespace

void MarkerRow::LateStep() {
  SceneObject& row = Object();
  const int count = row.ChildCount();
  bool nextMarked = false;
  for (int i = 0; i < count; ++i) {
    SceneObject* marker = row.Child(i);
    auto* rect = marker ? marker->GetComponent<engine::RectBox>() : nullptr;
    if (!rect) continue;
    // Centres the row on its parent: three children at spacing 110 stand at -110, 0 and 110.
    rect->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * spacing, 0.0f});
    if (!markNext) continue;
    SceneObject* tick = marker->Child(0);
    SceneObject* current = marker->FindChild("Current");
    if (!tick || !current) continue;
    // Only the first marker with a hidden tick passes; with the first of three done, the second is
    // marked and the others are cleared.
    const bool next = !nextMarked && !tick->ActiveSelf();
    nextMarked = nextMarked || next;
    if (current->ActiveSelf() != next) current->SetActive(next);
  }
}

// The tick sits inside the fill, so it can be seen only while the fill is shown too.
void BuildStripItem(SceneObject& item) {
  Slot(item);
  Tick(CurrentFill(item, false), false);
}

// The tick must be made first, because the row reads child 0 as the tick and finds the fill by
// name among the direct children.
void BuildDayMarker(SceneObject& marker) {
  Slot(marker);
  Tick(marker, false);
  CurrentFill(marker, false);
}
