#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/scripted_finger.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/mesh_renderer.h"
#include "engine/settings_store.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/grooming/FaceCleaningController.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/FaceCleaningTemplate.h"
#include "kits/haptics/haptics.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/scripted_ads.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using testing_support::MainSceneGame;
using testing_support::ScriptedAds;

constexpr double kFrame = 1.0 / 60.0;

bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// The face wash as the first activity of a level, played through the touches and the
// button a player would use; a stand-in activity follows it, so its end shows as a spawn.
class FaceWash {
 public:
  explicit FaceWash(std::function<void(engine::SettingsStore&)> before = {}, uint64_t seed = 1)
      : play(MainSceneGame::LevelPlan{{"FaceCleaningController", "TestActivity"}}, 30, seed),
        finger(play.game.World(), play.game.Runner()) {
    RegisterFaceCleaningTemplate(play.game.World());
    if (before) before(play.game.Settings());
  }

  MainSceneGame play;
  ScriptedFinger finger;

  void Start() {
    play.Boot();
    ASSERT_TRUE(play.game.Runner().RunUntil([] { return static_cast<bool>(FaceCleaningController::instance); }, 3.0));
    // The camera glides onto the face for two seconds; the tools are aimed once it is there.
    play.game.Seconds(2.0);
  }

  FaceCleaningController& Wash() { return *FaceCleaningController::instance; }
  UIManager& Ui() { return *UIManager::instance; }
  double Now() { return play.game.World().Time().time; }
  size_t Plays(std::string_view clip) { return play.game.World().Module<engine::AudioMixer>().Plays().Count(clip); }
  double When(const std::function<bool()>& condition, double timeout = 20.0) {
    EXPECT_TRUE(play.game.Runner().RunUntil(condition, timeout));
    return Now();
  }
  const engine::Camera& View() { return *GameController::instance->maincamera->GetComponent<engine::Camera>(); }
  SceneObject& Spot(int i) { return *Wash().Object().FindChild("ToolStage/FaceSpots")->Child(i); }
  std::shared_ptr<engine::Texture> DisplayFace() {
    return GameController::instance->FACE2->GetComponent<engine::SkinnedMeshRenderer>()->MaterialInstance(0)->MainTexture();
  }

  // One touch that carries the tool's reach over each point, a frame apiece.
  void Rub(const engine::Ref<SceneObject>& tool, const engine::Ref<SceneObject>& reach, const std::vector<Vec3>& points) {
    finger.Down({270.0f, 480.0f});
    for (const Vec3& point : points) gestures::CarryTo(finger, View(), *tool, *reach, point);
    play.game.Frames(2);
    finger.Up();
  }
  void Spray(int from, int to) {
    std::vector<Vec3> points;
    for (int i = from; i < to; ++i) points.push_back(Spot(i).transform.Position());
    Rub(Wash().spraybottle, Wash().sprayCollider, points);
  }
  void SprayAll() {
    Spray(0, FaceCleaningController::kSpotsToSpray);
    When([&] { return Wash().removeractive; }, 3.0);
  }
  // Leaves only the first `count` bubbles on the face.
  void KeepBubbles(size_t count) {
    auto& bubbles = Wash().Bubbles;
    for (size_t i = count; i < bubbles.size(); ++i) play.game.World().Destroy(*bubbles[i]);
    bubbles.resize(count);
    play.game.Frames(1);
  }
  // Sweeps the remover from bubble to bubble, a frame apiece, until Done shows; gives
  // the bubbles popped before and after the frame in which it came.
  std::pair<int, int> PopUntilDone() {
    finger.Down({270.0f, 480.0f});
    int before = 0;
    for (const auto& bubble : Wash().Bubbles) {
      before = Wash().popCounter;
      gestures::CarryTo(finger, View(), *Wash().MainRemover, *Wash().bubbleRemoverCollider, bubble->transform.Position());
      if (Shown(Ui().FaceCleaningDone)) break;
    }
    finger.Up();
    return {before, Wash().popCounter};
  }
};

