/*
 * Runs a shop in which one table row per tool tells the shared code which fields and settings key
 * to work on, so the skin and buy handlers only pick a row and pass on an index or a price.
 * Starting shows the coin balance, opens the first page and tab and finds each tool's stored item,
 * whose mark is lit a moment later. Choosing a tab or a skin takes two messages: the first hands
 * over the pressed object and the second acts on it, so their order matters. A purchase is
 * recorded under the key that ShopVerify reads.
 */
#include "game/core/ShopController.h"

#include <stdexcept>

#include "engine/debug_log.h"
#include "engine/settings_store.h"
#include "engine/ui_image.h"
#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/core/CoinBalance.h"
#include "game/core/Feedback.h"
#include "game/core/RewardPanelController.h"
#include "game/core/RewardedAd.h"
#include "game/core/ShopVerify.h"
#include "game/core/UIManager.h"
#include "kits/tween/tween_player.h"

engine::Ref<ShopController> ShopController::Instance;

// Holds pointers to members instead of objects, so one constant table can exist before any shop
// does; the shared methods apply a row to their own instance with this->*.
struct ShopController::Tool {
  const char* name;
  const char* key;
  MaterialPtr ShopController::*material;
  Textures ShopController::*skins;
  Objects ShopController::*items;
  Objects ShopController::*locks;
  ObjectRef ShopController::*current;  // the item whose skin is shown, with its mark on
  ObjectRef ShopController::*pressed;  // the item pressed last
};

// The handlers below pick rows by number, from 0 for the paint brush to 4 for the shower, so
// moving a row would send them to another tool. The second column is the settings key of the
// chosen index; changing it would lose the saved choice.
const ShopController::Tool ShopController::kTools[5] = {
    {"paint brush", "CurrentPaint", &ShopController::paintBrush, &ShopController::paintBrushTextures,
     &ShopController::paintBrushes, &ShopController::paintBrushLocked, &ShopController::CurrentSelectedPaintBrush,
     &ShopController::CurrentPaintBrush},
    {"hair brush", "CurrentHair", &ShopController::hairBrush, &ShopController::hairBrushTextures,
     &ShopController::hairBrushes, &ShopController::hairBrushLocked, &ShopController::CurrentSelectedHairBrush,
     &ShopController::CurrentHairBrush},
    {"soap bottle", "CurrentSoap", &ShopController::soapBottle, &ShopController::soapBottleTextures,
     &ShopController::soapBottles, &ShopController::soapBottleLocked, &ShopController::CurrentSelectedSoap,
     &ShopController::Currentsoap},
    {"scissor", "CurrentScissor", &ShopController::scissor, &ShopController::scissorTextures,
     &ShopController::scissors, &ShopController::ScissorLocked, &ShopController::CurrentSelectedScissor,
     &ShopController::Currentscissor},
    {"shower", "CurrentShower", &ShopController::shower, &ShopController::showerTextures, &ShopController::showers,
     &ShopController::ShowerLocked, &ShopController::CurrentSelectedshower, &ShopController::CurrentShower},
};

