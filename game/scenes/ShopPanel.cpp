/*
 * Builds the tool shop and wires its buttons to ShopController and UIManager. A table of member
 * pointers lets one set of functions lay out all the tools: BuildShopPanel copies a tool's
 * material and skins from the game controller into the shop, then Category makes its page and tab,
 * and Item fills the page with one button a skin. The builders append to the shop's lists as they
 * go, so the order of creation fixes the indices that the buttons later send. The panel starts
 * hidden, and the title's shop button shows it.
 */
#include "game/scenes/ShopPanel.h"

#include <iterator>
#include <string>

#include "game/core/CoinBalance.h"
#include "game/core/GameController.h"
#include "game/core/ShopController.h"
#include "game/core/ShopVerify.h"
#include "game/core/UIManager.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ProceduralTextures.h"
#include "game/scenes/art/ToolArt.h"

namespace {

using engine::Color;
using engine::SceneObject;
using scenekit::Box;

// The first skins of each tool get no lock overlay. Lock indices start after them, so lock 0
// belongs to skin 2.
constexpr int kFreeSkins = 2;
constexpr int kFirstPrice = 100;
// Added for each further lock: skins 2, 3 and 4 cost 100, 150 and 200.
constexpr int kPriceStep = 50;
const Color kShopBackground{1.0f, 0.95f, 0.97f, 0.97f};
const Color kLockShade{0.29f, 0.18f, 0.23f, 0.7f};
// Pixels of a skin's picture: the size it is drawn on the reference window.
constexpr glm::ivec2 kItemPicture{120, 145};

// What the builder needs to lay out one tool: its names, its handlers and where its
// lists live in the shop and in the game controller.
struct ShopTool {
  const char* prefix;
  const char* picture;  // the tool's drawing, shown on its tab and in each skin
  // The select and buy handlers are given by name, as text, so the compiler does not check them
  // against ShopController's methods. Renaming a method there means changing the table too.
  const char* select;
  const char* buy;
  // Pointers to members: they name a field without an object, and shop.*tool.items picks that
  // field out of a given shop.
  ShopController::Objects ShopController::*items;
  ShopController::Objects ShopController::*locks;
  ShopController::ObjectRef ShopController::*current;
  ShopController::MaterialPtr ShopController::*material;
  ShopController::Textures ShopController::*skins;
  GameController::MaterialPtr GameController::*gameMaterial;
  GameController::Textures GameController::*gameSkins;
};

// The position in this table is the tool's index: it places the tab, it is the argument sent to
// Shopselection, and it matches the entries in Selection and in the two tab sprite lists. The
// first entry is the one the shop opens with.
const ShopTool kShopTools[] = {
    {"PaintBrush", "tools/eyebrush", "PaintBrushSelectIndex", "PaintBrushBuy", &ShopController::paintBrushes,
     &ShopController::paintBrushLocked, &ShopController::CurrentSelectedPaintBrush, &ShopController::paintBrush,
     &ShopController::paintBrushTextures, &GameController::paintBrush, &GameController::paintBrushTextures},
    {"HairBrush", "tools/hairbrush", "HairBrushSelectIndex", "HairBrushBuy", &ShopController::hairBrushes,
     &ShopController::hairBrushLocked, &ShopController::CurrentSelectedHairBrush, &ShopController::hairBrush,
     &ShopController::hairBrushTextures, &GameController::hairBrush, &GameController::hairBrushTextures},
    {"SoapBottle", "tools/shampoo", "SoapSelectIndex", "SoapBuy", &ShopController::soapBottles,
     &ShopController::soapBottleLocked, &ShopController::CurrentSelectedSoap, &ShopController::soapBottle,
     &ShopController::soapBottleTextures, &GameController::soapBottle, &GameController::soapBottleTextures},
    {"Scissor", "tools/scissors", "ScissorSelectIndex", "ScissorBuy", &ShopController::scissors,
     &ShopController::ScissorLocked, &ShopController::CurrentSelectedScissor, &ShopController::scissor,
     &ShopController::scissorTextures, &GameController::scissor, &GameController::scissorTextures},
    {"Shower", "tools/shower", "showerSelectIndex", "ShowerBuy", &ShopController::showers, &ShopController::ShowerLocked,
     &ShopController::CurrentSelectedshower, &ShopController::shower, &ShopController::showerTextures,
     &GameController::shower, &GameController::showerTextures},
};

// Opening and closing the shop switches its panel; the scene binds that to the buttons.
void SwitchOnClick(engine::Button& button, SceneObject& panel, bool shown) {
  // The handler holds a Ref and tests it on each press, so a null one makes the press do nothing.
  button.onClick.AddListener([target = engine::Ref<SceneObject>(&panel), shown] {
    if (SceneObject* switched = target.Get()) switched->SetActive(shown);
  });
}

std::shared_ptr<engine::Texture> TabSprite(const std::string& name, bool selected) {
  const Color fill = selected ? Color(0.95f, 0.55f, 0.7f, 1) : Color(0.98f, 0.85f, 0.9f, 1);
  // The picture depends on v alone: a white band where v is above 0.85 and the fill colour
  // elsewhere.
  return art::Drawn(name, 16, [fill](float, float v) { return v > 0.85f ? Color::White : fill; });
}

// An item button: child 0 the tool in its skin, child 1 the "selected" tick, and for a
// locked skin child 2, the overlay that takes the presses until it is bought.
void Item(SceneObject& page, ShopController& shop, const ShopTool& tool, int index) {
  SceneObject& target = shop.Object();
  // Three items to a row, 320 apart across and 380 down. Index 4 is column 1 of row 1, which gives
  // x = 0 and y = -180; the integer division in the row is intended.
  const engine::Vec2 position{-320.0f + 320.0f * static_cast<float>(index % 3),
                              200.0f - 380.0f * static_cast<float>(index / 3)};
  // Made without a target or handler, because an item needs two listeners with different
  // arguments: one gets the item object, the other its index.
  engine::Button& button = scenekit::Button(page, tool.prefix + std::to_string(index), "",
                                            Box::At(position, {280, 340}), nullptr, "", {}, Color::White);
  SceneObject& item = button.Object();
  button.onClick.AddPersistentListener(&target, "OnButtonPressedTop", engine::Ref<SceneObject>(&item));
  button.onClick.AddPersistentListener(&target, tool.select, index);
  auto& picture = scenekit::Panel(item, "Icon", Box::At({0, 12}, {240, 290})).AddComponent<engine::Image>();
  // The icon lies over the button, so it must not catch the touches meant for it.
  picture.raycastTarget = false;
  picture.preserveAspect = true;
  // Each item shows the same drawing of the tool, wearing the skin texture at its own index.
  picture.sprite = art::ToolInSkin(tool.picture, kItemPicture.x, kItemPicture.y,
                                   (shop.*tool.skins)[static_cast<size_t>(index)]);
  // The tick has to be created after the icon and before the lock to stay child 1. It starts
  // hidden.
  scenekit::Picture(item, "Selected", "icons/check", Box::At({110, 140}, {90, 90})).SetActive(false);
  (shop.*tool.items).emplace_back(&item);
  // Free skins stop here, so the list of locks is shorter than the list of items: with five skins
  // there are five items and three locks, and locks[n] covers items[n + 2].
  if (index < kFreeSkins) return;

  const int lockIndex = index - kFreeSkins;
  const int price = kFirstPrice + kPriceStep * lockIndex;
  // The overlay fills the item, so a press on a locked skin goes to the buy handler and not to the
  // item's own listeners. The handler is given the price, not the index of the skin.
  engine::Button& lock = scenekit::Button(item, tool.prefix + std::string("Lock") + std::to_string(lockIndex), "",
                                          Box::Fill(), &target, tool.buy, price, kLockShade);
  scenekit::Picture(lock.Object(), "LockIcon", "icons/lock", Box::At({0, 50}, {130, 130}));
  scenekit::Label(lock.Object(), "Price", std::to_string(price), Box::At({24, -90}, {160, 80}), 56, Color::White).bold =
      true;
  scenekit::Picture(lock.Object(), "PriceCoin", "icons/coin", Box::At({-80, -90}, {70, 70}));
  lock.Object().AddComponent<ShopVerify>();
  (shop.*tool.locks).emplace_back(&lock.Object());
}

// A tool's tab along the top and its page of items below.
void Category(SceneObject& panel, ShopController& shop, const ShopTool& tool, int index) {
  // The page of the first tool starts shown and the others hidden.
  SceneObject& page = scenekit::Panel(panel, tool.prefix + std::string("Page"), Box::Fill(), Color::Clear, index == 0);
  shop.Selection.emplace_back(&page);
  for (size_t skin = 0; skin < (shop.*tool.skins).size(); ++skin) Item(page, shop, tool, static_cast<int>(skin));
  // Needs at least one skin: front() on an empty list is undefined. The first item is also a free
  // one, so the initial choice has no lock.
  shop.*tool.current = (shop.*tool.items).front();

  shop.ShopSelectedInnerSprite.push_back(TabSprite(tool.prefix + std::string("TabSelected"), true));
  shop.ShopNotSelectedInnerSprite.push_back(TabSprite(tool.prefix + std::string("TabNotSelected"), false));
  // Tabs are 200 apart and 190 wide, centred on the top edge: the five run from x = -400 to x =
  // 400 with gaps of 10. A sixth would need a new start or step to stay centred.
  const Box place{{0.5f, 1}, {0.5f, 1}, {-400.0f + 200.0f * static_cast<float>(index), -330}, {190, 120}};
  engine::Button& tab = scenekit::Button(panel, tool.prefix + std::string("Tab"), "", place, nullptr, "");
  scenekit::Picture(tab.Object(), "Icon", tool.picture, Box::At({0, 6}, {100, 100}), {{"body", art::palette::Candy}});
  SceneObject& target = shop.Object();
  tab.onClick.AddPersistentListener(&target, "OnShopItemSelection", engine::Ref<SceneObject>(&tab.Object()));
  tab.onClick.AddPersistentListener(&target, "Shopselection", index);
  // Every tab starts with the unselected sprite, the first one included; SHOPinitialselection
  // tells the shop which tab to begin with.
  tab.Object().GetComponent<engine::Image>()->sprite = shop.ShopNotSelectedInnerSprite.back();
  if (index == 0) shop.SHOPinitialselection = &tab.Object();
}

// Pressing the popup sends it away a second later.
void NotEnoughCashPopup(SceneObject& panel, ShopController& shop) {
  engine::Button& popup = scenekit::Button(panel, "NotEnoughCash", "", Box::At({0, 0}, {760, 400}), &shop.Object(),
                                           "NotEnoughCoinsDeactivte", {}, {1, 0.9f, 0.6f, 1});
  scenekit::Label(popup.Object(), "Text", "Not enough coins!", Box::Fill(), 64);
  scenekit::PopOpen(popup.Object());
  // Hidden until needed; the shop reaches it through NotEnoughCash.
  popup.Object().SetActive(false);
  shop.NotEnoughCash = &popup.Object();
}

}  // namespace