TEST(FaceCleaningTest, TheFaceIsDirtyBeforeTheLevelAndTheSkinMaterialStaysClean) {
  FaceWash wash;
  wash.play.Boot();
  const auto skin = GameController::instance->faceMaterialSkin->MainTexture();
  EXPECT_EQ(wash.DisplayFace(), LevelManager::Instance->dirtyFaceTexture) << "dirty before anything is spawned";
  EXPECT_NE(skin, LevelManager::Instance->dirtyFaceTexture) << "the stencil faces share the skin material";
}

TEST(FaceCleaningTest, TheDirtyFaceIsDrawnOnTheToneTheCatWearsAtEveryLoadOfTheSalon) {
  // The fur above an eye is clean of mud, and so shows the tone's own fur.
  auto expectTheToneOnShow = [] {
    const GameController& game = *GameController::instance;
    SCOPED_TRACE(testing::Message() << "tone " << game.skinToneIndex);
    const auto& dirty = *LevelManager::Instance->dirtyFaceTexture;
    const auto& skin = *game.faceTexture.at(static_cast<size_t>(game.skinToneIndex));
    ASSERT_EQ(dirty.Width(), skin.Width());
    const int x = skin.Width() * 3 / 10, y = skin.Height() * 3 / 10;
    EXPECT_EQ(dirty.GetPixel(x, y), skin.GetPixel(x, y));
  };
  // From the fourth day the tone is drawn at random at every load: seeds are tried until
  // the salon loaded again after Home has drawn a tone other than the first load's.
  bool sawTheToneChange = false;
  for (uint64_t seed = 1; seed < 20 && !sawTheToneChange; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    FaceWash wash([](engine::SettingsStore& store) { store.SetInt("Day", 4); }, seed);
    wash.Start();
    ASSERT_EQ(wash.Wash().DirtyFace, LevelManager::Instance->dirtyFaceTexture) << "one dirty face for the level";
    expectTheToneOnShow();
    const int firstTone = GameController::instance->skinToneIndex;
    const UIManager* before = UIManager::instance.Get();
    ASSERT_TRUE(wash.play.Press("HomeButton"));
    wash.When([before] { return UIManager::instance && UIManager::instance.Get() != before; }, 6.0);
    wash.play.game.Frames(2);
    expectTheToneOnShow();
    sawTheToneChange = GameController::instance->skinToneIndex != firstTone;
  }
  EXPECT_TRUE(sawTheToneChange);
}

TEST(FaceCleaningTest, FifteenSpotsFillTheBarCleanTheFaceAndBringTheRemover) {
  FaceWash wash;
  wash.Start();
  FaceCleaningController& c = wash.Wash();
  EXPECT_TRUE(c._sprayActive);
  EXPECT_TRUE(Shown(c.spraybottle));
  EXPECT_TRUE(Shown(wash.Ui().ProgressBar));
  EXPECT_EQ(wash.Plays("faceCleaning"), 1u);
  const float startFill = wash.Ui().ProgressFill->FillAmount();

  const size_t pulses = haptics::PulseLog::Count();
  wash.Spray(0, 14);
  EXPECT_EQ(c._sprayCount, 14);
  EXPECT_TRUE(c._sprayActive);
  EXPECT_NEAR(wash.Ui().ProgressFill->FillAmount(), startFill + 14 * 0.035f, 1e-5f);
  EXPECT_TRUE(wash.Spot(0).Children().front()->ActiveInHierarchy());
  EXPECT_EQ(haptics::PulseLog::Count() - pulses, 14u);
  EXPECT_FALSE(wash.Spot(0).GetComponent<engine::BoxCollider>()->Enabled()) << "a spot counts once";

  // The fifteenth spot ends the spraying: the spray reaches nothing more, the face is the
  // skin tone again, and the remover is ready a second and a half later.
  wash.finger.Down({270.0f, 480.0f});
  gestures::CarryTo(wash.finger, wash.View(), *c.spraybottle, *c.sprayCollider, wash.Spot(14).transform.Position());
  const double fifteenth = wash.When([&] { return !c._sprayActive; }, 1.0);
  gestures::CarryTo(wash.finger, wash.View(), *c.spraybottle, *c.sprayCollider, wash.Spot(15).transform.Position());
  wash.finger.Up();
  EXPECT_EQ(c._sprayCount, 15);
  EXPECT_FALSE(c._sprayActive);
  EXPECT_FALSE(Shown(c.sprayCollider));
  EXPECT_FALSE(Shown(wash.Ui().ProgressBar));
  EXPECT_NEAR(wash.Ui().ProgressFill->FillAmount(), startFill + 0.525f, 1e-5f);
  EXPECT_EQ(wash.DisplayFace(), GameController::instance->faceMaterialSkin->MainTexture());
  EXPECT_TRUE(c.Bubbles.front()->GetComponent<engine::BoxCollider>()->Enabled());
  const double ready = wash.When([&] { return c.removeractive; }, 3.0);
  EXPECT_NEAR(ready - fifteenth, 1.5, 4 * kFrame);
  EXPECT_FALSE(Shown(c.spraybottle));
  EXPECT_TRUE(Shown(c.MainRemover));
  EXPECT_TRUE(Shown(wash.Ui().InfinityIndication));
}

