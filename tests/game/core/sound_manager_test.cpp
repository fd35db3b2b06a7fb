/*
 * Exercises the sound manager's sources for music, effects, the looping effect layer and voice
 * lines, along with the throwaway objects for independent sounds. Most tests start a sound,
 * advance the world by frames or seconds, and compare the source's state with the mixer's log of
 * plays. The thread through many of them is the duck, in which a playing effect or line lowers the
 * music and its end brings the music back. Later tests run the same operations with the sound
 * switched off and with missing clips, using a fresh world for each case because a busy source
 * refuses some calls.
 */
#include "game/core/SoundManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "tests/support/expected_errors.h"
#include "tests/game/core/sound_rig.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/test_world.h"

namespace {

using engine::AudioSource;
using engine::DebugLog;
using engine::LogLevel;
using engine::PlayRecord;
using engine::Ref;
using engine::SceneObject;
using sound_rig::SoundRig;
using testing_support::TestWorld;

// One frame of the simulated clock, used to step just before or just past the moment a clip ends.
constexpr double kFrame = 1.0 / 60.0;

// The members are built in the order they are declared: the rig needs the world, and the sound
// reference points into the rig. Changing that order would use an object before it exists.
class SoundManagerTest : public ::testing::Test {
 protected:
  // Needs at least one recorded play, since the last entry of an empty log cannot be read.
  const PlayRecord& LastPlay() const { return rig.mixer.Plays().Entries().back(); }
  size_t SourceCount() { return game.World().FindAll<AudioSource>().size(); }

  // After `frames` frames from the mark, the music has `volume`.
  struct VolumeAt {
    int frames;
    float volume;
  };
  void MarkTime() { framesSinceMark_ = 0; }
  // The frame numbers count from the mark and must rise, because only the difference to the
  // previous point is run. Points 3, 6 and 59 advance the world by 3, 3 and 53 frames, and a
  // second call carries on from 59.
  void ExpectMusicOverTime(const std::vector<VolumeAt>& timeline) {
    for (const VolumeAt& point : timeline) {
      game.Frames(point.frames - framesSinceMark_);
      framesSinceMark_ = point.frames;
      EXPECT_NEAR(rig.music.volume, point.volume, 1e-4f) << "after " << point.frames << " frames";
    }
  }

  TestWorld game;
  SoundRig rig{game.World()};
  SoundManager& sound = rig.sound;

