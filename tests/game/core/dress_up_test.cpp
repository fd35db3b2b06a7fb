/*
 * Plays a level to its dress-up ending and dresses the cat through the same buttons a player
 * presses. The tables hold, for each category, the expected item, sound, burst and camera pose,
 * and the helpers look them up by category number. The usual path is to pick an item, press the
 * next button that the pick brings up, and arrive at the following category with its tab open.
 * Other tests jump between tabs, swap outfits, call the picks directly and follow the Done button
 * through the finish into a new level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/settings_store.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_rect.h"
#include "game/core/DressCategories.h"
#include "game/core/GalleryController.h"
#include "tests/game/core/dress_up_rig.h"
#include "tests/support/expected_errors.h"

namespace {

using dress_up_rig::Bursting;
using dress_up_rig::Ending;
using dress_up_rig::ExpectPose;
using dress_up_rig::MainSceneGame;
using dress_up_rig::Plays;
using dress_up_rig::Shown;
using engine::Vec3;
using ObjectRef = GameController::ObjectRef;

// Returns false when the panel does not open in time, so callers must assert it before they touch
// the managers.
bool OpenDressUp(MainSceneGame& play, Ending ending = Ending::DressUpOnCloseUp) {
  return dress_up_rig::PlayToTheEnd(play, ending, &UIManager::DressesSelectionPanel);
}

// What a pick in each category puts on, and what it sounds and looks like.
struct Category {
  const char* item;  // the button of item 1
  bool chimes;
  ObjectRef GameController::*burst;
  // Objects categories: the items and the one shown; else the material and its textures.
  GameController::Objects GameController::*items;
  ObjectRef GameController::*shown;
  // A row fills either this pair or the two object members above and leaves the others null.
  // ExpectItemOn tells the two kinds apart by whether material is null.
  GameController::MaterialPtr GameController::*material;
  GameController::Textures GameController::*textures;
};

using G = GameController;
// Rows stand in the order of the category numbers, which also index the manager's panels and tabs.
// A row out of place would check the wrong category. Shoes alone make no sound when picked.
const Category kCategories[dress::kCategories] = {
    {"Top1", true, &G::DressUpParticles, nullptr, nullptr, &G::DressTop, &G::Tops},
    {"Bottom1", true, &G::DressUpParticles, nullptr, nullptr, &G::Dressbottom, &G::bottoms},
    {"Costume1", true, &G::DressUpParticles, &G::costumes, &G::activeCostume, nullptr, nullptr},
    {"Shoes1", false, &G::DressUpParticles, &G::Shoes, &G::activeShoes, nullptr, nullptr},
    {"Glasses1", true, &G::GlassesParticles, &G::Glasses, &G::ActiveGlasses, nullptr, nullptr},
    {"NeckBand1", true, &G::DressUpParticles, &G::neckBands, &G::activeNeckBand, nullptr, nullptr},
    {"Hair1", true, &G::DressUpParticles, &G::hairs, &G::ActiveHairs, nullptr, nullptr},
};

// A camera's local position and its rotation as Euler angles in degrees.
struct Framing {
  Vec3 position, rotation;
};
const Framing kCloseUp[dress::kCategories] = {
    {{0.1f, 16.65f, 62.64f}, {0, 180, 0}}, {{0.1f, 16.65f, 62.64f}, {0, 180, 0}}, {{0.1f, 17.5f, 70.5f}, {0, 180, 0}},
    {{0.04f, 20.3f, 63.57f}, {15.415f, 180, 0}}, {{0.1f, 23.46f, 78.04f}, {0, 180, 0}},
    {{0.1f, 18.94f, 62.64f}, {0, 180, 0}}, {{1, 23.4f, 98.3f}, {0, 180, 0}},
};
const Vec3 kSalonTurn{8.676f, -145.751f, 0.636f};
// The salon camera keeps one pose for the first six categories and moves only for hair, the last
// row. The angle is the same in all of them.
const Framing kSalon[dress::kCategories] = {
    {{11.47f, 21.69f, 66.7f}, kSalonTurn}, {{11.47f, 21.69f, 66.7f}, kSalonTurn}, {{11.47f, 21.69f, 66.7f}, kSalonTurn},
    {{11.47f, 21.69f, 66.7f}, kSalonTurn}, {{11.47f, 21.69f, 66.7f}, kSalonTurn}, {{11.47f, 21.69f, 66.7f}, kSalonTurn},
    {{21.57f, 23.88f, 77.61f}, kSalonTurn},
};
// Where the tab strip stands after leaving each category from a strip at 0.
const float kStripAfter[dress::Hair] = {0, 0, 0, 0, -150, -300};

// The tabs are children of the strip and move with it, so the position is read from the first
// tab's parent.
float StripX() {
  return UIManager::instance->DressSelectionCategories.front()->Parent()->GetComponent<engine::RectBox>()->AnchoredPosition().x;
}

void ExpectTabLook(int tab, bool selected) {
  const UIManager& ui = *UIManager::instance;
  engine::SceneObject& object = *ui.DressSelectionCategories[static_cast<size_t>(tab)];
  // The first child is the look of an unselected tab and the second that of a selected one, so
  // exactly one of them must be on.
  EXPECT_EQ(object.Child(0)->ActiveSelf(), !selected) << "tab " << tab;
  EXPECT_EQ(object.Child(1)->ActiveSelf(), selected) << "tab " << tab;
  if (selected) {
    EXPECT_EQ(object.GetComponent<engine::Image>()->sprite, ui.CategorySelectedSprite) << "tab " << tab;
    EXPECT_EQ(ui.SelectDressCategory.Get(), &object);
  }
}

void ExpectItemOn(int k, int index) {
  const GameController& game = *GameController::instance;
  const Category& c = kCategories[k];
  // Tops and bottoms are textures on one shared outfit, so the material must carry the picked
  // texture and the outfit must be visible. The other categories switch objects on, and the
  // controller must remember the same one.
  if (c.material) {
    EXPECT_EQ((game.*c.material)->MainTexture(), (game.*c.textures)[static_cast<size_t>(index)]) << "category " << k;
    EXPECT_TRUE(Shown(game.TopBottomCostume));
  } else {
    const ObjectRef& item = (game.*c.items)[static_cast<size_t>(index)];
    EXPECT_TRUE(Shown(item)) << "category " << k;
    EXPECT_EQ(game.*c.shown, item) << "category " << k;
  }
}

// Picks item 1 of category k by its button, with every member's look, sound and burst.
void PickItemOne(MainSceneGame& play, int k) {
  // The mixer counts plays since the game started, so only the difference belongs to this pick.
  const size_t chimesBefore = Plays(play, "IngameSelectionSound");
  UIManager& ui = *UIManager::instance;
  EXPECT_FALSE(Shown(dress::NextButton(ui, k))) << "before the first pick of category " << k;
  ASSERT_TRUE(play.Press(kCategories[k].item)) << kCategories[k].item;
  play.game.Frames(1);
  ExpectItemOn(k, 1);
  // The button of item n is child n + 1 of its category, so item 1 is child 2. The tick is that
  // button's first child.
  EXPECT_TRUE(ui.Categories[static_cast<size_t>(k)]->Child(2)->Child(0)->ActiveSelf()) << "the tick of " << kCategories[k].item;
  EXPECT_EQ(Plays(play, "IngameSelectionSound") - chimesBefore, kCategories[k].chimes ? 1u : 0u) << "category " << k;
  EXPECT_TRUE(Bursting(GameController::instance.Get()->*kCategories[k].burst)) << "category " << k;
  EXPECT_TRUE(Shown(dress::NextButton(ui, k))) << "category " << k;
}

// Goes on from category 0 to category `to`, picking item 1 of each on the way.
void AdvanceTo(MainSceneGame& play, int to) {
  // Stops on arriving at category to, with nothing picked there. A failed assertion leaves only
  // this helper, and the calling test goes on to its own checks.
  for (int k = 0; k < to; ++k) {
    ASSERT_TRUE(play.Press(kCategories[k].item));
    ASSERT_TRUE(play.Press(dress::NextButton(*UIManager::instance, k)->Name()));
  }
}

size_t VoiceLines(MainSceneGame& play) {
  size_t lines = 0;
  // Any of the four lines may be spoken, so they are added up and the caller checks only that one
  // more was heard.
  for (const char* line : {"Comments0", "Comments1", "Comments2", "Comments3"}) lines += Plays(play, line);
  return lines;
}

void GuidedFlow(bool closeUp) {
  MainSceneGame play;
  ASSERT_TRUE(OpenDressUp(play));
  EXPECT_EQ(play.StoredInt("2DDressup"), 1);
  // Both runs open the same close-up ending, and the salon run clears the setting with the panel
  // already open. It passes only if the camera is chosen from the setting at a later step.
  if (!closeUp) play.game.Settings().SetInt("2DDressup", 0);
  UIManager& ui = *UIManager::instance;
  GameController& game = *GameController::instance;
  EXPECT_EQ(ui.ActiveSelection, ui.Categories[0]);
  // At first only tab 0 can be pressed; each of the others opens when the flow reaches it.
  for (int tab = 1; tab < dress::kCategories; ++tab)
    EXPECT_FALSE(ui.DressSelectionCategories[static_cast<size_t>(tab)]->GetComponent<engine::Button>()->Interactable());
  // Hair is left out because there is no category after it to go on to.
  for (int k = 0; k < dress::Hair; ++k) {
    SCOPED_TRACE("leaving category " + std::to_string(k));
    PickItemOne(play, k);
    const size_t voiceBefore = VoiceLines(play);
    ASSERT_TRUE(play.Press(dress::NextButton(ui, k)->Name()));
    EXPECT_FALSE(Shown(dress::NextButton(ui, k)));
    EXPECT_EQ(VoiceLines(play), voiceBefore + 1);
    const int next = k + 1;
    EXPECT_EQ(ui.ActiveSelection, ui.Categories[static_cast<size_t>(next)]);
    EXPECT_TRUE(Shown(ui.Categories[static_cast<size_t>(next)]));
    EXPECT_FALSE(Shown(ui.Categories[static_cast<size_t>(k)]));
    ExpectTabLook(k, false);
    ExpectTabLook(next, true);
    EXPECT_TRUE(ui.DressSelectionCategories[static_cast<size_t>(next)]->GetComponent<engine::Button>()->Interactable());
    // Leaving glasses puts the strip at -150 and leaving neck bands at -300; the four categories
    // before them leave it at 0.
    EXPECT_FLOAT_EQ(StripX(), kStripAfter[k]);
    play.game.Seconds(2.05);
    // The pose is the one for the category just entered, not the one left. The wait above gives
    // the camera time to arrive.
    const Framing& pose = (closeUp ? kCloseUp : kSalon)[next];
    ExpectPose(closeUp ? game.MainCamera2D : game.maincamera, pose.position, pose.rotation);
  }
  PickItemOne(play, dress::Hair);
  // After the last pick the way on is the apply button, which ends the dress-up.
  EXPECT_TRUE(Shown(ui.DressApplyButton));
}

TEST(DressUpTest, TheGuidedFlowGoesThroughEveryCategoryOnTheCloseUpCamera) { GuidedFlow(true); }

TEST(DressUpTest, WithTheSalonCameraTheFlowFramesTheWholeCat) { GuidedFlow(false); }

TEST(DressUpTest, ATabJumpsBackAndNextSelectsTheTabAfterIt) {
  MainSceneGame play;
  ASSERT_TRUE(OpenDressUp(play));
  UIManager& ui = *UIManager::instance;
  // Picks in categories 0 to 2 and stops at shoes, so the tabs up to there are open for the jump
  // back.
  AdvanceTo(play, dress::Shoes);
  ASSERT_TRUE(play.Press("TopTab"));
  EXPECT_EQ(ui.ActiveSelection, ui.Categories[0]);
  ExpectTabLook(0, true);
  ExpectTabLook(dress::Shoes, false);
  EXPECT_EQ(ui.DressSelectionCategories[dress::Shoes]->GetComponent<engine::Image>()->sprite, ui.CategoryUnselectedSprite);
  play.game.Seconds(2.05);
  ExpectPose(GameController::instance->MainCamera2D, kCloseUp[0].position, kCloseUp[0].rotation);

  ASSERT_TRUE(play.Press("Top3"));
  ASSERT_TRUE(play.Press("DressTopButtonPressed"));
  // Next goes to the tab after the top, not back to the shoes where the jump began.
  EXPECT_EQ(ui.ActiveSelection, ui.Categories[1]);
  ExpectTabLook(0, false);
  ExpectTabLook(1, true);
  EXPECT_FLOAT_EQ(StripX(), 0.0f);
}

TEST(DressUpTest, TheStripSlidesFromGlassesAndNeckBandsEachTimeAlsoAfterAJumpBack) {
  MainSceneGame play;
  ASSERT_TRUE(OpenDressUp(play));
  AdvanceTo(play, dress::Hair);
  EXPECT_FLOAT_EQ(StripX(), -300.0f);
  ASSERT_TRUE(play.Press("GlassesTab"));
  ASSERT_TRUE(play.Press("Glasses2"));
  ASSERT_TRUE(play.Press("DressGlassesButtonPressed"));
  // The strip moves 150 from wherever it stands, and tab presses do not put it back. From -300,
  // leaving glasses again gives -450 and leaving neck bands again gives -600.
  EXPECT_FLOAT_EQ(StripX(), -450.0f);
  ASSERT_TRUE(play.Press("NeckBandTab"));
  ASSERT_TRUE(play.Press("NeckBand0"));
  ASSERT_TRUE(play.Press("DressNechbandsButtonPressde"));
  EXPECT_FLOAT_EQ(StripX(), -600.0f);
}

TEST(DressUpTest, OutfitsReplaceEachOtherAndNoneTakesTheItemOff) {
  MainSceneGame play;
  ASSERT_TRUE(OpenDressUp(play));
  GameController& game = *GameController::instance;
  UIManager& ui = *UIManager::instance;
  // A costume takes the top and bottom off; a top after it takes the costume off, and the
  // costume stays the shown one.
  AdvanceTo(play, dress::Costumes);
  ASSERT_TRUE(play.Press("Costume0"));
  EXPECT_FALSE(Shown(game.TopBottomCostume));
  ASSERT_TRUE(play.Press("TopTab"));
  ASSERT_TRUE(play.Press("Top2"));
  // Picking a top brings the shared outfit back and hides the costume, but activeCostume still
  // points to it. Code that reads activeCostume must not take it as proof that a costume is
  // visible.
  EXPECT_TRUE(Shown(game.TopBottomCostume));
  EXPECT_FALSE(Shown(game.costumes[0]));
  EXPECT_EQ(game.activeCostume, game.costumes[0]);
  // The tick moves with the press.
  EXPECT_TRUE(ui.Categories[0]->Child(3)->Child(0)->ActiveSelf());
  // Top2 is child 3 and Top4 is child 5, so the tick must leave the one and appear on the other.
  ASSERT_TRUE(play.Press("Top4"));
  EXPECT_FALSE(ui.Categories[0]->Child(3)->Child(0)->ActiveSelf());
  EXPECT_TRUE(ui.Categories[0]->Child(5)->Child(0)->ActiveSelf());
  ASSERT_TRUE(play.Press("TopNone"));
  EXPECT_FALSE(Shown(game.TopBottomCostume));
  // None only hides the outfit; the material keeps the texture of the last top picked.
  EXPECT_EQ(game.DressTop->MainTexture(), game.Tops[4]);

  ASSERT_TRUE(play.Press("CostumeTab"));
  ASSERT_TRUE(play.Press("Costume0"));
  EXPECT_FALSE(Shown(game.TopBottomCostume));
  ASSERT_TRUE(play.Press("DressCostumeButtonPressed"));
  ASSERT_TRUE(play.Press("Shoes0"));
  ASSERT_TRUE(play.Press("DressShoesButtonPressed"));
  ASSERT_TRUE(play.Press("Glasses0"));
  ASSERT_TRUE(play.Press("Glasses2"));
  EXPECT_FALSE(Shown(game.Glasses[0]));
  ASSERT_TRUE(play.Press("GlassesNone"));
  for (const auto& glasses : game.Glasses) EXPECT_FALSE(Shown(glasses));
  // Here None also clears the remembered item, unlike the costume above. It counts as a choice all
  // the same, so the next button stays.
  EXPECT_FALSE(game.ActiveGlasses);
  EXPECT_TRUE(Shown(ui.DressGlassesButtonPressed));
}

TEST(DressUpTest, AHairPickHidesBothHairSpritesEvenForTheSameHair) {
  MainSceneGame play;
  ASSERT_TRUE(OpenDressUp(play));
  GameController& game = *GameController::instance;
  AdvanceTo(play, dress::Hair);
  // The test makes its own back sprite and hands it to the controller, while the front one must
  // already be there.
  engine::SceneObject& back = play.game.World().ActiveScene().CreateObject("BackHairSprite");
  game.BackHairSprite = &back;
  ASSERT_TRUE(game.FrontHairSprite) << "the hair wash's sprite";
  // The second pass picks the hair that is already on, with both sprites switched on again. A pick
  // that did nothing for an unchanged item would leave them visible.
  for (int time = 0; time < 2; ++time) {
    game.BackHairSprite->SetActive(true);
    game.FrontHairSprite->SetActive(true);
    ASSERT_TRUE(play.Press("Hair2"));
    EXPECT_FALSE(game.BackHairSprite->ActiveSelf()) << "pick " << time;
    EXPECT_FALSE(game.FrontHairSprite->ActiveSelf()) << "pick " << time;
    EXPECT_TRUE(Shown(game.hairs[2]));
  }
}

// A button built without its remember listener: the pick still puts the item on and
// offers the way on, losing only its tick, with an error line.
TEST(DressUpTest, APickWithNoRememberedButtonStillPutsTheItemOnAndShowsTheWayOn) {
  using Pick = void (GameController::*)(int);
  // The methods stand in category order, because k also chooses the item and next button to check.
  // They are called directly, so no button press comes before them.
  const Pick picks[dress::kCategories] = {&G::DressTopSelection, &G::DressBottomSelection, &G::CostumeSelection,
                                          &G::ShoesSelection,    &G::GlassesSelection,     &G::NeckBandSelection,
                                          &G::HairSelection};
  MainSceneGame play;
  ASSERT_TRUE(OpenDressUp(play));
  testing_support::ExpectErrorLines({"no item button was remembered"});
  for (int k = 0; k < dress::kCategories; ++k) {
    SCOPED_TRACE("category " + std::to_string(k));
    (*GameController::instance.*picks[k])(1);
    ExpectItemOn(k, 1);
    EXPECT_TRUE(Shown(dress::NextButton(*UIManager::instance, k)));
    // The count runs over the whole loop: each pick adds one line, so there is 1 after category 0
    // and 7 after category 6.
    EXPECT_EQ(testing_support::ErrorLinesWith("no item button was remembered"), static_cast<size_t>(k + 1));
  }
}

TEST(DressUpTest, DoneFramesTheCatShowsTheLoadingAndFinishesTheLevelAfterIt) {
  MainSceneGame play;
  ASSERT_TRUE(OpenDressUp(play));
  UIManager& ui = *UIManager::instance;
  GameController& game = *GameController::instance;
  AdvanceTo(play, dress::Hair);
  // AdvanceTo stops before picking any hair, and it takes a pick to bring up the apply button.
  ASSERT_TRUE(play.Press("Hair0"));
  ASSERT_TRUE(play.Press("DressApplyButton"));
  EXPECT_FALSE(Shown(ui.DressesSelectionPanel));
  EXPECT_FALSE(Shown(ui.DressApplyButton));
  EXPECT_TRUE(Shown(ui.InGameLoading));
  play.game.Seconds(2.05);
  ExpectPose(game.MainCamera2D, {0.1f, 22, 90.9f}, {0, 180, 0});
  // The finish starts 4.5 s after done: its flash comes 1.5 s into it, its picture 1 s later.
  play.game.Seconds(3.9);
  // Done was pressed 2.05 + 3.9 = 5.95 s ago, just short of the flash at 4.5 + 1.5 = 6 s. The next
  // wait makes it 6.15 s, with the flash on and no picture yet, and the one after it 7.25 s, past
  // the picture at 7 s.
  EXPECT_FALSE(Shown(game.flashIcon));
  play.game.Seconds(0.2);
  EXPECT_TRUE(Shown(game.flashIcon));
  EXPECT_FALSE(GalleryController::instance->screenShotTexture);
  play.game.Seconds(1.1);
  EXPECT_TRUE(GalleryController::instance->screenShotTexture);
  ASSERT_TRUE(play.game.Runner().RunUntil([&] { return Shown(ui.finishPanel); }, 4.0));
  EXPECT_EQ(play.StoredInt("2DDressup"), 1);

  // Nothing of the dress-up is kept: the next level starts in the first dress.
  play.game.Seconds(2.1);
  ASSERT_TRUE(play.Press("ClaimButton"));
  // The claim pays after its coin animation and then reloads the salon.
  play.game.Seconds(4.0);
  // The reload has replaced the managers, so the controller is fetched again; ui and game from
  // above belong to the old scene.
  ASSERT_TRUE(GameController::instance);
  GameController& next = *GameController::instance;
  EXPECT_EQ(next.DressTop->MainTexture(), next.Tops[0]);
  // Every item of the five object categories must be hidden, including the shoes, glasses and hair
  // picked before.
  for (const auto* items : {&next.costumes, &next.Shoes, &next.Glasses, &next.neckBands, &next.hairs})
    for (const auto& item : *items) EXPECT_FALSE(Shown(item)) << item->Name();
}

}  // namespace