namespace {

constexpr int kPriceStep = 50;
constexpr int kWatchAdReward = 50;

// Child 1 of every item button is its "selected" mark.
void ShowMark(const engine::Ref<engine::SceneObject>& item, bool shown) {
  engine::SceneObject* mark = item->Child(1);
  if (!mark) throw engine::MissingObject("the item '" + item->Name() + "' has no selected mark");
  mark->SetActive(shown);
}

void PutSprite(const engine::Ref<engine::SceneObject>& tab, const std::shared_ptr<engine::Texture>& sprite) {
  auto* image = tab->GetComponent<engine::Image>();
  if (!image) throw engine::MissingObject("the tab '" + tab->Name() + "' has no image");
  image->sprite = sprite;
}

// Accepts 0 to size - 1, so an empty list accepts nothing. The sign is tested first, which keeps a
// negative index from being converted to unsigned.
bool InRange(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

}  // namespace

const engine::MessageTable& ShopController::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("OnShopItemSelection", &ShopController::OnShopItemSelection),
      engine::Message("Shopselection", &ShopController::Shopselection),
      engine::Message("OnButtonPressedTop", &ShopController::OnButtonPressedTop),
      engine::Message("PaintBrushSelectIndex", &ShopController::PaintBrushSelectIndex),
      engine::Message("HairBrushSelectIndex", &ShopController::HairBrushSelectIndex),
      engine::Message("SoapSelectIndex", &ShopController::SoapSelectIndex),
      engine::Message("ScissorSelectIndex", &ShopController::ScissorSelectIndex),
      engine::Message("showerSelectIndex", &ShopController::showerSelectIndex),
      engine::Message("PaintBrushBuy", &ShopController::PaintBrushBuy),
      engine::Message("HairBrushBuy", &ShopController::HairBrushBuy),
      engine::Message("SoapBuy", &ShopController::SoapBuy),
      engine::Message("ScissorBuy", &ShopController::ScissorBuy),
      engine::Message("ShowerBuy", &ShopController::ShowerBuy),
      engine::Message("NotEnoughCoinsDeactivte", &ShopController::NotEnoughCoinsDeactivte),
      engine::Message("ShowRewardVideo", &ShopController::ShowRewardVideo),
      engine::Message("ShopDelayer", &ShopController::ShopDelayer),
  });
  return table;
}

void ShopController::Wake() { Instance = this; }

void ShopController::Start() {
  coins::Show(Coins);
  Attempt("The shop's first page", [&] {
    if (Selection.empty()) throw std::out_of_range("the shop has no pages");
    Selection.front()->SetActive(true);
  });
  Attempt("The shop's first tab", [&] {
    // at() throws when the sprite list is too short, and selectedshop is set only after the sprite
    // is in place, so a failed step does not record the tab as selected.
    PutSprite(SHOPinitialselection, ShopSelectedInnerSprite.at(static_cast<size_t>(selectedShopIndex)));
    selectedshop = SHOPinitialselection;
  });
  for (const Tool& tool : kTools) Attempt("The shop's stored selection", [&] { MarkStoredSelection(tool); });
  CallLater("ShopDelayer", 0.1);
}

// Takes the mark off the item held as current, then points current at the stored item without
// lighting it; ShopDelayer does that later for all tools. With 5 items, a stored 4 picks the last
// one, while 5 or -1 falls back to item 0. An empty list throws before the settings are read.
void ShopController::MarkStoredSelection(const Tool& tool) {
  ObjectRef& current = this->*tool.current;
  if (current) ShowMark(current, false);
  const Objects& items = this->*tool.items;
  if (items.empty()) throw std::out_of_range(std::string("the ") + tool.name + " has no items");
  const int stored = GetWorld().Settings().GetInt(tool.key);
  if (!InRange(stored, items.size())) {
    // The same fallback as the tool itself shows, so the mark matches the salon.
    engine::DebugLog::Error(std::string("Stored ") + tool.key + " " + std::to_string(stored) +
                            " is not an item of the shop; item 0 is marked");
    current = items.front();
    return;
  }
  current = items[static_cast<size_t>(stored)];
}

void ShopController::ShopDelayer() {
  for (const Tool& tool : kTools)
    Attempt("The shop's selected mark", [&] { ShowMark(this->*tool.current, true); });
}

// Only remembers the pressed tab. Shopselection moves the highlight to it, so this has to be
// called first, or the highlight would go to the tab remembered before.
void ShopController::OnShopItemSelection(ObjectRef shopItem) { _shopItem = shopItem; }

