/*
 * Records game sessions, plays them back and compares what they leave behind. The first test does
 * this inside the process through PlaySession, the next drives ReplayInput frame by frame with a
 * recording written by hand, and another goes through the command line. A replay matches only if
 * the seed, the screen size, the frame lengths and the input all come from the recording. The
 * remaining tests cover a recording that cannot be written, the parsing of options and a start
 * without a display.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/options.h"
#include "app/replay/replay_input.h"
#include "app/window/play_session.h"
#include "engine/debug_log.h"
#include "engine/renderer.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "tests/support/expected_errors.h"
#include "tests/app/run_catsalon.h"
#include "tests/support/saved_keys.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/ui_driver.h"

namespace {

using testing_support::MainSceneGame;
using testing_support::SavedKeys;
using testing_support::TempDirectory;
using testing_support::TestActivity;

// What a session leaves behind: its saved keys and its last picture.
struct Outcome {
  std::map<std::string, std::string> keys;
  std::vector<engine::Rgba8> frame;
  long long frames = 0;
};

// The session is finished first, which completes the recording, and the settings are saved before
// their file is read. Both the recorded and the replayed game go through here, so their outcomes
// are taken at the same point.
Outcome Finish(MainSceneGame& play, PlaySession& session) {
  session.Finish();
  play.game.Settings().Save();
  Outcome outcome;
  outcome.keys = SavedKeys(play.game.DataDirectory() / "settings.db");
  const auto picture = play.game.World().Module<engine::Renderer>().Capture();
  // Copies the pixels, since the outcome outlives the world that drew them.
  outcome.frame.assign(picture->Data().begin(), picture->Data().end());
  outcome.frames = play.game.World().Time().frameCount;
  return outcome;
}

PlaySession::Options Headless() {
  PlaySession::Options options;
  options.headless = true;
  return options;
}

TEST(ReplayTest, ARecordedSessionPlaysBackToTheSameSavedKeysAndFrame) {
  TempDirectory folder;
  const auto file = folder.Path() / "session.rec";
  Outcome recorded;
  {
    // The block ends the recorded game before the second is built; the two would otherwise share
    // statics such as TestActivity::instance.
    PlaySession::Options options = Headless();
    options.recordTo = file;
    options.seed = 11;
    options.size = std::make_pair(600, 1000);
    PlaySession session(options);
    // The game takes its seed from the session, so the recorded and the replayed game draw the
    // same random numbers.
    MainSceneGame play({{"TestActivity", "TestActivity2D"}}, 30, session.Seed());
    // Attaching comes before Boot, so the recording holds the frames from the start.
    session.Attach(play.game.World());
    play.Boot();
    // A bit of everything a player does: finish an activity, scrub across the screen,
    // press home and wait for the title.
    ASSERT_TRUE(play.game.Runner().RunUntil([] { return static_cast<bool>(TestActivity::instance); }, 5.0));
    ASSERT_TRUE(play.Press("TestDoneButton"));
    // A drag over several points puts moves into the recording, not just presses and releases.
    play.game.Drag({{100, 200}, {180, 260}, {260, 420}, {300, 700}});
    play.game.Seconds(3.5);
    ASSERT_TRUE(play.Press("HomeButton"));
    play.game.Seconds(4.0);
    recorded = Finish(play, session);
  }
  ASSERT_FALSE(recorded.keys.empty());
  EXPECT_EQ(recorded.keys.at("HomeButtonState"), "integer:0");  // the title came back and took it

  // Neither seed nor size is set here: the checks below show 11 and 600 coming out of the file.
  PlaySession::Options options = Headless();
  options.replayFrom = file;
  PlaySession session(options);
  ASSERT_EQ(session.Error(), "");
  EXPECT_EQ(session.Seed(), 11u);
  MainSceneGame again({{"TestActivity", "TestActivity2D"}}, 30, session.Seed());
  session.Attach(again.game.World());
  EXPECT_EQ(again.game.World().Platform().ScreenWidth(), 600);
  // Input and frame lengths now come from the recording. A frame run before session.Run would
  // shift the replay and break the count compared below.
  again.game.World().Scenes().Load("MainScene");
  // With both optional arguments empty, the run ends with the recording.
  ASSERT_TRUE(session.Run(std::nullopt, std::nullopt));
  const Outcome replayed = Finish(again, session);
  // The count is checked first, since a frame more or less would explain the other differences.
  EXPECT_EQ(replayed.frames, recorded.frames);
  EXPECT_EQ(replayed.keys, recorded.keys);
  // Comparing inside EXPECT_TRUE gives a short message in place of a dump of pixels.
  EXPECT_TRUE(replayed.frame == recorded.frame) << "the last frames differ";
}

// Notes each focus change the game hears, with the frame it came in.
class FocusProbe : public engine::Component {
 public:
  std::vector<std::pair<bool, int64_t>> heard;

 protected:
  void OnApplicationFocus(bool focused) override { heard.emplace_back(focused, GetWorld().Time().frameCount); }
};

TEST(ReplayTest, RecordedKeysAndFocusActInTheFrameTheyCameBefore) {
  TempDirectory folder;
  const auto file = folder.Path() / "keys.rec";
  {
    std::ofstream out(file);
    out << RecordingHeader(1, 540, 960);
    // Frames count from 1 to match the world's frameCount: focus changes come at 10 and 12, keys
    // at 30.
    for (int frame = 1; frame <= 40; ++frame) {
      RecordedFrame line;
      line.realDelta = 1.0f / 60.0f;
      if (frame == 30) line.keys = {GameKey::Screenshot, GameKey::Home};
      if (frame == 10) line.focus = {false};
      // Three changes in a single frame must arrive one by one and in order, not merged into the
      // last.
      if (frame == 12) line.focus = {true, false, true};
      out << RecordingLine(line);
    }
    out << kRecordingEnd << "\n";
  }
  const LoadedRecording loaded = ReadRecording(file);
  ASSERT_TRUE(loaded.recording) << loaded.error;
  ReplayInput replay(*loaded.recording);
  MainSceneGame play;
  engine::World& world = play.game.World();
  // The replay prepares the world before the scene loads and before the first frame runs.
  replay.Begin(world);
  world.SetInputSource(&replay);
  world.Scenes().Load("MainScene");
  FocusProbe* probe = nullptr;
  world.Build([&] {
    engine::SceneObject& listener = world.CreateObject("FocusListener");
    // The listener has to survive the scene loads to hear the changes in frames 10 and 12.
    world.KeepAcrossLoads(listener);
    probe = &listener.AddComponent<FocusProbe>();
  }, nullptr);
  while (replay.FramesPlayed() < 29) world.Frame(replay.PrepareFrame(world));
  // All three changes of frame 12 carry that number, so none was put off to a later frame.
  const std::vector<std::pair<bool, int64_t>> focus{{false, 10}, {true, 12}, {false, 12}, {true, 12}};
  EXPECT_EQ(probe->heard, focus);
  // After 29 frames the home key has not acted yet; the next call plays frame 30, which holds it.
  EXPECT_EQ(play.StoredInt("HomeButtonState"), 0);
  world.Frame(replay.PrepareFrame(world));
  EXPECT_EQ(play.StoredInt("HomeButtonState"), 1);
  EXPECT_TRUE(UIManager::instance->InGameLoading->ActiveSelf());
  // The picture is named after its frame, filled up to six digits.
  EXPECT_TRUE(std::filesystem::exists(play.game.DataDirectory() / "screenshot-000030.png"));
  replay.RunToEnd(world);
  EXPECT_TRUE(replay.Finished());
  // The count equals the 40 recorded lines, so no frame was added or lost.
  EXPECT_EQ(world.Time().frameCount, 40);
}

TEST(ReplayTest, TheCommandLineRecordsAndReplaysASession) {
  // Each run gets its own data directory, so the replay starts without the first run's settings
  // and has to produce the same keys itself.
  TempDirectory recordedData, replayedData, folder;
  const std::string file = (folder.Path() / "cli.rec").string();
  const auto recorded = testing_support::RunCatsalonWith(
      {"--headless", "--frames", "150", "--seed", "5", "--size", "600x1000", "--record", file, "--data-dir",
       recordedData.Path().string()});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  std::ifstream head(file);
  std::string magic, seed, screen;
  // The first line is read just to reach the seed and the screen size behind it.
  std::getline(head, magic);
  std::getline(head, seed);
  std::getline(head, screen);
  EXPECT_EQ(seed, "seed 5");
  EXPECT_EQ(screen, "screen 600 1000");

  // The recording decides the length: --frames 3 gives way to its 150 frames.
  const auto replayed = testing_support::RunCatsalonWith(
      {"--headless", "--replay", file, "--frames", "3", "--data-dir", replayedData.Path().string()});
  ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
  EXPECT_NE(replayed.output.find("150 frames"), std::string::npos) << replayed.output;  // the recording's length
  const auto keys = SavedKeys(recordedData.Path() / "settings.db");
  EXPECT_FALSE(keys.empty());
  EXPECT_EQ(SavedKeys(replayedData.Path() / "settings.db"), keys);

  std::ofstream(folder.Path() / "bad.rec") << "catsalon-recording 1\nseed 5\nscreen 540 960\nf 0.1 k dance\nend\n";
  const auto bad = testing_support::RunCatsalonWith(
      {"--headless", "--replay", (folder.Path() / "bad.rec").string(), "--data-dir", replayedData.Path().string()});
  // An unreadable recording ends the program with code 2 instead of starting a game without it.
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("bad.rec:4: unknown key 'dance'"), std::string::npos) << bad.output;
}

TEST(ReplayTest, ARecordingThatCannotBeWrittenLeavesTheSessionRunning) {
  // Both messages are announced in advance, as they are part of the expected behaviour here: one
  // about the file, one about the frames it holds.
  testing_support::ExpectErrorLines({
      "Recording: cannot write /no/such/folder/session.rec; this session is not recorded",
      "Recording: /no/such/folder/session.rec holds only the first 0 frames of the session",
  });
  // Clearing the log makes the check at the end look at this session's messages alone.
  engine::DebugLog::Clear();
  PlaySession::Options options = Headless();
  options.recordTo = "/no/such/folder/session.rec";
  PlaySession session(options);
  MainSceneGame play;
  session.Attach(play.game.World());
  play.Boot();
  // The activity can appear only if frames go on running after the failed recording.
  play.game.Seconds(1.1);
  EXPECT_TRUE(TestActivity::instance);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "cannot write /no/such/folder/session.rec"));
}

TEST(SessionOptionsTest, SizesAndRecordingsOnTheCommandLine) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;  // empty: accepted
  };
  // Sizes are refused for a missing, zero, oversized or non-numeric side and for a third part. An
  // empty file name counts as missing, and recording excludes replaying.
  const Case cases[] = {
      {{"--size", "720x1280"}, ""},
      {{"--size", "720"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "0x960"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "540x5000"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "axb"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "540x960x2"}, "--size needs WIDTHxHEIGHT"},
      {{"--size"}, "--size needs a value"},
      {{"--record", "a.rec"}, ""},
      {{"--replay", ""}, "--replay needs a file"},
      {{"--record", "a.rec", "--replay", "b.rec"}, "cannot be used together"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const ParsedOptions parsed = ParseOptions(c.arguments);
    // The accepted cases need a branch of their own, because a search for an empty text succeeds
    // in any message.
    if (c.error.empty()) EXPECT_EQ(parsed.error, "");
    else EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
  }
  const AppOptions options = ParseOptions({"--size", "720x1280", "--record", "a.rec"}).options;
  EXPECT_EQ(options.size, std::make_pair(720, 1280));
  EXPECT_EQ(options.recordTo, "a.rec");
}

TEST(SessionOptionsTest, WithoutADisplayTheGameRunsHeadlessSayingSoOnce) {
  TempDirectory data;
  // The names in the second list are the variables by which X11 and Wayland programs find their
  // display. Since --headless is not given, the program has to choose it by itself.
  const auto run = testing_support::RunCatsalonWith({"--frames", "5", "--data-dir", data.Path().string()},
                                                    {"DISPLAY", "WAYLAND_DISPLAY"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const size_t said = run.output.find("No display");
  // Must stop here if the text is missing: npos + 1 wraps to 0 and the second search would then
  // pass for the wrong reason.
  ASSERT_NE(said, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("No display", said + 1), std::string::npos);
  EXPECT_NE(run.output.find("5 frames"), std::string::npos);
}

}  // namespace
