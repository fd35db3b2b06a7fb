/*
 * Checks what the title panel shows after boot: the stored coins and day, and pictures on its
 * buttons. BootToTitleWith writes the settings and boots; Walk then goes through the panel's
 * object tree, either to collect the visible texts or to find a button by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui_text.h"
#include "game/core/UIManager.h"
#include "game/scenes/art/PanelLook.h"
#include "tests/support/main_scene_game.h"

namespace {

using engine::SceneObject;
using testing_support::MainSceneGame;

// Goes depth first, a parent before its children, and visits inactive objects too, so a visitor
// that cares about visibility must test for it.
void Walk(const SceneObject& object, const std::function<void(const SceneObject&)>& visit) {
  visit(object);
  for (const auto& child : object.Children()) Walk(*child, visit);
}

// The texts a player can read on the title right now.
std::vector<std::string> ShownTexts(const SceneObject& title) {
  std::vector<std::string> texts;
  Walk(title, [&](const SceneObject& object) {
    const auto* label = object.GetComponent<engine::TextLabel>();
    if (label && object.ActiveInHierarchy() && !label->text.empty()) texts.push_back(label->text);
  });
  return texts;
}

// The settings are written before Boot, since the title has to show them from its first frame.
void BootToTitleWith(MainSceneGame& play, int coins, int titleday) {
  play.game.Settings().SetInt("HomeButtonState", 1);
  play.game.Settings().SetInt("coins", coins);
  play.game.Settings().SetInt("titleday", titleday);
  play.Boot();
}

TEST(TitleScreenTest, FromItsFirstFrameTheTitleShowsTheStoredDayAndCoinsOnce) {
  MainSceneGame play;
  BootToTitleWith(play, 1234, 4);
  const UIManager& ui = *UIManager::instance;
  ASSERT_TRUE(ui.TitlePanel->ActiveInHierarchy());
  // The test runs no frame of its own between boot and this reading, so a value filled in by a
  // later update would be missing here.
  const std::vector<std::string> texts = ShownTexts(*ui.TitlePanel);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "1234"), 1);
  // The stored day counts from zero: 4 is shown as 5.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "DAY  5"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "0"), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "DAY  1"), 0);

  // The count sits beside the coin, which goes first so the coin burst pulses it.
  const SceneObject& counter = *ui.TitleCoins->Object().Parent();
  const auto* coin = counter.Child(0)->GetComponent<IconLook>();
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->picture, "icons/coin");
  EXPECT_TRUE(counter.Child(0)->ActiveInHierarchy());
}

// The title's round buttons say what they do with a picture, not a word.
TEST(TitleScreenTest, TheTitlesButtonsShowPictures) {
  MainSceneGame play;
  BootToTitleWith(play, 0, 0);
  const SceneObject& title = *UIManager::instance->TitlePanel;
  const struct {
    const char* button;
    const char* picture;
  } cases[] = {{"FreeCoinsButton", "icons/free-coins"}, {"ShopButton", "icons/shop"}};
  for (const auto& [button, picture] : cases) {
    SCOPED_TRACE(button);
    const SceneObject* found = nullptr;
    Walk(title, [&](const SceneObject& object) {
      // There is no early stop, so with two objects of this name the last one visited would be
      // checked.
      if (object.Name() == button) found = &object;
    });
    ASSERT_NE(found, nullptr);
    const SceneObject* icon = found->FindChild("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetComponent<IconLook>()->picture, picture);
    EXPECT_EQ(found->FindChild("Text"), nullptr);
  }
}

}  // namespace
