/*
 * Checks how a chosen skin travels from a press in the shop to the stored setting, the mark on the
 * item and the texture of the tool's material, and back from the setting at the next start. The
 * shop, the game controller and the tool models are read together because one choice must show in
 * all of them. Stored or requested indexes outside the lists are tried as well, and these must be
 * reported without changing the stored choice. The pictures and tabs are checked for what they
 * draw rather than for their names.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "engine/ui_image.h"
#include "game/core/GameController.h"
#include "game/core/ShopController.h"
#include "game/core/ToolManager.h"
#include "kits/haptics/haptics.h"
#include "tests/support/expected_errors.h"
#include "tests/game/core/shop_rig.h"

namespace {

using shop_rig::BootToTitle;
using shop_rig::MainSceneGame;
using shop_rig::Plays;
using shop_rig::Shown;

// An item's child 1 is its selection mark and child 0 its picture, so the order of the children in
// the scene matters here. The item must exist and have both.
bool Marked(const engine::Ref<engine::SceneObject>& item) { return item->Child(1)->ActiveSelf(); }

// A failed ASSERT ends only this helper, and the test that called it runs on, so the first failure
// reported is the one to read.
void OpenShopAt(MainSceneGame& play, const std::string& tab) {
  ASSERT_TRUE(play.Press("ShopButton"));
  play.game.Seconds(0.5);
  ASSERT_TRUE(play.Press(tab));
  play.game.Seconds(0.5);
}

TEST(ShopSkinsTest, AChosenSkinDressesEveryCopyOfTheToolAndIsWornAgainAtTheNextStart) {
  MainSceneGame play;
  BootToTitle(play);
  OpenShopAt(play, "ScissorTab");
  ShopController& shop = *ShopController::Instance;
  // Nothing is stored at this point, so the first skin carries the mark.
  EXPECT_TRUE(Marked(shop.scissors[0]));
  ASSERT_TRUE(play.Press("Scissor1"));
  EXPECT_EQ(play.StoredInt("CurrentScissor"), 1);
  EXPECT_EQ(Plays(play, "SelectionSound"), 1u);
  EXPECT_TRUE(Marked(shop.scissors[1]));
  EXPECT_FALSE(Marked(shop.scissors[0]));
  EXPECT_EQ(shop.CurrentSelectedScissor, shop.scissors[1]);
  GameController& game = *GameController::instance;
  // The texture is set on the material itself, which is why every renderer sharing that material
  // changes with it.
  EXPECT_EQ(game.scissor->MainTexture(), game.scissorTextures[1]);
  // The tool models share the material, so they show the skin too.
  auto* model = ToolManager::instance->scissorMeshes[2]->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(model->SharedMaterial(0)->MainTexture(), game.scissorTextures[1]);
  // The other tools keep theirs.
  EXPECT_EQ(game.paintBrush->MainTexture(), game.paintBrushTextures[0]);

  shop_rig::RelaunchToTitle(play);
  // Controllers are fetched again because the relaunch replaces the scene. The skin they show now
  // was read from the CurrentScissor setting.
  GameController& again = *GameController::instance;
  EXPECT_EQ(again.scissor->MainTexture(), again.scissorTextures[1]);
  EXPECT_EQ(again.hairBrush->MainTexture(), again.hairBrushTextures[0]);
  ShopController& reopened = *ShopController::Instance;
  EXPECT_TRUE(Marked(reopened.scissors[1]));
  EXPECT_FALSE(Marked(reopened.scissors[0]));
  EXPECT_TRUE(Marked(reopened.paintBrushes[0]));
}

TEST(ShopSkinsTest, ASkinChangedDuringPlayIsPutBackWhenTheSceneLoadsAgain) {
  MainSceneGame play;
  play.game.Settings().SetInt("CurrentShower", 4);
  BootToTitle(play);
  // Texture 2 is put on the material without touching the setting, which still says 4. Loading the
  // scene again must go by the setting and bring texture 4 back.
  GameController::instance->shower->SetMainTexture(GameController::instance->showerTextures[2]);
  play.game.World().Scenes().Load("MainScene");
  play.game.Frames(2);
  EXPECT_EQ(GameController::instance->shower->MainTexture(), GameController::instance->showerTextures[4]);
}

TEST(ShopSkinsTest, ALockedSkinCannotBeChosenUntilItIsBought) {
  MainSceneGame play;
  BootToTitle(play);
  OpenShopAt(play, "PaintBrushTab");
  ShopController& shop = *ShopController::Instance;
  // The tap goes to the middle of the item on screen, where the lock's overlay receives it first.
  // With the default balance of 0 coins that becomes a refused purchase, hence the popup and the
  // unchanged choice.
  ASSERT_TRUE(shop_rig::Tap(play, *shop.paintBrushes[4]));  // its lock covers it
  EXPECT_EQ(play.StoredInt("CurrentPaint"), 0);
  EXPECT_TRUE(Marked(shop.paintBrushes[0]));
  EXPECT_TRUE(Shown(shop.NotEnoughCash));
}

TEST(ShopSkinsTest, TabsShowTheirPageAndSwapTheirSprites) {
  testing_support::ExpectErrorLines({"The shop has no page 7"});
  MainSceneGame play;
  BootToTitle(play);
  ASSERT_TRUE(play.Press("ShopButton"));
  play.game.Seconds(0.5);
  ShopController& shop = *ShopController::Instance;
  auto sprite = [](const engine::Ref<engine::SceneObject>& tab) { return tab->GetComponent<engine::Image>()->sprite; };
  // The tab is held in a variable of its own because the shop's selected tab moves on with the
  // press below, and the old tab's sprite still has to be checked.
  engine::Ref<engine::SceneObject> paintTab = shop.SHOPinitialselection;
  EXPECT_EQ(sprite(paintTab), shop.ShopSelectedInnerSprite[0]);
  haptics::PulseLog::Clear();
  // Opening the shop may already have clicked, so the count is taken here and only the difference
  // is tested.
  const size_t clicks = Plays(play, "btnsound");
  ASSERT_TRUE(play.Press("SoapBottleTab"));
  EXPECT_EQ(shop.selectedShopIndex, 2);
  EXPECT_TRUE(Shown(shop.Selection[2]));
  EXPECT_FALSE(Shown(shop.Selection[0]));
  EXPECT_EQ(shop.ActiveSelection, shop.Selection[2]);
  // Sprites are paired with tabs by index: the tab left behind takes entry 0 of the unselected
  // list, and the new one entry 2 of the selected list.
  EXPECT_EQ(sprite(paintTab), shop.ShopNotSelectedInnerSprite[0]);
  EXPECT_EQ(sprite(shop.selectedshop), shop.ShopSelectedInnerSprite[2]);
  EXPECT_EQ(shop.selectedshop->Name(), "SoapBottleTab");
  EXPECT_EQ(Plays(play, "btnsound"), clicks + 1);
  EXPECT_EQ(haptics::PulseLog::Count(), 1u);

  // A tab bound to a page the shop does not have changes nothing.
  shop.Object().Send("Shopselection", 7);
  // Both the index and the visible page must survive the bad request, since either could change
  // without the other.
  EXPECT_EQ(shop.selectedShopIndex, 2);
  EXPECT_TRUE(Shown(shop.Selection[2]));
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "no page 7"));
}

// Share of the picture left see-through: a tool's outline leaves much of its box clear,
// a bare swatch of the skin leaves none.
double ClearShare(const engine::Texture& picture) {
  // Only pixels with an alpha of exactly 0 count, so soft edges are treated as drawn. With 25 such
  // pixels out of 100 the share is 0.25, which passes the limit of 0.2 used below.
  size_t clear = 0;
  for (const engine::Rgba8& pixel : picture.Data()) clear += pixel.a == 0;
  return static_cast<double>(clear) / static_cast<double>(picture.Data().size());
}

TEST(ShopSkinsTest, EachToolIsShownAsItsPictureOnItsTabAndInEachOfItsSkins) {
  MainSceneGame play;
  BootToTitle(play);
  ASSERT_TRUE(play.Press("ShopButton"));
  play.game.Seconds(0.5);
  ShopController& shop = *ShopController::Instance;
  for (const auto* items : {&shop.paintBrushes, &shop.hairBrushes, &shop.soapBottles, &shop.scissors, &shop.showers}) {
    // The first two pictures are compared after the inner loop, so each tool needs at least two
    // items.
    ASSERT_GE(items->size(), 2u);
    std::vector<std::vector<engine::Rgba8>> drawn;
    for (const engine::Ref<engine::SceneObject>& item : *items) {
      SCOPED_TRACE(item->Name());
      const auto& picture = item->Child(0)->GetComponent<engine::Image>()->sprite;
      ASSERT_TRUE(picture);
      EXPECT_GT(ClearShare(*picture), 0.2);
      // The pixels are copied out so that pictures are compared by content, and two separate
      // textures with the same image would count as equal.
      drawn.emplace_back(picture->Data().begin(), picture->Data().end());
    }
    // The skins differ, and so does the tool they dress.
    EXPECT_NE(drawn[0], drawn[1]) << items->front()->Name();
  }
  for (const char* tab : {"PaintBrushTab", "HairBrushTab", "SoapBottleTab", "ScissorTab", "ShowerTab"}) {
    SCOPED_TRACE(tab);
    const engine::SceneObject* found = shop.ShopPanel->FindChild(tab);
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found->FindChild("Icon"), nullptr);
    // The tab must show its tool by the icon alone, with no leftover caption.
    EXPECT_EQ(found->FindChild("Text"), nullptr);
  }
}

TEST(ShopSkinsTest, AStoredSkinBeyondTheShopIsMarkedAsTheFirst) {
  testing_support::ExpectErrorLines({
      "Stored CurrentHair 42 is not a skin of this tool; skin 0 is shown",
      "Stored CurrentHair 42 is not an item of the shop; item 0 is marked",
      "The soap bottle has no skin 6",
  });
  MainSceneGame play;
  // Both settings are written before the boot because the skins are applied and marked during the
  // start.
  play.game.Settings().SetInt("CurrentHair", 42);
  play.game.Settings().SetInt("CurrentSoap", 3);
  BootToTitle(play);
  ShopController& shop = *ShopController::Instance;
  EXPECT_TRUE(Marked(shop.hairBrushes[0]));
  EXPECT_TRUE(Marked(shop.soapBottles[3]));
  EXPECT_FALSE(Marked(shop.soapBottles[0]));
  // Falling back to the first item changes only what is shown, and the stored 42 is kept as it
  // was.
  EXPECT_EQ(play.StoredInt("CurrentHair"), 42);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "Stored CurrentHair 42 is not an item of the shop"));
  // A select bound to a skin that does not exist leaves the choice alone.
  shop.Object().Send("SoapSelectIndex", 6);
  // Soap 3 is a valid choice, so it shows that a refused index 6 neither resets the setting nor
  // moves the mark.
  EXPECT_EQ(play.StoredInt("CurrentSoap"), 3);
  EXPECT_TRUE(Marked(shop.soapBottles[3]));
}

}  // namespace