 private:
  int framesSinceMark_ = 0;
};

TEST_F(SoundManagerTest, WakePublishesOneInstanceThatOutlivesSceneLoads) {
  EXPECT_EQ(SoundManager::instance.Get(), &sound);
  EXPECT_TRUE(game.World().IsKeptAcrossLoads(rig.root));

  Ref<SceneObject> copy = &game.World().CreateObject("SoundManager copy");
  copy->AddComponent<SoundManager>();
  // The registered scene is empty, so whatever is still there after the load was kept across it.
  game.World().Scenes().Register("Salon", 0, [](engine::Scene&) {});
  game.World().Scenes().Load("Salon");
  game.Frames(2);

  // The reference turns false once its object is destroyed, which shows that the second manager is
  // gone while the first remains the published one.
  EXPECT_FALSE(copy);
  EXPECT_EQ(SoundManager::instance.Get(), &sound);
  EXPECT_TRUE(rig.music.IsPlaying());
}

TEST_F(SoundManagerTest, AnEffectDucksTheMusicForItsLengthThenAlwaysBringsItBackToFull) {
  // Starts below full volume, so the end of the duck can be seen to return to 1.0 rather than to
  // the volume found at the start.
  rig.music.volume = 0.2f;  // lowered for the play, as the play button does
  sound.PlaySingle(sound.Donebutton);
  MarkTime();
  EXPECT_EQ(LastPlay().clip, "Donebutton");
  EXPECT_FALSE(rig.efx.loop);

  // The music falls in a straight line over six frames, so halfway from 0.2 to 0.1 it stands at
  // 0.15, and it then holds 0.1 while the effect plays.
  ExpectMusicOverTime({{3, 0.15f}, {6, 0.1f}, {59, 0.1f}});
  EXPECT_TRUE(rig.efx.IsPlaying());
  // The effect lasts 60 frames. The rise also takes six frames, which puts it at 0.55 after three
  // of them and at 1.0 by frame 66.
  ExpectMusicOverTime({{60, 0.1f}, {63, 0.55f}, {66, 1.0f}, {120, 1.0f}});
  EXPECT_FALSE(rig.efx.IsPlaying());
}

TEST_F(SoundManagerTest, APlayingEffectIsNeverCutAndKeepsItsDuck) {
  sound.PlaySingle(sound.ActivityDone);
  game.Seconds(1.0);
  sound.PlaySingle(sound.btnsound);

  EXPECT_EQ(rig.Plays("btnsound"), 0u);
  EXPECT_EQ(rig.efx.PlayingClip(), sound.ActivityDone);
  game.Seconds(0.5);  // a duck for the click would have ended by now
  EXPECT_NEAR(rig.music.volume, 0.1f, 1e-4f);
  // This adds up to 2.1 seconds and one frame since the effect began: two seconds of clip, six
  // frames of rise and one frame to spare.
  game.Seconds(0.6 + kFrame);
  EXPECT_NEAR(rig.music.volume, 1.0f, 1e-4f);
}

TEST_F(SoundManagerTest, ALaterDuckDecidesWhenTheMusicComesBack) {
  sound.PlaySingle(sound.btnsound);
  // Six frames let the first duck reach 0.1 before the voice line starts its own.
  game.Frames(6);
  sound.PlayVoiceline(sound.playVoiceline);
  MarkTime();

  // The click's own ending must not lift the music at frame 30. The rise waits for the voice line,
  // which ends 120 frames after the mark, and is complete at 126.
  ExpectMusicOverTime({{30, 0.1f}, {120, 0.1f}, {123, 0.55f}, {126, 1.0f}});
}

TEST_F(SoundManagerTest, StoppingAnEffectHalfwayThroughItsDuckBringsTheMusicBack) {
  sound.PlaySingle(sound.ActivityDone);
  game.Seconds(0.5);
  sound.StopPlaySingle();
  MarkTime();

  EXPECT_FALSE(rig.efx.IsPlaying());
  EXPECT_FALSE(rig.efx.loop);
  // Stopping early starts the six-frame rise at once. The last point lies far past the clip's
  // normal end, so a leftover step of the old duck would show there.
  ExpectMusicOverTime({{3, 0.55f}, {6, 1.0f}, {300, 1.0f}});
}

TEST_F(SoundManagerTest, StoppingAnEffectWithoutADuckLeavesALowMusicAlone) {
  rig.music.volume = 0.1f;  // the in-game panel keeps the music low
  // PlayMulti starts no duck, so stopping it has no music to restore and must not raise the volume
  // set above.
  sound.PlayMulti(sound.HairDrying);
  game.Seconds(0.5);
  sound.StopPlaySingle();

  EXPECT_FALSE(rig.efx.IsPlaying());
  EXPECT_FALSE(rig.efx.loop);
  game.Seconds(1.0);
  EXPECT_FLOAT_EQ(rig.music.volume, 0.1f);
}

TEST_F(SoundManagerTest, ADraggedToolSoundsOnceThenLoopsUntilStopped) {
  sound.PlayMusicInDrag(sound.HairComb);
  // A drag sound does not interrupt the one already playing, so the second call leaves no play in
  // the log.
  sound.PlayMusicInDrag(sound.HairDrying);
  EXPECT_EQ(rig.efx.PlayingClip(), sound.HairComb);
  EXPECT_EQ(rig.Plays("HairDrying"), 0u);

  // PlayMulti, in contrast, replaces the running clip and turns looping on.
  sound.PlayMulti(sound.HairDrying);
  EXPECT_TRUE(rig.efx.loop);
  game.Seconds(7.0);
  EXPECT_EQ(rig.efx.PlayingClip(), sound.HairDrying);

  // Clearing the loop flag does not stop the clip by itself, and the stop follows as a separate
  // call.
  sound.PlayMusicInLoop(false);
  EXPECT_FALSE(rig.efx.loop);
  sound.StopPlaySingle();
  EXPECT_FALSE(rig.efx.IsPlaying());
}

TEST_F(SoundManagerTest, PlayingForSomeSecondsStopsTheEffectThen) {
  sound.PlaySingleForSec(sound.HairDrying, 1.0f);
  // The check falls one frame before the full second, and the two frames after it step past the
  // moment of the stop.
  game.Seconds(1.0 - kFrame);
  EXPECT_TRUE(rig.efx.IsPlaying());
  game.Frames(2);
  EXPECT_FALSE(rig.efx.IsPlaying());
}

TEST_F(SoundManagerTest, AnEndJingleComesBackAfterTheEffectsWereSilenced) {
  sound.PlayMulti(sound.HairDrying);
  // Despite its name this call stops the effect source and sets its volume to 0, which a later end
  // jingle must undo.
  sound.StopPlayingMusicWithVolume();
  EXPECT_FALSE(rig.efx.IsPlaying());
  EXPECT_EQ(rig.efx.volume, 0.0f);

  // The end jingle raises the effect volume to 1 by itself. This works after the silencing above
  // but not when the sound switch is off, where the same call plays at volume 0.
  sound.PlaySingleAtEnd(sound.ActivityDone);
  EXPECT_EQ(LastPlay().clip, "ActivityDone");
  EXPECT_EQ(LastPlay().volume, 1.0f);
  // Neither form of end jingle cuts one that is still playing, so Donebutton never reaches the
  // log.
  sound.PlaySingleAtEnd(sound.Donebutton);
  sound.PlaySingleAtEndAndStop(sound.Donebutton);
  EXPECT_EQ(rig.Plays("Donebutton"), 0u);
}

TEST_F(SoundManagerTest, TheEffectLayerLoopsOnItsOwnSource) {
  sound.PlayMusicEfxBGInLoop(sound.HairDrying);
  // The click uses the effect source, so the loop on the layer goes on undisturbed.
  sound.PlaySingle(sound.btnsound);
  EXPECT_TRUE(rig.effectLayer.loop);
  game.Seconds(4.0);
  EXPECT_EQ(rig.effectLayer.PlayingClip(), sound.HairDrying);
  EXPECT_EQ(rig.effectLayer.volume, 1.0f);

  sound.StopPlayingEfxBGMusicWithVolume();
  EXPECT_FALSE(rig.effectLayer.IsPlaying());
  EXPECT_EQ(rig.effectLayer.volume, 0.0f);
}

TEST_F(SoundManagerTest, TheMusicStopsChangesAndRestartsFromItsStartAtFullVolume) {
  // Two seconds of playing move the music away from its start, so the position of 0 checked later
  // proves a restart.
  game.Seconds(2.0);
  sound.StopBackgroundMusic();
  EXPECT_FALSE(rig.music.IsPlaying());
  EXPECT_EQ(rig.music.volume, 0.0f);

  // Changing the clip while the music is stopped only puts the new one in place, and the music
  // stays silent until it is started.
  sound.ChangeBackgroundMusic(sound.IngameBG);
  EXPECT_FALSE(rig.music.IsPlaying());
  sound.PlayBackgroundMusic();
  EXPECT_EQ(rig.music.PlayingClip(), sound.IngameBG);
  EXPECT_EQ(rig.music.Time(), 0.0);
  EXPECT_EQ(rig.music.volume, 1.0f);
  EXPECT_EQ(rig.Plays("IngameBG"), 1u);

  // The overload that takes a clip does not touch the music source: it plays on the effect layer.
  sound.PlayBackgroundMusic(sound.HairDrying);
  EXPECT_EQ(rig.effectLayer.PlayingClip(), sound.HairDrying);
}

TEST_F(SoundManagerTest, RestartingMissingMusicIsAWarningAndNothingElse) {
  // A missing source is tolerated with a warning, whereas a missing clip is logged as an error.
  sound.BackgroundmusicSource = nullptr;
  sound.PlayBackgroundMusic();
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Warning, "could not restart the music"));
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 0u);
}