// Done comes once, at the first pop that leaves at most 150 bubbles: with 150 or fewer
// bubbles, that is the first pop.
TEST(FaceCleaningTest, DoneComesAtTheFirstPopThatLeavesAtMostOneHundredFifty) {
  for (const int bubbles : {200, 151, 150, 100}) {
    SCOPED_TRACE(bubbles);
    FaceWash wash;
    wash.Start();
    wash.SprayAll();
    wash.KeepBubbles(static_cast<size_t>(bubbles));
    const auto [before, after] = wash.PopUntilDone();
    ASSERT_TRUE(Shown(wash.Ui().FaceCleaningDone));
    EXPECT_LE(bubbles - after, 150);
    if (before > 0) {
      EXPECT_GT(bubbles - before, 150) << "not offered at an earlier pop";
    }
    // Popping on does not offer it again once pressed.
    ASSERT_TRUE(wash.play.Press("FaceCleaningDone"));
    wash.play.game.Frames(1);
    EXPECT_FALSE(Shown(wash.Ui().FaceCleaningDone));
  }
}

TEST(FaceCleaningTest, DoneReportsAtOnceEndsThreeSecondsLaterAndCountsOnce) {
  FaceWash wash;
  wash.Start();
  auto ads = ScriptedAds::Install();
  wash.SprayAll();
  wash.PopUntilDone();
  const std::string completed = "D_0_A_0_Completed";
  ASSERT_TRUE(wash.play.Press("FaceCleaningDone"));
  const double pressed = wash.Now();
  EXPECT_EQ(wash.play.CountEvent(completed), 1);
  EXPECT_EQ(ads->shown, std::vector<std::string>{"interstitial"}) << "day 1, first activity: an ad break slot";
  for (const auto& bubble : wash.Wash().Bubbles) EXPECT_FALSE(bubble->ActiveSelf());
  // A second press, and Done called again, change nothing.
  wash.Wash().FaceWashingDone();
  wash.Wash().Done();
  EXPECT_EQ(wash.play.CountEvent(completed), 1);
  EXPECT_EQ(ads->shown.size(), 1u);

  const double ended = wash.When([&] { return !Shown(wash.Wash().MainRemover); }, 5.0);
  EXPECT_NEAR(ended - pressed, 3.0, 3 * kFrame);
  wash.When([] {
    const SceneObject* current = LevelManager::Instance->currentactivity.Get();
    return current && current->Name() == "TestActivity(Clone)";
  });
  EXPECT_EQ(wash.play.CountEvent(completed), 1) << "the end of the wash reports nothing more";
}

TEST(FaceCleaningTest, AnAdBreakCheckSkipsTheAdAndSoundOffSilencesTheRemover) {
  FaceWash wash([](engine::SettingsStore& store) { store.SetInt("Sound", 1); });
  wash.Start();
  auto ads = ScriptedAds::Install();
  GameController::instance->adBreakCheck = true;
  wash.SprayAll();
  wash.PopUntilDone();
  EXPECT_FALSE(wash.Wash().ShowerSound->IsPlaying());
  EXPECT_EQ(wash.Plays("ShowerWater"), 0u);
  ASSERT_TRUE(wash.play.Press("FaceCleaningDone"));
  EXPECT_TRUE(ads->shown.empty());
}

}  // namespace