void ShopController::Shopselection(int index) {
  // Both lists are checked before anything changes, so a bad index leaves the open page alone and
  // the unchecked indexing further down stays in range.
  if (!InRange(index, Selection.size()) || !InRange(index, ShopSelectedInnerSprite.size())) {
    engine::DebugLog::Error("The shop has no page " + std::to_string(index));
    return;
  }
  if (SoundManager::instance && UIManager::instance) {
    feedback::Sound(&SoundManager::btnsound);
    feedback::Pulse();
  }
  if (selectedshop) {
    Attempt("The previous tab", [&] {
      // selectedShopIndex still holds the old page at this point, so the tab being left gets its
      // own unselected sprite: going from page 2 to page 0 uses sprite 2. Updating the index
      // earlier would put the wrong sprite on it.
      PutSprite(selectedshop, ShopNotSelectedInnerSprite.at(static_cast<size_t>(selectedShopIndex)));
    });
    selectedshop.Reset();
  }
  Attempt("The pressed tab", [&] { PutSprite(_shopItem, ShopSelectedInnerSprite[static_cast<size_t>(index)]); });
  selectedShopIndex = index;
  selectedshop = _shopItem;
  // Hiding comes before showing because both may be the same page: pressing the open tab again
  // hides its page and then shows it. In the reverse order it would end up hidden.
  if (ActiveSelection) ActiveSelection->SetActive(false);
  ActiveSelection = Selection[static_cast<size_t>(index)];
  ActiveSelection->SetActive(true);
}

// The message does not say which tool the object belongs to, so it goes into the pressed slot of
// all five; the select call that follows reads just the slot of its own tool.
void ShopController::OnButtonPressedTop(ObjectRef clickedObject) {
  for (const Tool& tool : kTools) this->*tool.pressed = clickedObject;
}

void ShopController::PaintBrushSelectIndex(int index) { SelectSkin(kTools[0], index); }
void ShopController::HairBrushSelectIndex(int index) { SelectSkin(kTools[1], index); }
void ShopController::SoapSelectIndex(int index) { SelectSkin(kTools[2], index); }
void ShopController::ScissorSelectIndex(int index) { SelectSkin(kTools[3], index); }
void ShopController::showerSelectIndex(int index) { SelectSkin(kTools[4], index); }

// Puts a skin on the tool's material, moves the mark from the current item to the one pressed
// last, and stores the index. OnButtonPressedTop must come first, since the index alone does not
// name the button to mark. With no pressed item the skin and the stored index still change, but no
// new mark is lit.
void ShopController::SelectSkin(const Tool& tool, int index) {
  const Textures& skins = this->*tool.skins;
  if (!InRange(index, skins.size())) {
    engine::DebugLog::Error(std::string("The ") + tool.name + " has no skin " + std::to_string(index));
    return;
  }
  feedback::Sound(&SoundManager::SelectionSound);
  feedback::Pulse();
  ObjectRef& current = this->*tool.current;
  // The old mark goes off before the new one comes on, so pressing the item already selected
  // leaves it marked.
  if (current) {
    Attempt("The previous selected mark", [&] { ShowMark(current, false); });
    current.Reset();
  }
  Attempt("The tool's skin", [&] {
    const MaterialPtr& material = this->*tool.material;
    if (!material) throw engine::MissingObject(std::string("the ") + tool.name + " has no material");
    material->SetMainTexture(skins[static_cast<size_t>(index)]);
  });
  if (const ObjectRef& pressed = this->*tool.pressed) {
    Attempt("The new selected mark", [&] { ShowMark(pressed, true); });
    current = pressed;
  }
  GetWorld().Settings().SetInt(tool.key, index);
}

void ShopController::PaintBrushBuy(int price) { Buy(kTools[0], price); }
void ShopController::HairBrushBuy(int price) { Buy(kTools[1], price); }
void ShopController::SoapBuy(int price) { Buy(kTools[2], price); }
void ShopController::ScissorBuy(int price) { Buy(kTools[3], price); }
void ShopController::ShowerBuy(int price) { Buy(kTools[4], price); }