void BuildShopPanel(SceneObject& canvas, UIManager& ui, const GameController& game) {
  // The controller sits on this parent, which stays active. Opening and closing switch the
  // ShopPanel child, so the controller's object is not switched off with it.
  SceneObject& parent = scenekit::Panel(canvas, "ShopParent", Box::Fill());
  auto& shop = parent.AddComponent<ShopController>();
  shop.ShopParent = &parent;
  SceneObject& panel = scenekit::Panel(parent, "ShopPanel", Box::Fill(), kShopBackground, false);
  shop.ShopPanel = &panel;
  scenekit::Label(panel, "ShopTitle", "SHOP", {{0.5f, 1}, {0.5f, 1}, {0, -130}, {600, 140}}, 96);
  shop.Coins = &scenekit::CoinCounter(panel, "ShopCoinsCounter", "ShopCoinIcon", "ShopCoins",
                                      {{1, 1}, {1, 1}, {-210, -90}, {340, 110}});
  for (size_t i = 0; i < std::size(kShopTools); ++i) {
    const ShopTool& tool = kShopTools[i];
    // The material and skins must be in the shop before Category runs: it makes one item for each
    // skin in the shop's list, and Item draws its icon from there. The material pointer is shared
    // with the game controller.
    shop.*tool.material = game.*tool.gameMaterial;
    shop.*tool.skins = game.*tool.gameSkins;
    Category(panel, shop, tool, static_cast<int>(i));
  }
  shop.ActiveSelection = shop.Selection.front();
  shop.WatchAdButton = &scenekit::Button(panel, "WatchAdButton", "+50 coins: watch a video",
                                         {{0.5f, 0}, {0.5f, 0}, {0, 200}, {640, 160}}, &parent, "ShowRewardVideo", {},
                                         scenekit::kGoColour);
  engine::Button& close = scenekit::Button(panel, "ShopCloseButton", "X", {{0, 1}, {0, 1}, {110, -110}, {140, 140}},
                                           &ui.Object(), "ShopClose");
  // Added to the same button after the ShopClose handler, so closing both tells the UIManager and
  // hides the panel.
  SwitchOnClick(close, panel, false);
  // Created after the pages and buttons, so that it lies over them.
  NotEnoughCashPopup(panel, shop);

  // The button goes on the title panel, so ui.TitlePanel has to be set before this function is
  // called.
  engine::Button& open = scenekit::Button(*ui.TitlePanel, "ShopButton", "SHOP",
                                          {{1, 0}, {1, 0}, {-120, 120}, {160, 160}}, &ui.Object(), "ShopOpen", {},
                                          art::palette::Sky);
  SwitchOnClick(open, panel, true);
  // Coins earned since the shop started (free coins on the title) show when it opens.
  open.onClick.AddListener([coins = shop.Coins] { coins::Show(coins); });
  shop.ShopButton = &open.Object();
}