TEST_F(SoundManagerTest, AVoiceLineIsNotCutByAnotherButARandomLineCutsIn) {
  sound.PlayVoiceline(sound.playVoiceline);
  // PlayVoiceline gives way to a line already running, while RandomizeVoiceLine below replaces it
  // each time.
  sound.PlayVoiceline(sound.Comments[0]);
  EXPECT_EQ(rig.voice.PlayingClip(), sound.playVoiceline);
  EXPECT_EQ(rig.Plays("Comments0"), 0u);

  std::vector<bool> heard(sound.Comments.size(), false);
  for (int line = 0; line < 30; ++line) {
    sound.RandomizeVoiceLine(sound.Comments);
    game.Frames(1);
    // Earlier hits are kept, so after thirty draws every comment must have been heard at least
    // once.
    for (size_t i = 0; i < heard.size(); ++i) heard[i] = heard[i] || rig.voice.PlayingClip() == sound.Comments[i];
    EXPECT_GE(rig.voice.pitch, sound.lowPitchRange);
    EXPECT_LE(rig.voice.pitch, sound.highPitchRange);
  }
  EXPECT_EQ(heard, std::vector<bool>(heard.size(), true));
}

TEST_F(SoundManagerTest, RandomEffectsCutInWithAPitchInRange) {
  // Leaves the source busy and looping, so the first random jingle has to cut in and clear the
  // loop flag.
  sound.PlayMulti(sound.HairDrying);
  std::vector<bool> heard(sound.ShortActivityEnd.size(), false);
  for (int jingle = 0; jingle < 30; ++jingle) {
    sound.RandomizeSfx(sound.ShortActivityEnd);
    for (size_t i = 0; i < heard.size(); ++i) heard[i] = heard[i] || rig.efx.PlayingClip() == sound.ShortActivityEnd[i];
    EXPECT_FALSE(rig.efx.loop);
    EXPECT_GE(rig.efx.pitch, sound.lowPitchRange);
    EXPECT_LE(rig.efx.pitch, sound.highPitchRange);
  }
  EXPECT_EQ(heard, std::vector<bool>(heard.size(), true));
}

