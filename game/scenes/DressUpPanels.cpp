/*
 * Builds the end-of-level UI in two halves, the head accessory offers and the dress-up panel, and
 * stores the pieces in UIManager for later switching. Buttons carry handler names as strings, with
 * presses going to the UI object, the game controller's object or the offer's own panel. One list
 * of shelves drives both tabs and pages, so a category's position is its index in the tab
 * argument, the page list and the next buttons. The offers read the game's accessory lists and the
 * shelves copy its tops and bottoms, so those must be filled before the builders run.
 */
#include "game/scenes/DressUpPanels.h"

#include <string>
#include <vector>

#include "engine/font.h"
#include "game/core/DressCategories.h"
#include "game/core/RewardPanelController.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/VectorArt.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using scenekit::Box;
using TexturePtr = UIManager::TexturePtr;
namespace palette = art::palette;

const engine::Color kCard{1.0f, 0.95f, 0.97f, 0.92f};
constexpr float kItemSize = 150.0f;
// Items are 150 wide, so this step leaves a gap of 15 between neighbours. Widening an item means
// widening the step too.
constexpr float kItemStep = 165.0f;
constexpr float kTabStep = 180.0f;

// A picture on a button that never takes the press from it.
SceneObject& Picture(SceneObject& parent, const char* name, const TexturePtr& sprite, const Box& box) {
  SceneObject& picture = scenekit::Panel(parent, name, box, engine::Color::White);
  auto* image = picture.GetComponent<engine::Image>();
  image->sprite = sprite;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return picture;
}

// An item button: its tick first (hidden), then its picture; a press runs the listeners in
// the order given, the first of them with the button itself.
engine::Button& ItemButton(SceneObject& page, const std::string& name, Vec2 at, const TexturePtr& picture) {
  // Made without a handler, because the caller adds two listeners itself and their order matters.
  engine::Button& button = scenekit::Button(page, name, "", Box::At(at, Vec2(kItemSize)), nullptr, "", {}, palette::Paper);
  Picture(button.Object(), "Tick", engine::RenderEmoji("\u2705", 56), {{1, 1}, {1, 1}, {-22, -22}, {56, 56}}).SetActive(false);
  // 0.72 of 150 gives a square of 108. The picture keeps its aspect, so 192 by 96 glasses come out
  // 108 by 54 inside it.
  Picture(button.Object(), "Picture", picture, Box::At({0, 0}, Vec2(kItemSize * 0.72f)));
  return button;
}

TexturePtr Emoji(const char* glyph) { return engine::RenderEmoji(glyph, 96); }

// What each category offers: the pictures of its items, the remember and pick
// operations, and the tab's icon.
struct Shelf {
  // The name is a prefix for the tab, page and item objects, while remember and pick are handler
  // names looked up on the game controller's object.
  const char* name;
  const char* tabIcon;
  const char* remember;
  const char* pick;
  std::vector<TexturePtr> items;
};

// The order here is the category index used everywhere else, so it must agree with the constants
// in the dress namespace. Within a shelf, an item's position is the number its pick handler
// receives, so the costumes, shoes, glasses, neck bands and hairs follow the order in which
// BuildWardrobe lists them. The tops and bottoms are copied now, and a picture added to the game
// later gets no button.
std::vector<Shelf> Shelves(const GameController& game) {
  auto glasses = [](const char* name) { return art::VectorTexture(name, 192, 96); };
  return {
      {"Top", "\U0001F45A", "OnButtonPressedTop", "DressTopSelection", game.Tops},
      {"Bottom", "\U0001F456", "OnButtonPressed", "DressBottomSelection", game.bottoms},
      {"Costume", "\U0001F457", "OnCostumeSelected", "CostumeSelection",
       {Emoji("\U0001F457"), Emoji("\U0001F9B8"), Emoji("\U0001F9E5")}},
      {"Shoes", "\U0001F45F", "OnButtonPressedShoes", "ShoesSelection",
       {Emoji("\U0001F45F"), Emoji("\U0001F97E"), Emoji("\U0001FA70")}},
      {"Glasses", "\U0001F453", "OnButtonPressedGlass", "GlassesSelection",
       {glasses("dressup/glasses-round"), glasses("dressup/glasses-heart"), glasses("dressup/glasses-sun")}},
      {"NeckBand", "\U0001F380", "OnNeckBandSelected", "NeckBandSelection", {Emoji("\U0001F380"), Emoji("\U0001F9E3")}},
      {"Hair", "\U0001F487", "OnHairSelected", "HairSelection",
       {Emoji("\U0001F9B1"), Emoji("\U0001F9B0"), Emoji("\U0001F471")}},
  };
}