void ShopController::Buy(const Tool& tool, int price) {
  // Lock 0 costs 100 coins and every next lock 50 more; a price off that scale is a
  // mistake in the shop's buttons, and charging it could open the wrong lock.
  const int lockIndex = price / kPriceStep - 2;
  const Objects& locks = this->*tool.locks;
  // A price of 100 gives 100 / 50 - 2 = 0, and 200 gives 2. A price of 120 would also give 0,
  // because integer division drops the rest, so the remainder is tested as well. A price of 50
  // gives -1 and fails the range check, and an empty slot in the list is refused too.
  if (price % kPriceStep != 0 || !InRange(lockIndex, locks.size()) || !locks[static_cast<size_t>(lockIndex)]) {
    engine::DebugLog::Error(std::string("A ") + tool.name + " lock priced " + std::to_string(price) +
                            " is not in the shop; nothing was bought");
    return;
  }
  engine::World& world = GetWorld();
  // A balance equal to the price is enough: 150 coins pay for a lock priced 150.
  if (coins::Balance(world) < price) {
    feedback::Sound(&SoundManager::InsufficientCash);
    Attempt("The not-enough-coins popup", [&] {
      NotEnoughCash->SetActive(true);
      auto* popup = NotEnoughCash->GetComponent<tween::TweenPlayer>();
      if (!popup) throw engine::MissingObject("the not-enough-coins popup has no tween player");
      // HideNotEnoughCash disables the tween player again, so a later refusal can enable it
      // afresh.
      popup->SetEnabled(true);
    });
    return;
  }
  feedback::Sound(&SoundManager::UnlockSound);
  feedback::Pulse();
  engine::SceneObject& lock = *locks[static_cast<size_t>(lockIndex)];
  lock.SetActive(false);
  // ShopVerify::Start builds its key with the same function and takes a value above 0 as bought,
  // so the overlay hides itself when it next starts.
  world.Settings().SetInt(ShopVerify::LockKey(lock), 1);
  // Spending saves the store, the bought lock with it.
  coins::Spend(world, price);
  if (UIManager* ui = UIManager::instance.Get()) coins::Show(ui->TitleCoins);
  coins::Show(Coins);
}

// Starts the routine and returns; the popup stays up for one more second.
void ShopController::NotEnoughCoinsDeactivte() { StartRoutine(HideNotEnoughCash()); }

engine::Routine ShopController::HideNotEnoughCash() {
  co_await engine::RealSeconds(1.0);
  // The popup may have gone with its panel meanwhile; then there is nothing to hide.
  engine::SceneObject* popup = NotEnoughCash.Get();
  if (!popup) co_return;
  if (auto* animation = popup->GetComponent<tween::TweenPlayer>()) animation->SetEnabled(false);
  popup->SetActive(false);
}

void ShopController::ShowRewardVideo() {
  // The callback keeps a Ref instead of a bare this, because the ad can outlast the shop. Get()
  // then gives null and the 50 coins go straight to the current world; if there is no world
  // either, nothing is added.
  engine::Ref<ShopController> self(this);
  ShowRewardedAd("The shop's free coins", [self](const std::string& s) {
    if (ShopController* shop = self.Get()) shop->Multiplier(s);
    // The shop may be gone when the ad ends; the coins were earned all the same.
    else if (engine::World* world = engine::World::CurrentOrNull()) coins::Add(*world, kWatchAdReward);
  });
}

void ShopController::Multiplier(const std::string&) {
  // The coins come first, so that nothing below can cost the player the reward.
  coins::Add(GetWorld(), kWatchAdReward);
  if (RewardPanelController* panel = RewardPanelController::Instance.Get()) panel->Object().SetActive(false);
  feedback::Sound(&SoundManager::MultiplierSound);
  // Nothing in this class makes the button pressable again after a reward.
  if (engine::Button* button = WatchAdButton.Get()) button->SetInteractable(false);
}
