/*
 * Lays out the pet room's interface on two canvases, the upper one holding just the loading cover.
 * For each decor slot it makes a tab, a panel and a row of thumbnails, and hands the panels and
 * buttons to the controller in slot order. The same slot index runs through kCategories, the local
 * list of choices, kPrices and decor_slots::kInBarOrder, so a change of order has to be made in
 * all four. Buttons name their handlers in text, so the compiler does not notice when a handler is
 * renamed.
 */
#include "game/scenes/petroom/RoomInterface.h"

#include <string>
#include <vector>

#include "engine/font.h"
#include "game/core/DecorSlot.h"
#include "game/core/PropInfoHandler.h"
#include "game/core/UIManagerVirtualPet.h"
#include "game/scenes/LoadingOverlay.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ProceduralTextures.h"
#include "game/scenes/art/VectorArt.h"

namespace petroom {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using scenekit::Box;
using Controller = EnvronmentUpgradeController;
namespace palette = art::palette;

// One button of the category bar and the panel it opens, in the bar's order.
struct Category {
  // Shown on the tab, and free to change without touching the names below.
  const char* caption;
  const char* name;  // of its panel and buttons
  // The method called on the controller, with the item's index, when a thumbnail is pressed.
  const char* select;
};
// The size comes from kSlots, so a slot added there without a row here still compiles, but leaves
// null names that CategoryPanels would turn into strings.
const Category kCategories[Controller::kSlots] = {
    {"DECOR", "RightDecor", "SelectRightDecor"}, {"CORNER", "LeftDecor", "SelectLeftDecor"},
    {"WINDOW", "Window", "SelectWindowDecor"},   {"WALL", "Wall", "SelectWallDecor"},
    {"FLOOR", "Floor", "SelectFloorDecor"},
};

// The heights stack up from the bottom edge: the bar fills 0 to 150, a panel 150 to 450, and the
// close button is centred 60 above that, at 510.
constexpr float kBarHeight = 150.0f;
constexpr float kPanelHeight = 300.0f;
constexpr float kThumbSize = 220.0f;

// Gives a plain colour in the form of a texture, for places that take a sprite; the drawing
// function ignores its coordinates.
std::shared_ptr<engine::Texture> Flat(const std::string& name, Color colour) {
  return art::Drawn(name, 8, [colour](float, float) { return colour; });
}

// Relies on Panel putting an Image on the object it makes, as the component is used unchecked. The
// white panel colour leaves the picture untinted.
engine::Image& Picture(SceneObject& parent, const std::string& name, const Box& box,
                       std::shared_ptr<engine::Texture> picture) {
  auto& image = *scenekit::Panel(parent, name, box, Color::White).GetComponent<engine::Image>();
  image.sprite = std::move(picture);
  return image;
}

// A price lock over a thumbnail: pressing it buys the item, after which it goes for good.
void Lock(SceneObject& thumbnail, int price) {
  // Fills the thumbnail as its child, so the lock's own button lies over the one that selects the
  // item.
  SceneObject& lock = scenekit::Panel(thumbnail, "Lock", Box::Fill(), palette::Shadow);
  lock.AddComponent<engine::Button>().onClick.AddPersistentListener(&lock, "Buy");
  Picture(lock, "Padlock", Box::At({0, 30}, {90, 90}), engine::RenderEmoji("\U0001F512", 90));
  SceneObject& tag = scenekit::Panel(lock, "PriceTag", {{0.5f, 0}, {0.5f, 0}, {0, 36}, {190, 60}}, palette::Sunshine);
  Picture(tag, "Coin", {{0, 0.5f}, {0, 0.5f}, {30, 0}, {48, 48}}, art::VectorTexture("icons/coin", 48, 48));
  auto& handler = lock.AddComponent<PropInfoHandler>();
  // Stretched over the tag but narrowed by 56 and shifted by 28, so the text area starts 56 from
  // the left, clear of the coin, which spans 6 to 54. The right edge stays put.
  handler.amountText = &scenekit::Label(tag, "amountText", "", {{0, 0}, {1, 1}, {28, 0}, {-56, 0}}, 40, palette::Ink);
  handler.amount = price;
}

SceneObject& Thumbnail(SceneObject& row, const Category& category, int index, const DecorChoice& choice,
                       SceneObject& target) {
  // Centres a row of four: indexes 0 to 3 give -390, -130, 130 and 390. Another number of items
  // would need a different offset from 1.5.
  const float x = (static_cast<float>(index) - 1.5f) * (kThumbSize + 40.0f);
  engine::Button& button = scenekit::Button(row, category.name + std::string("Button") + std::to_string(index), "",
                                            Box::At({x, 0}, {kThumbSize, kThumbSize}), &target, category.select, index,
                                            Color::White);
  button.GetComponent<engine::Image>()->sprite = choice.thumbnail;
  // Child 0: the mark of the chosen item, shown by the controller.
  SceneObject& mark = scenekit::Panel(button.Object(), "Selected", {{1, 1}, {1, 1}, {-30, -30}, {70, 70}}, Color::White, false);
  mark.GetComponent<engine::Image>()->sprite = engine::RenderEmoji("\u2705", 70);
  return button.Object();
}

void CategoryPanels(SceneObject& canvas, Controller& controller, const Room& room) {
  // Listed in bar order; the pointers refer into `room`, which outlives this call.
  const std::vector<DecorChoice>* choices[Controller::kSlots] = {&room.rightDecor.choices, &room.leftDecor.choices,
                                                                 &room.windows.choices, &room.walls.choices,
                                                                 &room.floors.choices};
  SceneObject& bar = scenekit::Panel(canvas, "CategoryBar", {{0, 0}, {1, 0}, {0, kBarHeight / 2}, {0, kBarHeight}},
                                     palette::Paper);
  // Both sprites are set before the loop because the tabs take the unselected one as they are
  // made.
  controller.categoryUnselectedSprite = Flat("CategoryUnselected", palette::Cream);
  controller.categorySelectedSprite = Flat("CategorySelected", palette::Candy);
  for (int i = 0; i < Controller::kSlots; ++i) {
    const Category& category = kCategories[i];
    // Five tabs about the middle, from -424 to 424; at 200 wide they stand 12 apart.
    const float x = (static_cast<float>(i) - 2.0f) * 212.0f;
    engine::Button& tab = scenekit::Button(bar, category.name + std::string("Category"), "",
                                           Box::At({x, 0}, {200, 120}), &controller.Object(), "PropsCategorySelect", i,
                                           Color::White);
    tab.GetComponent<engine::Image>()->sprite = controller.categoryUnselectedSprite;
    scenekit::Label(tab.Object(), "Normal", category.caption, Box::Fill(), 36, palette::Ink);
    // Both captions exist from the start and this one is hidden, so a new tab looks unselected.
    scenekit::Label(tab.Object(), "Chosen", category.caption, Box::Fill(), 40, Color::White).Object().SetActive(false);

    SceneObject& panel = scenekit::Panel(canvas, category.name + std::string("Panel"),
                                         {{0, 0}, {1, 0}, {0, kBarHeight + kPanelHeight / 2}, {0, kPanelHeight}},
                                         palette::Blush, false);
    // Pushed once a round, so panel i belongs to the tab that sends i.
    controller.selectionPanels.push_back(&panel);
    const DecorSlot& slot = *decor_slots::kInBarOrder[i];
    // The slot holds pointers to the controller's members, which lets one loop fill a different
    // button list each time.
    Controller::Objects& buttons = controller.*slot.buttons;
    // Needs at least one choice in each slot, since the first button is taken by front() after the
    // loop.
    for (size_t item = 0; item < choices[i]->size(); ++item) {
      SceneObject& thumb = Thumbnail(panel, category, static_cast<int>(item), (*choices[i])[item], controller.Object());
      // Items 2 and 3 get the slot's two prices: for DECOR, 60 and 140. Testing the lower bound
      // first keeps the unsigned subtraction from wrapping, and locking after Thumbnail leaves the
      // mark as child 0.
      if (item >= kFreeItems && item < kFreeItems + 2) Lock(thumb, kPrices[i][item - kFreeItems]);
      buttons.push_back(&thumb);
    }
    // Every slot starts with its first button as the one marked.
    controller.*slot.current = buttons.front();
  }
}

void Corners(SceneObject& canvas, UIManagerVirtualPet& ui, Controller& controller) {
  SceneObject& purse = scenekit::Panel(canvas, "Coins", {{0, 1}, {0, 1}, {190, -80}, {320, 100}}, palette::Paper);
  Picture(purse, "CoinIcon", {{0, 0.5f}, {0, 0.5f}, {55, 0}, {80, 80}}, art::VectorTexture("icons/coin", 80, 80));
  ui.coinsText = &scenekit::Label(purse, "coinsText", "0", {{0, 0}, {1, 1}, {50, 0}, {-110, 0}}, 56, palette::Ink);

  // The first "HomeButton" names the object, the second the method called on the manager.
  engine::Button& home = scenekit::Button(canvas, "HomeButton", "", {{1, 1}, {1, 1}, {-100, -80}, {130, 130}},
                                          &ui.Object(), "HomeButton", {}, palette::Sky);
  Picture(home.Object(), "Icon", Box::At({0, 0}, {90, 90}), engine::RenderEmoji("\U0001F3E0", 90));

  engine::Button& close = scenekit::Button(canvas, "CloseButton", "", {{1, 0}, {1, 0}, {-80, kBarHeight + kPanelHeight + 60}, {110, 110}},
                                           &controller.Object(), "CloseEnvironmentSelection", {}, palette::Coral);
  Picture(close.Object(), "Icon", Box::At({0, 0}, {70, 70}), engine::RenderEmoji("\u274C", 70));
}

}  // namespace

void BuildInterface(engine::Scene& scene, Controller& controller, const Room& room) {
  SceneObject& canvas = scenekit::Canvas(scene, "RoomCanvas", 0);
  // Added before the corners are built, as they store the coin label in it and point the home
  // button at its object.
  auto& ui = canvas.AddComponent<UIManagerVirtualPet>();
  CategoryPanels(canvas, controller, room);
  Corners(canvas, ui, controller);
  // Above the rest, so that nothing under it can be pressed while it shows.
  SceneObject& cover = scenekit::Canvas(scene, "LoadingCanvas", 10);
  ui.InGameLoading = &scenekit::InGameLoadingOverlay(cover, true);
}

}  // namespace petroom