// The first rectangle is a shadow, 6 units lower than the card and a quarter opaque. The drawing
// is 170 by 130, the same as the tab buttons, so it is not stretched.
TexturePtr TabCard(const char* fill, const char* name) {
  const std::string svg = std::string("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 170 130'>") +
                          "<rect x='5' y='9' width='160' height='118' rx='26' fill='#4A2E3A' fill-opacity='0.25'/>" +
                          "<rect x='5' y='3' width='160' height='116' rx='26' fill='" + fill +
                          "' stroke='#4A2E3A' stroke-width='6'/></svg>";
  return art::RenderSvg(svg, 170, 130, name);
}

void BuildTabs(SceneObject& panel, UIManager& ui, SceneObject& uiObject, const std::vector<Shelf>& shelves) {
  ui.CategorySelectedSprite = TabCard("#FF6FA8", "CategorySelected");
  ui.CategoryUnselectedSprite = TabCard("#FFF6E5", "CategoryUnselected");
  // The strip is wider than the screen: it slides left to bring the last tabs in.
  SceneObject& strip = scenekit::Panel(panel, "CategoryStrip", {{0, 1}, {0, 1}, {0, 2.199996f}, {kTabStep * 7, 140}});
  // With the pivot at the top left corner, the strip's 1260 units (7 times 180) run rightwards
  // from the panel's left edge. The 7 has to follow the number of shelves.
  strip.GetComponent<engine::RectBox>()->SetPivot({0, 1});
  for (size_t i = 0; i < shelves.size(); ++i) {
    // The half step centres a tab in its slot: the first is at 90 and the seventh at 1170. Tabs
    // are 170 wide in a 180 step, leaving 10 between them.
    engine::Button& tab = scenekit::Button(strip, std::string(shelves[i].name) + "Tab", "",
                                           {{0, 0.5f}, {0, 0.5f}, {kTabStep * (i + 0.5f), -70}, {170, 130}}, nullptr, "",
                                           {}, palette::Paper);
    // The first listener names the tab itself, as the last one pressed.
    tab.onClick.AddPersistentListener(&uiObject, "OnButtonPressed", engine::Ref<SceneObject>(&tab.Object()));
    // The second listener passes the shelf's index, so it must stay in step with the page order.
    tab.onClick.AddPersistentListener(&uiObject, "DressCategorySelect", static_cast<int>(i));
    tab.GetComponent<engine::Image>()->sprite = ui.CategoryUnselectedSprite;
    const TexturePtr icon = Emoji(shelves[i].tabIcon);
    Picture(tab.Object(), "Normal", icon, Box::At({0, 0}, {80, 80}));
    SceneObject& current = Picture(tab.Object(), "Current", icon, Box::At({0, 6}, {104, 104}));
    current.SetActive(i == 0);
    // Child 0 is taken to be the Normal icon, so nothing may be added to the tab ahead of it. One
    // of the two icons is active at a time.
    tab.Object().Child(0)->SetActive(i != 0);
    // At the start the first tab alone can be pressed; the others wait for a later call to enable
    // them.
    tab.SetInteractable(i == 0);
    ui.DressSelectionCategories.push_back(&tab.Object());
  }
}

