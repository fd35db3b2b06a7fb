/*
 * Checks the title's gallery and the picture taken for the finish panel. The gallery tests store
 * the day counters, boot to the title, open the panel and count the active entries of GalleryObj.
 * The last test drives GalleryController directly, since a capture needs a frame to pass before
 * its texture can be read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/renderer.h"
#include "game/core/GalleryController.h"
#include "game/core/UIManager.h"
#include "tests/game/core/shop_rig.h"

namespace {

using shop_rig::BootToTitle;
using shop_rig::MainSceneGame;
using shop_rig::Plays;
using shop_rig::Shown;

int PicturesShown() {
  int shown = 0;
  for (const auto& picture : UIManager::instance->GalleryObj) shown += Shown(picture) ? 1 : 0;
  return shown;
}

bool OpenGallery(MainSceneGame& play) {
  play.game.Seconds(0.6);  // lets the title's own sounds end, so the panel's is heard
  return play.Press("GalleryButton");
}

TEST(GalleryTest, ThePicturesShownFollowTheDaysPlayed) {
  struct Case {
    int titleday, day, shown;
  };
  // With 6 and 2 all twelve pictures show although Day is low, and with 3 and 20 the count stops
  // at the twelve that exist.
  const Case cases[] = {{0, 0, 0}, {5, 5, 5}, {6, 2, 12}, {3, 20, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE("titleday " + std::to_string(c.titleday) + ", Day " + std::to_string(c.day));
    MainSceneGame play({{"TestActivity"}}, 30);
    play.game.Settings().SetInt("titleday", c.titleday);
    play.game.Settings().SetInt("Day", c.day);
    BootToTitle(play);
    ASSERT_EQ(UIManager::instance->GalleryObj.size(), 12u);
    EXPECT_EQ(PicturesShown(), 0) << "before the gallery is opened";
    ASSERT_TRUE(OpenGallery(play));
    EXPECT_EQ(play.CountEvent("Gallery_Panel_Open"), 1);
    EXPECT_EQ(Plays(play, "PanelOpen"), 1u);
    // The panel itself is two levels above a picture.
    EXPECT_TRUE(Shown(UIManager::instance->GalleryObj.front()->Parent()->Parent()));
    EXPECT_EQ(PicturesShown(), c.shown);
    // The count alone would accept any pictures; this requires the first ones in order.
    for (int i = 0; i < c.shown; ++i) EXPECT_TRUE(Shown(UIManager::instance->GalleryObj[static_cast<size_t>(i)])) << i;
  }
}

TEST(GalleryTest, PicturesShownStayShownAndTheCloseButtonGoesBackToTheTitle) {
  MainSceneGame play;
  play.game.Settings().SetInt("Day", 5);
  BootToTitle(play);
  ASSERT_TRUE(OpenGallery(play));
  EXPECT_EQ(PicturesShown(), 5);
  ASSERT_TRUE(play.Press("GalleryCloseButton"));
  EXPECT_FALSE(Shown(UIManager::instance->GalleryObj.front()->Parent()->Parent()));
  // Lowering the day between two openings shows that opening adds pictures and does not hide those
  // already on.
  play.game.Settings().SetInt("Day", 2);
  ASSERT_TRUE(OpenGallery(play));
  EXPECT_EQ(PicturesShown(), 5);
  EXPECT_EQ(play.CountEvent("Gallery_Panel_Open"), 2);
}

TEST(GalleryTest, TheFinishPictureIsTheScreensSizeOpaqueAndOnlyTheLastIsKept) {
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{320, 480}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    MainSceneGame play;
    // Set before the boot, so the scene starts at this size.
    play.game.World().Platform().SetScreenSize(width, height);
    BootToTitle(play);
    GalleryController& gallery = *GalleryController::instance;
    gallery.TakeScreenShot();
    play.game.Frames(1);
    ASSERT_TRUE(gallery.screenShotTexture);
    // A weak reference, because a shared one held by the test would itself keep the texture alive.
    const std::weak_ptr<engine::Texture> first = gallery.screenShotTexture;
    EXPECT_EQ(gallery.screenShotTexture->Width(), width);
    EXPECT_EQ(gallery.screenShotTexture->Height(), height);
    bool opaque = true;
    for (const engine::Rgba8& pixel : gallery.screenShotTexture->Data()) opaque = opaque && pixel.a == 255;
    EXPECT_TRUE(opaque);
    gallery.UpdateFinishPanel();
    EXPECT_EQ(gallery.FinishPanelImage->sprite, gallery.screenShotTexture);

    // The panel's image still holds the first texture here, and UpdateFinishPanel is not called
    // again. The first can expire only if that image lets go of it as well as the controller.
    gallery.TakeScreenShot();
    play.game.Frames(1);
    EXPECT_TRUE(first.expired()) << "the first finish picture is still held";
    EXPECT_NE(gallery.screenShotTexture, nullptr);
  }
}

}  // namespace
