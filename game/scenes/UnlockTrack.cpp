#include "game/scenes/UnlockTrack.h"

#include <memory>
#include <vector>

#include "engine/ui_image.h"
#include "game/core/UIManager.h"
#include "game/core/UnlockTrackFill.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/VectorArt.h"

namespace {

using engine::Color;
using engine::SceneObject;
using scenekit::Box;

using Pictures = std::vector<std::shared_ptr<engine::Texture>>;

// How strongly the item still to come shows at the end of its track.
constexpr float kWaitingItem = 0.4f;

// The items the unlock track brings, one a track, each named as the unlock panel shows it
// and drawn with its body in a prop colour of its own, so no two neighbours look alike.
Pictures UnlockItems() {
  struct Item {
    const char* picture;
    const char* name;
    Color body;
  };
  const Item items[] = {
      {"tools/hairbrush", "Hair brush", art::palette::Candy}, {"tools/comb", "Comb", art::palette::Coral},
      {"tools/dryer", "Hair dryer", art::palette::Grape},     {"tools/spraycan", "Spray can", art::palette::Sunshine},
      {"tools/shower", "Shower", art::palette::Aqua},
  };
  Pictures pictures;
  for (const Item& item : items) {
    // A copy: the drawn picture is shared with the tools themselves, under its own name.
    auto picture = art::VectorTexture(item.picture, 256, 256, {{"body", item.body}})->Copy();
    picture->SetName(item.name);
    pictures.push_back(std::move(picture));
  }
  return pictures;
}

// Each item as it waits at the end of its track: the same picture, faint.
Pictures Waiting(const Pictures& items) {
  Pictures faint;
  for (const auto& item : items) {
    auto picture = item->Copy();
    picture->SetName(item->Name() + " to come");
    for (int y = 0; y < picture->Height(); ++y) {
      engine::Rgba8* row = picture->Row(y);
      for (int x = 0; x < picture->Width(); ++x) row[x].a = static_cast<uint8_t>(row[x].a * kWaitingItem);
    }
    faint.push_back(std::move(picture));
  }
  return faint;
}

}  // namespace

void BuildUnlockTrack(SceneObject& finish, SceneObject& canvas, UIManager& ui) {
  SceneObject& unlock = scenekit::Panel(finish, "UnlockItemParent", Box::At({0, -300}, {700, 120}));
  ui.UnlockItemParent = &unlock;
  engine::Image& fill = scenekit::Meter(unlock, "UnlockMeter", Box::At({-60, 0}, {560, 72}), art::palette::Candy);
  ui.fillbar = &fill.Object();
  ui.PercentageText = &scenekit::Label(unlock, "PercentageText", "0 % ", Box::At({-60, 4}, {560, 72}), 40,
                                       art::palette::Ink);
  ui.PercentageText->bold = true;
  SceneObject& waiting = scenekit::Panel(unlock, "ItemFill", Box::At({290, 0}, {120, 120}), Color::Clear);
  auto& item = waiting.AddComponent<engine::Image>();
  item.preserveAspect = true;
  item.raycastTarget = false;
  ui.ItemFill = &item;
  unlock.AddComponent<UnlockTrackFill>().ui = &ui;

  // Above the track, so the player sees the bar that filled and the item it brought.
  SceneObject& unlocked = scenekit::Panel(canvas, "UnlockPanel", Box::At({0, 330}, {640, 640}), art::palette::Paper, false);
  ui.UnlockPanel = &unlocked;
  scenekit::Label(unlocked, "UnlockTitle", "NEW ITEM!", Box::At({0, 250}, {600, 100}), 64, art::palette::Ink);
  ui.UnlockPanelItem = scenekit::Panel(unlocked, "UnlockPanelItem", Box::At({0, 10}, {360, 360}), Color::White)
                           .GetComponent<engine::Image>();
  ui.itemName = &scenekit::Label(unlocked, "itemName", "", Box::At({0, -240}, {600, 90}), 52, art::palette::Ink);
  ui.ITEMS = UnlockItems();
  ui.ITEMSFILL = Waiting(ui.ITEMS);
}