// ---- the sound switch --------------------------------------------------------------------

TEST_F(SoundManagerTest, TheSoundSwitchSilencesAndStopsEffectsAndLinesAndQuietsTheEffectLayer) {
  sound.PlayMulti(sound.HairDrying);
  sound.PlayVoiceline(sound.playVoiceline);
  // Together with the two calls above, this keeps the effect, voice and layer sources all busy
  // before the switch is used.
  sound.PlayMusicEfxBGInLoop(sound.HairComb);

  sound.StopEfxWithVolume();
  EXPECT_FALSE(rig.efx.IsPlaying());
  EXPECT_FALSE(rig.voice.IsPlaying());
  EXPECT_EQ(rig.efx.volume, 0.0f);
  EXPECT_EQ(rig.voice.volume, 0.0f);
  // The layer is only turned down to 0 and keeps running, unlike the effect and the voice line,
  // which are stopped.
  EXPECT_TRUE(rig.effectLayer.IsPlaying());
  EXPECT_EQ(rig.effectLayer.volume, 0.0f);

  sound.PlayEfxWithVolume();
  // Switching the sound on restores the volumes but does not restart what was stopped.
  EXPECT_FALSE(rig.efx.IsPlaying());
  for (const AudioSource* source : {&rig.efx, &rig.voice, &rig.effectLayer}) EXPECT_EQ(source->volume, 1.0f);
}

