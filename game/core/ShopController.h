#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/texture.h"
#include "engine/ui_button.h"
#include "engine/ui_text.h"

// The tool shop: five tools, each with a page of skins. A skin is shown by putting its
// texture on the tool's shared material; skins past the free ones sit under lock
// overlays that are bought once, for good, by their price in coins.
class ShopController : public engine::Component {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using Objects = std::vector<ObjectRef>;
  using MaterialPtr = std::shared_ptr<engine::Material>;
  using TexturePtr = std::shared_ptr<engine::Texture>;
  using Textures = std::vector<TexturePtr>;

  ObjectRef selectedshop;
  int selectedShopIndex = 0;
  Textures ShopSelectedInnerSprite, ShopNotSelectedInnerSprite;
  ObjectRef SHOPinitialselection;
  ObjectRef ShopButton;
  Objects Selection;
  ObjectRef ActiveSelection;
  ObjectRef ShopParent, ShopPanel;
  ObjectRef NotEnoughCash;
  TexturePtr SelectedSprite, NotSelectedSprite;
  Objects paintBrushLocked, hairBrushLocked, soapBottleLocked, ScissorLocked, ShowerLocked;
  ObjectRef CurrentSelectedPaintBrush, CurrentSelectedHairBrush, CurrentSelectedSoap, CurrentSelectedScissor,
      CurrentSelectedshower;
  MaterialPtr paintBrush, hairBrush, soapBottle, scissor, shower;
  Textures paintBrushTextures, hairBrushTextures, soapBottleTextures, scissorTextures, showerTextures;
  Objects paintBrushes, hairBrushes, soapBottles, scissors, showers;
  engine::Ref<engine::Button> WatchAdButton;
  static engine::Ref<ShopController> Instance;
  engine::Ref<engine::TextLabel> Coins;
  engine::Ref<engine::TextLabel> Days;

  void OnShopItemSelection(ObjectRef shopItem);
  void Shopselection(int index);
  void OnButtonPressedTop(ObjectRef clickedObject);
  void PaintBrushSelectIndex(int index);
  void HairBrushSelectIndex(int index);
  void SoapSelectIndex(int index);
  void ScissorSelectIndex(int index);
  void showerSelectIndex(int index);
  void PaintBrushBuy(int price);
  void HairBrushBuy(int price);
  void SoapBuy(int price);
  void ScissorBuy(int price);
  void ShowerBuy(int price);
  void NotEnoughCoinsDeactivte();
  void ShowRewardVideo();
  void ShopDelayer();

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
  void Start() override;

 private:
  // Where one tool's shop data lives; the five tools share every operation.
  struct Tool;
  static const Tool kTools[5];

  void SelectSkin(const Tool& tool, int index);
  void Buy(const Tool& tool, int price);
  void MarkStoredSelection(const Tool& tool);
  void Multiplier(const std::string& s);
  engine::Routine HideNotEnoughCash();

  ObjectRef _shopItem;
  ObjectRef CurrentPaintBrush, CurrentHairBrush, Currentsoap, Currentscissor, CurrentShower;
};
