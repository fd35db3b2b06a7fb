/*
 * Tests the title's and the salon's settings panels, first with one typed suite for what they
 * share and then with a few tests for each alone. PanelScene builds a screen of buttons that call
 * the panel's handlers by name; the fixture adds the sound and vibration services, presses
 * buttons, and reads back stored values, visible icons, volumes, pulses and clicks. Differences
 * holds the numbers in which the panels differ. In the store 0 means on and 1 means off. The last
 * test opens the in-game panel inside the full main scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/debug_log.h"
#include "game/core/InGamesetting.h"
#include "game/core/SettingController.h"
#include "game/scenes/SceneKit.h"
#include "kits/haptics/haptics.h"
#include "kits/tween/tween_player.h"
#include "tests/support/expected_errors.h"
#include "tests/game/core/sound_rig.h"
#include "game/core/UIManager.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/test_world.h"
#include "tests/support/ui_driver.h"

namespace {

using engine::DebugLog;
using engine::LogLevel;
using engine::SceneObject;
using haptics::PulseLog;
using scenekit::Box;
using sound_rig::SoundRig;
using testing_support::PressButton;
using testing_support::TestWorld;

// A settings screen as the scenes lay it out: a pair of icon buttons per switch, the
// settings and close buttons, the link buttons, and the panel whose first child opens
// with a tween player. Every button reaches the panel by its handler's name.
template <class Panel>
class PanelScene {
 public:
  // The members are built in the order they are declared, and later ones need earlier ones: the
  // setting panel goes on the canvas, the window and shade go inside it, and the tween player goes
  // on the window. The window is made before the shade because the panel opens with its first
  // child.
  explicit PanelScene(engine::World& world)
      : canvas(scenekit::Canvas(world.ActiveScene(), "SettingsCanvas", 0)),
        panel(world.CreateObject("Settings").AddComponent<Panel>()),
        setting(scenekit::Panel(canvas, "SettingPanel", Box::At({0, -400}, {800, 800}), engine::Color::Clear, false)),
        window(scenekit::Panel(setting, "Window", Box::Fill())),
        shade(scenekit::Panel(setting, "Shade", Box::Fill())),
        opening(window.AddComponent<tween::TweenPlayer>()) {
    // The second argument has to be the handler's exact name, odd spellings included, because the
    // button finds the method by that text. The six icons are also handed to the panel, which
    // shows and hides them.
    panel.soundon = &Icon("soundon", "soundonn", {-300, 800});
    panel.soundoff = &Icon("soundoff", "soundof", {-300, 600});
    panel.musicon = &Icon("musicon", "Musiconn", {0, 800});
    panel.musicoff = &Icon("musicoff", "Musicof", {0, 600});
    panel.vibrationon = &Icon("vibrationon", "vibrationonn", {300, 800});
    panel.vibrationoff = &Icon("vibrationoff", "vibratrationof", {300, 600});
    Icon("SettingButton", "settingbtn", {-300, 400});
    Icon("CrossButton", "crossbtn", {0, 400});
    Icon("PrivacyButton", "privacyPolicy", {-300, 200});
    Icon("RateButton", "Rate", {0, 200});
    Icon("MoreGamesButton", "MoreGames", {300, 200});
    panel.setting = &setting;
    // The window grows from half to full size in a quarter of a second. The player starts switched
    // off, so finding it enabled later shows that the panel opened it.
    opening.kind = tween::PlayerKind::Scale;
    opening.from = engine::Vec4(0.5f);
    opening.to = engine::Vec4(1.0f);
    opening.duration = 0.25f;
    opening.SetEnabled(false);
  }

  SceneObject& canvas;
  Panel& panel;
  SceneObject& setting;
  SceneObject& window;
  SceneObject& shade;
  tween::TweenPlayer& opening;

 private:
  // Makes a button without a label that calls the named handler on the panel's object. It uses
  // canvas and panel, so both must be set before the constructor's body runs.
  SceneObject& Icon(const char* name, const char* handler, engine::Vec2 at) {
    return scenekit::Button(canvas, name, "", Box::At(at, {150, 150}), &panel.Object(), handler).Object();
  }
};

template <class Panel>
class SettingsPanelTest : public ::testing::Test {
 protected:
  // The pulse log is shared by all tests, so it is emptied before and after each one to keep their
  // counts apart.
  SettingsPanelTest() { PulseLog::Clear(); }
  ~SettingsPanelTest() override { PulseLog::Clear(); }

  // The services first, as the main scene has them, then the panel, which starts on
  // the first frame.
  void Boot(bool withServices = true) {
    // Kept out of the constructor so that a test can store settings first; the panel reads them
    // when it starts in the frame below.
    if (withServices) rig.emplace(game.World());
    scene.emplace(game.World());
    game.Frames(1);
  }
  void Press(const char* button) { ASSERT_TRUE(PressButton(game, button)) << button << " is not on screen"; }
  // An icon that is switched off still exists but is not found by name, so a null result here
  // means hidden.
  bool Shown(const char* name) { return game.World().FindObject(name) != nullptr; }
  int Stored(const char* key) { return game.Settings().GetInt(key); }
  // Reads the rig, so it may be called only after a Boot with services.
  size_t Clicks() const { return rig->Plays("btnsound"); }

  // Declared first and so destroyed last: the rig and the scene refer to objects in this game's
  // world.
  TestWorld game;
  std::optional<SoundRig> rig;
  std::optional<PanelScene<Panel>> scene;
};

// What sets the two panels apart in their toggles.
template <class Panel>
struct Differences;
// The title's panel clicks on each toggle and plays its music at full volume.
template <>
struct Differences<SettingController> {
  static constexpr size_t kClicksPerToggle = 1;
  // Turning sound on stops the first click, so the music toggle's click sounds too; the
  // vibration one overlaps it and is dropped.
  static constexpr size_t kStartClicks = 2;
  static constexpr float kMusicOnVolume = 1.0f;
};
// The in-game panel toggles without a click and turns the music on at a tenth of full volume, to
// be checked wherever the music is switched on.
template <>
struct Differences<InGamesetting> {
  static constexpr size_t kClicksPerToggle = 0;
  static constexpr size_t kStartClicks = 0;
  static constexpr float kMusicOnVolume = 0.1f;
};

using Panels = ::testing::Types<SettingController, InGamesetting>;
TYPED_TEST_SUITE(SettingsPanelTest, Panels);

TYPED_TEST(SettingsPanelTest, AFreshInstallTurnsEverythingOnAtStart) {
  this->Boot();
  this->game.Seconds(1.0);

  for (const char* key : {"Sound", "Music", "vibration"}) EXPECT_EQ(this->Stored(key), 0) << key;
  // The vibration icons work the other way round from the sound and music ones: while vibration is
  // on, the icon named vibrationoff shows, being the one that turns it off.
  for (const char* shown : {"soundon", "musicon", "vibrationoff"}) EXPECT_TRUE(this->Shown(shown)) << shown;
  for (const char* hidden : {"soundoff", "musicoff", "vibrationon"}) EXPECT_FALSE(this->Shown(hidden)) << hidden;
  EXPECT_EQ(this->rig->efx.volume, 1.0f);
  EXPECT_EQ(this->rig->voice.volume, 1.0f);
  EXPECT_TRUE(this->rig->music.IsPlaying());
  EXPECT_NEAR(this->rig->music.volume, Differences<TypeParam>::kMusicOnVolume, 1e-4f);
  EXPECT_TRUE(this->rig->vibration.isVibrate);
  // The sound and music handlers pulse; turning vibration on does not.
  EXPECT_EQ(PulseLog::Count(haptics::HapticType::MediumImpact), 2u);
  EXPECT_EQ(this->Clicks(), Differences<TypeParam>::kStartClicks);
}

TYPED_TEST(SettingsPanelTest, StoredChoicesAreAppliedAtStartWithoutAPulse) {
  // With 1 stored for all three the panel must start with everything off. No pulse is expected,
  // unlike a start with everything on, which gives two.
  for (const char* key : {"Sound", "Music", "vibration"}) this->game.Settings().SetInt(key, 1);
  this->Boot();

  for (const char* shown : {"soundoff", "musicoff", "vibrationon"}) EXPECT_TRUE(this->Shown(shown)) << shown;
  for (const char* hidden : {"soundon", "musicon", "vibrationoff"}) EXPECT_FALSE(this->Shown(hidden)) << hidden;
  EXPECT_EQ(this->rig->efx.volume, 0.0f);
  EXPECT_EQ(this->rig->voice.volume, 0.0f);
  EXPECT_FALSE(this->rig->music.IsPlaying());
  EXPECT_FALSE(this->rig->vibration.isVibrate);
  EXPECT_EQ(PulseLog::Count(), 0u);
}

TYPED_TEST(SettingsPanelTest, AnyOtherStoredValueLeavesItsSettingAsTheSceneHasIt) {
  // The value 7 is neither on nor off, so the start must not touch the setting, its icons or its
  // stored value.
  for (const char* key : {"Sound", "Music", "vibration"}) this->game.Settings().SetInt(key, 7);
  this->Boot();

  // Both icons of each pair stay visible, since the scene builds them that way and only a known
  // value hides one.
  for (const char* icon : {"soundon", "soundoff", "musicon", "musicoff", "vibrationon", "vibrationoff"})
    EXPECT_TRUE(this->Shown(icon)) << icon;
  for (const char* key : {"Sound", "Music", "vibration"}) EXPECT_EQ(this->Stored(key), 7) << key;
  EXPECT_EQ(this->rig->efx.volume, 1.0f);
  EXPECT_TRUE(this->rig->music.IsPlaying());
  // Full volume in both panels: the in-game panel's 0.1 is set when it turns the music on, which
  // does not happen here.
  EXPECT_EQ(this->rig->music.volume, 1.0f);
  EXPECT_TRUE(this->rig->vibration.isVibrate);
  EXPECT_EQ(PulseLog::Count(), 0u);
  EXPECT_EQ(this->Clicks(), 0u);
}

TYPED_TEST(SettingsPanelTest, PressingAnIconSwitchesItsSettingStoresItAndSwapsTheIcons) {
  // One press and what must follow: the key and its new value, the icon that takes the pressed
  // one's place, the number of new pulses, and a check that the services really changed.
  struct Step {
    const char* pressed;
    const char* key;
    int stored;
    const char* shownAfter;
    size_t pulses;
    std::function<bool(const SoundRig&)> applied;
  };
  const float musicOn = Differences<TypeParam>::kMusicOnVolume;
  // The order matters, as each step starts from the state the one before left: soundon hides
  // itself and shows soundoff, which the next step presses. Each setting goes off and on again, so
  // vibration is on for the sound and music steps and their pulses can be felt.
  const std::vector<Step> steps = {
      {"soundon", "Sound", 1, "soundoff", 1,
       [](const SoundRig& r) { return r.efx.volume == 0.0f && r.voice.volume == 0.0f; }},
      {"soundoff", "Sound", 0, "soundon", 1,
       [](const SoundRig& r) { return r.efx.volume == 1.0f && r.voice.volume == 1.0f; }},
      {"musicon", "Music", 1, "musicoff", 1,
       [](const SoundRig& r) { return !r.music.IsPlaying(); }},
      {"musicoff", "Music", 0, "musicon", 1,
       [musicOn](const SoundRig& r) { return r.music.IsPlaying() && std::abs(r.music.volume - musicOn) < 1e-4f; }},
      {"vibrationoff", "vibration", 1, "vibrationon", 1, [](const SoundRig& r) { return !r.vibration.isVibrate; }},
      {"vibrationon", "vibration", 0, "vibrationoff", 0, [](const SoundRig& r) { return r.vibration.isVibrate; }},
  };
  this->Boot();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.pressed);
    // A second's pause lets the previous click end; one that still sounded would swallow the next
    // and spoil the count.
    this->game.Seconds(1.0);
    // Counts are taken before the press and compared as differences, so pulses and clicks from the
    // start or from earlier steps do not matter.
    const size_t pulses = PulseLog::Count();
    const size_t clicks = this->Clicks();

    this->Press(step.pressed);
    this->game.Seconds(1.0);

    EXPECT_EQ(this->Stored(step.key), step.stored);
    EXPECT_TRUE(this->Shown(step.shownAfter));
    EXPECT_FALSE(this->Shown(step.pressed));
    EXPECT_TRUE(step.applied(*this->rig));
    EXPECT_EQ(PulseLog::Count() - pulses, step.pulses);
    EXPECT_EQ(this->Clicks() - clicks, Differences<TypeParam>::kClicksPerToggle);
  }
}

TYPED_TEST(SettingsPanelTest, VibrationGivesOneLastPulseGoingOffAndNoneWhileOff) {
  this->Boot();
  // Drops the two pulses that the start gives, so the counts below begin at zero.
  PulseLog::Clear();
  this->Press("vibrationoff");
  EXPECT_EQ(PulseLog::Count(), 1u);
  this->Press("soundon");
  this->Press("musicon");
  this->Press("vibrationon");
  // Still the single pulse from switching vibration off: sound and music toggled while it was off
  // gave none, and neither did switching it on again.
  EXPECT_EQ(PulseLog::Count(), 1u);
  // Vibration is on again, so turning the sound back on brings the total to two.
  this->Press("soundoff");
  EXPECT_EQ(PulseLog::Count(), 2u);
}

TYPED_TEST(SettingsPanelTest, WithoutTheServicesTheTogglesStillStoreAndShowTheChoice) {
  testing_support::ExpectErrorLines({
      "Settings button sound: the reference is not set",
      "Sound on: the reference is not set",
      "Settings pulse: the reference is not set",
      "Music on: the reference is not set",
      "Vibration on: the reference is not set",
      "Sound off: the reference is not set",
      "In-game music volume: the reference is not set",
  });
  // Without the rig the panel finds no service at its start or at the press. Each missing one is
  // reported as an error line, and the handler goes on to store the choice and swap the icons.
  this->Boot(false);
  this->Press("soundon");

  EXPECT_EQ(this->Stored("Sound"), 1);
  // Only the pressed setting changes; the other two stay on.
  EXPECT_EQ(this->Stored("Music"), 0);
  EXPECT_EQ(this->Stored("vibration"), 0);
  EXPECT_TRUE(this->Shown("soundoff"));
  EXPECT_TRUE(this->Shown("musicon"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "Sound off"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "Settings pulse"));
}

// ---- what only one panel does --------------------------------------------------------

using TitleSettingsTest = SettingsPanelTest<SettingController>;
using InGameSettingsTest = SettingsPanelTest<InGamesetting>;

TEST_F(TitleSettingsTest, TheSettingsButtonOpensThePanelWithASoundAndItsAnimation) {
  Boot();
  game.Seconds(1.0);
  Press("SettingButton");
  EXPECT_TRUE(Shown("SettingPanel"));
  EXPECT_EQ(rig->Plays("PanelOpen"), 1u);
  EXPECT_TRUE(scene->opening.Enabled());
  // Twice the tween's 0.25 seconds, so the window has reached its full size.
  game.Seconds(0.5);
  EXPECT_NEAR(scene->window.transform.LocalScale().x, 1.0f, 1e-4f);

  Press("CrossButton");
  EXPECT_FALSE(Shown("SettingPanel"));
  EXPECT_EQ(rig->Plays("PanelClose"), 1u);
  // Closing switches the player off again, which leaves it ready to be enabled by the next
  // opening.
  EXPECT_FALSE(scene->opening.Enabled());
}

TEST_F(TitleSettingsTest, EveryLinkClicksAndOpensItsAddress) {
  struct Link {
    const char* button;
    std::string address;
  };
  const std::vector<Link> links = {
      {"PrivacyButton", "https://catsalon.example/privacy"},
      {"RateButton", "https://store.example/details?id=com.catsalon.test"},
      {"MoreGamesButton", "https://catsalon.example/games"},
  };
  // The rating link carries the application's id, so the id is set to a known value before the
  // button is pressed.
  game.World().Platform().SetApplicationId("com.catsalon.test");
  Boot();
  for (const Link& link : links) {
    SCOPED_TRACE(link.button);
    // The pause keeps this link's click from overlapping the last one, so that each press adds
    // exactly one.
    game.Seconds(1.0);
    const size_t clicks = Clicks();
    Press(link.button);
    ASSERT_FALSE(game.World().Platform().OpenedLinks().empty());
    EXPECT_EQ(game.World().Platform().OpenedLinks().back(), link.address);
    EXPECT_EQ(Clicks(), clicks + 1);
  }
}

TEST_F(TitleSettingsTest, APanelWithoutItsTweenPlayerStillOpens) {
  testing_support::ExpectErrorLines({
      "Settings panel 'SettingsCanvas/SettingPanel/Window' has no tween player to open with",
  });
  Boot();
  game.World().Destroy(scene->opening);
  // A frame passes so that the player is gone before the button looks for it.
  game.Frames(1);
  Press("SettingButton");

  EXPECT_TRUE(Shown("SettingPanel"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "no tween player"));
}

TEST_F(InGameSettingsTest, TheSettingsButtonShowsThePanelsFirstTwoPartsSilently) {
  Boot();
  // This panel switches the window and the shade rather than the panel around them. The outer
  // object is therefore on from the beginning and the two parts off, and closing must leave it
  // that way.
  scene->setting.SetActive(true);
  scene->window.SetActive(false);
  scene->shade.SetActive(false);
  game.Seconds(1.0);
  // Counts plays of any sound, not just the click, so that the silence is checked for opening and
  // closing alike.
  const size_t plays = rig->mixer.Plays().Count();

  Press("SettingButton");
  EXPECT_TRUE(Shown("Window"));
  EXPECT_TRUE(Shown("Shade"));
  EXPECT_TRUE(scene->opening.Enabled());

  Press("CrossButton");
  EXPECT_TRUE(Shown("SettingPanel"));
  EXPECT_FALSE(Shown("Window"));
  EXPECT_FALSE(Shown("Shade"));
  EXPECT_FALSE(scene->opening.Enabled());
  EXPECT_EQ(rig->mixer.Plays().Count(), plays);
}

}  // namespace

namespace {

// Also false when no object has the name, so it can be asked before the object exists.
bool ShownInGame(testing_support::MainSceneGame& play, const char* name) {
  engine::SceneObject* object = play.game.World().FindObject(name);
  return object && object->ActiveInHierarchy();
}

TEST(InGameSettingsInTheSalon, TheCardOpensAboveItsShadeClosesWithXAndNothingUnderItTakesTouches) {
  testing_support::MainSceneGame play;
  play.Boot();
  play.game.Seconds(1.2);  // the loading overlay is gone and the activity is on
  ASSERT_TRUE(play.Press("InGameSettingsButton"));
  play.game.Seconds(0.5);
  EXPECT_TRUE(ShownInGame(play, "InGameCard"));
  EXPECT_TRUE(ShownInGame(play, "Shade"));
  // Touch input for the activity is off while the card is open and must be on again after it
  // closes, or the level could not be played on.
  EXPECT_FALSE(UIManager::instance->TouchInput->ActiveSelf());
  // A press that is refused returns false, and here that is the wanted result: the button is still
  // in the scene, as the same press succeeds once the card is closed.
  EXPECT_FALSE(play.Press("TestDoneButton")) << "the activity's own button answers under the panel";
  EXPECT_FALSE(play.Press("HomeButton")) << "the home button answers under the panel";

  ASSERT_TRUE(play.Press("SoundOn"));
  // SoundOn is the icon shown while sound is on, so pressing it turns the sound off and stores 1.
  EXPECT_EQ(play.StoredInt("Sound"), 1);
  ASSERT_TRUE(play.Press("InGameClose"));
  EXPECT_FALSE(ShownInGame(play, "InGameCard"));
  EXPECT_FALSE(ShownInGame(play, "Shade"));
  EXPECT_TRUE(UIManager::instance->TouchInput->ActiveSelf());
  EXPECT_TRUE(play.Press("TestDoneButton"));
}

}  // namespace