// With the sound off these operations still start their clips and are logged, only at volume 0.
// The source column also pins where each one plays.
TEST(SoundManagerSoundOff, EveryEffectAndLinePlaysSilently) {
  struct Case {
    const char* name;
    std::function<void(SoundManager&)> play;
    const char* clip;
    const char* source;
  };
  const std::vector<Case> cases = {
      {"PlaySingle", [](SoundManager& s) { s.PlaySingle(s.btnsound); }, "btnsound", "efxSource"},
      {"PlayMulti", [](SoundManager& s) { s.PlayMulti(s.HairDrying); }, "HairDrying", "efxSource"},
      {"PlaySingleAtEnd", [](SoundManager& s) { s.PlaySingleAtEnd(s.ActivityDone); }, "ActivityDone", "efxSource"},
      {"PlaySingleAtEndAndStop", [](SoundManager& s) { s.PlaySingleAtEndAndStop(s.ActivityDone); }, "ActivityDone",
       "efxSource"},
      {"RandomizeSfx", [](SoundManager& s) { s.RandomizeSfx({s.Donebutton}); }, "Donebutton", "efxSource"},
      {"PlaySingleForSec", [](SoundManager& s) { s.PlaySingleForSec(s.HairDrying, 1.0f); }, "HairDrying",
       "efxSource"},
      {"PlayMusicInDrag", [](SoundManager& s) { s.PlayMusicInDrag(s.HairComb); }, "HairComb", "efxSource"},
      {"PlayMusicEfxBGInLoop", [](SoundManager& s) { s.PlayMusicEfxBGInLoop(s.HairDrying); }, "HairDrying",
       "efxBackgrondSource"},
      {"PlayBackgroundMusic(clip)", [](SoundManager& s) { s.PlayBackgroundMusic(s.HairComb); }, "HairComb",
       "efxBackgrondSource"},
      {"PlayVoiceline", [](SoundManager& s) { s.PlayVoiceline(s.playVoiceline); }, "playVoiceline",
       "VoiceLinesSource"},
      {"RandomizeVoiceLine", [](SoundManager& s) { s.RandomizeVoiceLine({s.playVoiceline}); }, "playVoiceline",
       "VoiceLinesSource"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a world of its own, because several of these operations refuse to play while
    // their source is busy.
    TestWorld game;
    SoundRig rig(game.World());
    rig.sound.StopEfxWithVolume();
    c.play(rig.sound);

    const PlayRecord& played = rig.mixer.Plays().Entries().back();
    EXPECT_EQ(played.clip, c.clip);
    // The path is made of object names in the scene, so the spelling in the table has to match
    // them exactly.
    EXPECT_EQ(played.sourcePath, std::string("SoundManager/") + c.source);
    EXPECT_EQ(played.volume, 0.0f);
  }
}

// Donebutton lasts one second even when unheard. Until then it blocks the click and holds the
// music at 0.1, and one frame after its end the click is accepted, still at volume 0.
TEST_F(SoundManagerTest, ASilencedEffectStillHoldsTheEffectSourceAndDucksForItsLength) {
  sound.StopEfxWithVolume();
  sound.PlaySingle(sound.Donebutton);
  game.Seconds(0.5);
  sound.PlaySingle(sound.btnsound);
  EXPECT_EQ(rig.Plays("btnsound"), 0u);
  EXPECT_NEAR(rig.music.volume, 0.1f, 1e-4f);

  game.Seconds(0.5 + kFrame);
  sound.PlaySingle(sound.btnsound);
  EXPECT_EQ(rig.Plays("btnsound"), 1u);
  EXPECT_EQ(LastPlay().volume, 0.0f);
}

// ---- sounds on objects of their own ------------------------------------------------------

TEST_F(SoundManagerTest, AnIndependentSoundLivesOnItsOwnObjectForTheClipsLength) {
  sound.PlayMulti(sound.HairDrying);
  sound.PlayIndependentSound(sound.CoinsCollection);

  // The holder is found by its name, a fixed prefix followed by the clip's name.
  SceneObject* holder = game.World().FindObject("IndependentSound CoinsCollection");
  ASSERT_NE(holder, nullptr);
  const auto* source = holder->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->PlayingClip(), sound.CoinsCollection);
  EXPECT_EQ(LastPlay().volume, 1.0f);
  EXPECT_EQ(rig.efx.PlayingClip(), sound.HairDrying);  // nothing was cut

  // The raw pointer would dangle once the holder is destroyed, while the reference can be asked
  // whether it still exists.
  Ref<SceneObject> held = holder;
  game.Seconds(1.0 - kFrame);
  EXPECT_TRUE(held);
  game.Frames(2);
  EXPECT_FALSE(held);
}