void BuildPages(SceneObject& panel, UIManager& ui, SceneObject& uiObject, GameController& game,
                const std::vector<Shelf>& shelves) {
  // Item presses go to the game controller's object, whereas the tabs and next buttons report to
  // the UI object.
  SceneObject& target = game.Object();
  for (size_t c = 0; c < shelves.size(); ++c) {
    const Shelf& shelf = shelves[c];
    // The page fills the panel but is 140 shorter and shifted down by 70, which keeps the top 140
    // free for the tab strip.
    SceneObject& page = scenekit::Panel(panel, std::string(shelf.name) + "Page", {{0, 0}, {1, 1}, {0, -70}, {0, -140}});
    // One more than the items, for the "none" button that leads the row.
    const int count = static_cast<int>(shelf.items.size()) + 1;
    // Counting starts at -1, the value the pick handler gets for "none". With three items the
    // count is 4, i runs from -1 to 2, and the buttons stand at -247.5, -82.5, 82.5 and 247.5,
    // centred on the page.
    for (int i = -1; i + 1 < count; ++i) {
      const Vec2 at{kItemStep * (static_cast<float>(i + 1) - (count - 1) * 0.5f), 0};
      const std::string name = shelf.name + (i < 0 ? std::string("None") : std::to_string(i));
      const TexturePtr picture = i < 0 ? Emoji("\U0001F6AB") : shelf.items[static_cast<size_t>(i)];
      engine::Button& button = ItemButton(page, name, at, picture);
      button.onClick.AddPersistentListener(&target, shelf.remember, engine::Ref<SceneObject>(&button.Object()));
      button.onClick.AddPersistentListener(&target, shelf.pick, i);
    }
    // Matches the tabs, where index 0 also starts as the current one.
    page.SetActive(c == 0);
    ui.Categories.push_back(&page);
  }
  ui.ActiveSelection = ui.Categories.front();

  // These handler names are matched as text, so their spelling can change only together with the
  // methods they call. Both arrays are indexed by category and must keep the same order.
  const char* nexts[] = {"TopButtonPressed",   "BottomButtonPressed", "ConstumeButtonPressed",
                         "ShoesButtonPressed", "GlassesButtonPressed", "NeckBansdsButtonPressed"};
  const char* names[] = {"DressTopButtonPressed",   "DressBottomButtonPressed",  "DressCostumeButtonPressed",
                         "DressShoesButtonPressed", "DressGlassesButtonPressed", "DressNechbandsButtonPressde"};
  const Box where{{1, 1}, {1, 1}, {-150, 110}, {250, 130}};
  // Hair, the last category, gets no next button, as the DONE button below ends the sequence. Six
  // names are listed, so dress::Hair must not exceed 6.
  for (int k = 0; k < dress::Hair; ++k) {
    SceneObject& next = scenekit::Button(panel, names[k], "NEXT", where, &uiObject, nexts[k], {}, scenekit::kGoColour).Object();
    next.SetActive(false);
    // NextButton returns a reference to the UIManager field for category k, so this assignment
    // fills that field.
    dress::NextButton(ui, k) = &next;
    ui.dressDoneButtons.push_back(&next);
  }
  SceneObject& apply =
      scenekit::Button(panel, "DressApplyButton", "DONE", where, &uiObject, "DressDoneButtonPressed", {}, scenekit::kGoColour)
          .Object();
  // DONE shares its place with the next buttons, so showing it along with one of them would
  // overlap. All of them start hidden.
  apply.SetActive(false);
  ui.DressApplyButton = &apply;
  ui.dressDoneButtons.push_back(&apply);
}

}  // namespace