TEST_F(SoundManagerTest, WithSoundOffNeitherIndependentSoundMakesAnything) {
  sound.StopEfxWithVolume();
  // Both counts are taken after the switch, because an independent sound must then create no
  // source and log no play, unlike the shared sources, which play silently.
  const size_t sources = SourceCount();
  const size_t plays = rig.mixer.Plays().Count();
  sound.PlayIndependentSound(sound.CoinsCollection);
  sound.PlayIndependentSoundRandomPitch(sound.CoinsCollection, 0.8f, 1.2f);
  EXPECT_EQ(SourceCount(), sources);
  EXPECT_EQ(rig.mixer.Plays().Count(), plays);

  sound.PlayEfxWithVolume();
  sound.PlayIndependentSoundRandomPitch(sound.CoinsCollection, 0.8f, 1.2f);
  ASSERT_EQ(SourceCount(), sources + 1);
  EXPECT_EQ(LastPlay().clip, "CoinsCollection");
  EXPECT_EQ(LastPlay().volume, 1.0f);
  EXPECT_GE(LastPlay().pitch, 0.8f);
  EXPECT_LE(LastPlay().pitch, 1.2f);
  // One frame past the clip's second the temporary source is gone and the count is back where it
  // began.
  game.Seconds(1.0 + kFrame);
  EXPECT_EQ(SourceCount(), sources);
}

// The title's first sounds play before any settings panel has started.
TEST(SoundManagerLaunch, WithSoundTurnedOffThePlayButtonAndTheGreetingAreSilentFromTheFirstFrame) {
  testing_support::MainSceneGame play;
  // A stored value of 1 means the sound is off. It has to be written before the boot, since these
  // clips play during the start.
  play.game.Settings().SetInt("Sound", 1);
  play.Boot();
  const engine::PlayLog& plays = play.game.World().Module<engine::AudioMixer>().Plays();
  for (const char* clip : {"playbtn", "playVoiceline"}) {
    const PlayRecord* played = plays.Last(clip);
    // The lookup gives null for a clip that was never played, so this must hold before the volume
    // is read.
    ASSERT_NE(played, nullptr) << clip;
    EXPECT_EQ(played->volume, 0.0f) << clip << " on frame " << played->frame;
  }
}

// ---- faults of the scene -----------------------------------------------------------------

TEST(SoundManagerFaults, AMissingClipOrAnEmptyListIsAnErrorAndNothingPlays) {
  testing_support::ExpectErrorLines({
      "SoundManager.PlaySingle was given no clip; nothing plays",
      "SoundManager.PlayMulti was given no clip; nothing plays",
      "SoundManager.PlaySingleAtEnd was given no clip; nothing plays",
      "SoundManager.PlaySingleAtEndAndStop was given no clip; nothing plays",
      "SoundManager.RandomizeSfx was given no clips; nothing plays",
      "SoundManager.RandomizeSfx was given no clip; nothing plays",
      "SoundManager.PlaySingleForSec was given no clip; nothing plays",
      "SoundManager.PlayMusicInDrag was given no clip; nothing plays",
      "SoundManager.PlayMusicEfxBGInLoop was given no clip; nothing plays",
      "SoundManager.PlayIndependentSound was given no clip; nothing plays",
      "SoundManager.PlayIndependentSoundRandomPitch was given no clip; nothing plays",
      "SoundManager.PlayBackgroundMusic was given no clip; nothing plays",
      "SoundManager.ChangeBackgroundMusic was given no clip; nothing plays",
      "SoundManager.PlayVoiceline was given no clip; nothing plays",
      "SoundManager.RandomizeVoiceLine was given no clips; nothing plays",
  });
  struct Case {
    const char* operation;
    std::function<void(SoundManager&)> call;
  };
  // A default clip refers to no sound. The lambdas below capture it by reference, so it has to
  // outlive the table.
  const SoundManager::Clip none;
  const std::vector<Case> cases = {
      {"PlaySingle", [&](SoundManager& s) { s.PlaySingle(none); }},
      {"PlayMulti", [&](SoundManager& s) { s.PlayMulti(none); }},
      {"PlaySingleAtEnd", [&](SoundManager& s) { s.PlaySingleAtEnd(none); }},
      {"PlaySingleAtEndAndStop", [&](SoundManager& s) { s.PlaySingleAtEndAndStop(none); }},
      {"RandomizeSfx", [&](SoundManager& s) { s.RandomizeSfx({}); }},
      {"RandomizeSfx", [&](SoundManager& s) { s.RandomizeSfx({none}); }},
      {"PlaySingleForSec", [&](SoundManager& s) { s.PlaySingleForSec(none, 1.0f); }},
      {"PlayMusicInDrag", [&](SoundManager& s) { s.PlayMusicInDrag(none); }},
      {"PlayMusicEfxBGInLoop", [&](SoundManager& s) { s.PlayMusicEfxBGInLoop(none); }},
      {"PlayIndependentSound", [&](SoundManager& s) { s.PlayIndependentSound(none); }},
      {"PlayIndependentSoundRandomPitch", [&](SoundManager& s) { s.PlayIndependentSoundRandomPitch(none, 1, 2); }},
      {"PlayBackgroundMusic", [&](SoundManager& s) { s.PlayBackgroundMusic(none); }},
      {"ChangeBackgroundMusic", [&](SoundManager& s) { s.ChangeBackgroundMusic(none); }},
      {"PlayVoiceline", [&](SoundManager& s) { s.PlayVoiceline(none); }},
      {"RandomizeVoiceLine", [&](SoundManager& s) { s.RandomizeVoiceLine({}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    TestWorld game;
    SoundRig rig(game.World());
    // Gives the effect source a known clip, so a call that wrongly replaced it with nothing would
    // be noticed.
    rig.efx.clip = rig.sound.Donebutton;
    const size_t sources = game.World().FindAll<AudioSource>().size();
    const size_t plays = rig.mixer.Plays().Count();

    c.call(rig.sound);
    // Ten frames are longer than the six a duck needs to lower the music, so one started by
    // mistake would show in the volume below.
    game.Frames(10);

    EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, std::string("SoundManager.") + c.operation));
    EXPECT_EQ(rig.mixer.Plays().Count(), plays);
    EXPECT_EQ(rig.efx.clip, rig.sound.Donebutton);
    EXPECT_EQ(rig.music.clip, rig.sound.titleBGM);
    EXPECT_EQ(rig.music.volume, 1.0f);
    // No new source may appear either, which covers the independent sounds and the objects they
    // would create.
    EXPECT_EQ(game.World().FindAll<AudioSource>().size(), sources);
  }
}

}  // namespace