// Needs BuildWardrobe to have run: the first headband, crown and hat are read here, and an empty
// list has no element 0.
void BuildBonusOffers(SceneObject& canvas, UIManager& ui, SceneObject& uiObject, const GameController& game) {
  // The offers are created on the canvas beside this panel, not inside it, so hiding it does not
  // hide them.
  ui.BonusPanel = &scenekit::Panel(canvas, "BonusPanel", Box::Fill(), engine::Color::Clear, false);
  // What a bonus taken for an ad puts on: the first of each kind, in the offers' order.
  ui.BonusItems = {game.HeadBands.at(0), game.Crowns.at(0), game.Hats.at(0)};
  // When colours is not empty it needs an entry for each item, because it is read with the same
  // index.
  struct Offer {
    const char* name;
    const char* item;
    const char* title;
    const char* handler;
    std::vector<const char*> items;
    // The buttons' colours, where the items differ by colour alone.
    std::vector<engine::Color> colours;
  };
  const Offer offers[] = {
      {"HeadBandSelectionPanel", "HeadBand", "A HEADBAND?", "HeadBandSelectindex", {"\U0001F380", "\U0001F33C", "\u2B50"}, {}},
      {"CrownSelectionPanel", "Crown", "A CROWN?", "CrownSelectindex", {"\U0001F451", "\U0001F451", "\U0001F451"},
       {palette::Sunshine, palette::Steel, palette::Candy}},
      {"HatsSelectionPanel", "Hat", "A HAT?", "HatSelectindex", {"\U0001F3A9", "\U0001F973", "\U0001F3A8"}, {}},
  };
  std::vector<SceneObject*> panels;
  for (const Offer& offer : offers) {
    // The offer hands a bonus taken for a video to the reward routing; its card comes first.
    SceneObject& panel = scenekit::Panel(canvas, offer.name, {{0, 0}, {1, 0}, {0, 230}, {0, 460}});
    SceneObject& card = scenekit::Panel(panel, "Card", Box::Fill(), kCard);
    scenekit::PopOpen(card);
    panel.AddComponent<RewardPanelController>();
    panel.SetActive(false);
    scenekit::Label(card, "Title", offer.title, {{0.5f, 1}, {0.5f, 1}, {0, -50}, {700, 80}}, 56, palette::Ink);
    // The positions are -240, 0 and 240, centred for three items; a fourth would sit at 480, off
    // balance. The index i is also the handler's argument.
    for (int i = 0; i < static_cast<int>(offer.items.size()); ++i) {
      engine::Button& item = scenekit::Button(card, offer.item + std::to_string(i), "",
                                              Box::At({(i - 1) * 240.0f, 20}, {200, 200}), &uiObject, offer.handler, i,
                                              offer.colours.empty() ? palette::Paper : offer.colours[static_cast<size_t>(i)]);
      Picture(item.Object(), "Picture", Emoji(offer.items[static_cast<size_t>(i)]), Box::At({0, 0}, {140, 140}));
    }
    scenekit::Button(card, "NoThanks", "No thanks", Box::At({0, -160}, {360, 100}), &uiObject, "BonusNoThanks");
    // Created without a handler so that the two listeners below run in order: the tagged button is
    // handed over first, then the reward is requested.
    engine::Button& video = scenekit::Button(card, std::string(offer.item) + "Video", "AD", Box::At({370, -150}, {180, 120}),
                                             nullptr, "", {}, palette::Sunshine);
    video.Object().SetTag("ItemClaim");
    video.onClick.AddPersistentListener(&panel, "OnButtonPressed", engine::Ref<SceneObject>(&video.Object()));
    video.onClick.AddPersistentListener(&panel, "OnRewardButtonPressed");
    panels.push_back(&panel);
  }
  // These indices follow the order of the offers array, which is also the order of BonusItems.
  ui.HeadBandSelectionPanel = panels[0];
  ui.CrownSelectionPanel = panels[1];
  ui.HatsSelectionPanel = panels[2];
  // One apply button over whichever offer is open, shown once an item is on.
  SceneObject& apply = scenekit::Button(canvas, "AccessoryApplyButton", "DONE", {{1, 0}, {1, 0}, {-170, 540}, {280, 140}},
                                        &uiObject, "AccesorieDoneButton", {}, scenekit::kGoColour)
                           .Object();
  // Its middle is at 540 and its height 140, so it begins at 470, just above the offers' top edge
  // at 460.
  apply.SetActive(false);
  ui.AccessoryApplyButton = &apply;
}

// Tabs and pages are built from the same shelves so that their indices agree. The panel starts
// hidden.
void BuildDressUpPanel(SceneObject& canvas, UIManager& ui, SceneObject& uiObject, GameController& game) {
  SceneObject& panel = scenekit::Panel(canvas, "DressesSelectionPanel", {{0, 0}, {1, 0}, {0, 190}, {0, 380}}, kCard, false);
  ui.DressesSelectionPanel = &panel;
  const std::vector<Shelf> shelves = Shelves(game);
  BuildTabs(panel, ui, uiObject, shelves);
  BuildPages(panel, ui, uiObject, game, shelves);
}
