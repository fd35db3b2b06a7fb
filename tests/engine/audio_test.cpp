/*
 * Plays audio sources on simulated game time and checks their position, their playing state and
 * the mixer's log of plays. A source takes its clip when Play is called and is moved on by the
 * world's frames, while one-shots run beside it without changing its clip or position. The mixer
 * is shared by the sources of a world: it can pause them together, holds the master volume and
 * records each accepted play. Refused plays leave an error or a warning in the debug log and no
 * entry in the play log.
 */
#include "engine/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioMixer;
using engine::AudioSource;
using engine::DebugLog;
using engine::LogLevel;
using engine::SceneObject;
using testing_support::TestWorld;

// Fixture with one source on 'SoundManager/Efx'. Its members build on one another, world first and
// source last, so their order of declaration matters.
class AudioTest : public ::testing::Test {
 protected:
  // The clip is set after the component is added, so adding a source cannot depend on having one.
  AudioSource& MakeSource(SceneObject& object, AudioClipPtr clip) {
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = std::move(clip);
    return source;
  }

  TestWorld game;
  AudioMixer& mixer = game.World().Module<AudioMixer>();
  SceneObject& manager = game.World().CreateObject("SoundManager");
  SceneObject& efx = manager.CreateChild("Efx");
  AudioClipPtr purr = AudioClip::Make("Purr", 1.0f);
  AudioClipPtr click = AudioClip::Make("btnsound", 0.25f);
  AudioSource& source = MakeSource(efx, purr);
};

TEST_F(AudioTest, PlaybackRunsForTheClipsLengthOfGameTimeThenStops) {
  game.Frames(2);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0);

  // The clip lasts 1 s, or 60 frames: 30 bring it to 0.5, after 59 it still plays, and the 60th
  // ends it. Time then reads 0 and PlayingClip is null, though source.clip is still set.
  game.Frames(30);
  EXPECT_NEAR(source.Time(), 0.5, 1e-5);
  game.Frames(29);
  EXPECT_TRUE(source.IsPlaying());
  game.Frames(1);  // exactly one second after the play
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0);
  EXPECT_EQ(source.PlayingClip(), nullptr);
}

// 1.25 s of a one-second loop leaves the position at 0.25. At pitch 2 a further 0.25 s adds 0.5,
// giving 0.75, so a new pitch acts on the running play without restarting it.
TEST_F(AudioTest, LoopingWrapsAndPitchSpeedsTimeUp) {
  source.loop = true;
  source.Play();
  game.Seconds(1.25);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.25, 1e-4);

  source.pitch = 2.0f;
  game.Seconds(0.25);
  EXPECT_NEAR(source.Time(), 0.75, 1e-4);

  source.pitch = std::nanf("");  // holds still rather than running off
  game.Seconds(0.25);
  EXPECT_NEAR(source.Time(), 0.75, 1e-4);
}

// The pause belongs to the mixer, so two sources on different objects must stop and resume
// together. IsPlaying stays true here, whereas pausing a single source turns it false.
TEST_F(AudioTest, PausingTheListenerHoldsEverySourceWhereItIs) {
  AudioSource& music = MakeSource(manager.CreateChild("Music"), AudioClip::Make("titleBGM", 10.0f));
  source.Play();
  music.Play();
  game.Seconds(0.5);

  mixer.SetPaused(true);
  game.Seconds(2.0);
  EXPECT_TRUE(mixer.IsPaused());
  EXPECT_NEAR(source.Time(), 0.5, 1e-4);
  EXPECT_NEAR(music.Time(), 0.5, 1e-4);
  EXPECT_TRUE(source.IsPlaying());  // held, not stopped

  mixer.SetPaused(false);
  game.Seconds(0.25);
  EXPECT_NEAR(source.Time(), 0.75, 1e-4);
  EXPECT_NEAR(music.Time(), 0.75, 1e-4);
}

TEST_F(AudioTest, PausingOneSourceHoldsItUntilItIsUnpaused) {
  source.Play();
  game.Seconds(0.25);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  game.Seconds(1.0);
  // The second spent paused is not made up later: after UnPause the position goes on from 0.25 to
  // 0.5.
  EXPECT_NEAR(source.Time(), 0.25, 1e-4);

  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  game.Seconds(0.25);
  EXPECT_NEAR(source.Time(), 0.5, 1e-4);

  source.Pause();
  source.Play();  // a new play starts over, unpaused
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0);
}

TEST_F(AudioTest, EveryPlayIsLoggedWithItsSourceTimeAndVolume) {
  game.Seconds(0.5);
  source.volume = 0.5f;
  source.Play();
  source.PlayOneShot(click, 0.5f);
  source.mute = true;
  source.pitch = 1.05f;
  source.Play();

  const auto& plays = mixer.Plays().Entries();
  // Fatal if it fails, since the entries are read by index below.
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, "Purr");
  EXPECT_EQ(plays[0].sourcePath, "SoundManager/Efx");
  EXPECT_NEAR(plays[0].gameTime, 0.5, 1e-4);
  EXPECT_EQ(plays[0].frame, game.World().Time().frameCount);
  EXPECT_FALSE(plays[0].oneShot);
  // A clip play logs the source's volume, 0.5; the one-shot multiplies it by its own scale, 0.5 *
  // 0.5 = 0.25. Entries keep the values from the moment of the play, so muting the source later
  // does not mark the first one as muted.
  EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
  EXPECT_FALSE(plays[0].muted);
  EXPECT_EQ(plays[1].clip, "btnsound");
  EXPECT_TRUE(plays[1].oneShot);
  EXPECT_FLOAT_EQ(plays[1].volume, 0.25f);
  EXPECT_TRUE(plays[2].muted);
  EXPECT_FLOAT_EQ(plays[2].pitch, 1.05f);

  EXPECT_EQ(mixer.Plays().Count("Purr"), 2u);
  // Last gives a pointer into the log's own entries, so it must not be used once Clear has run.
  EXPECT_EQ(mixer.Plays().Last("btnsound"), &plays[1]);
  EXPECT_EQ(mixer.Plays().Last("meow"), nullptr);
  mixer.Plays().Clear();
  EXPECT_EQ(mixer.Plays().Count(), 0u);
}

TEST_F(AudioTest, AOneShotSoundsOverTheClipWithoutTouchingIt) {
  source.Play();
  game.Seconds(0.5);
  source.PlayOneShot(click);
  source.PlayOneShot(click);  // one-shots overlap
  EXPECT_EQ(source.clip, purr);
  EXPECT_NEAR(source.Time(), 0.5, 1e-4);

  // The clip goes from 0.5 to its end at 1.0, while the shots started at 0.5 were over at 0.75.
  game.Seconds(0.5);  // the clip ends; the shots (0.25 s) ended before
  EXPECT_FALSE(source.IsPlaying());

  source.PlayOneShot(click);
  // A shot by itself counts as playing, yet Time stays 0 because it follows only the clip. The
  // shot's 0.25 s are 15 frames, so it lasts through 14 and ends on the 15th.
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0);
  game.Frames(14);
  EXPECT_TRUE(source.IsPlaying());
  game.Frames(1);
  EXPECT_FALSE(source.IsPlaying());

  source.PlayOneShot(click);
  source.Stop();  // stops the shots too
  EXPECT_FALSE(source.IsPlaying());
}

// Null, zero, negative and NaN lengths are refused by both Play and PlayOneShot. NaN needs its own
// case because comparisons such as "at most 0" are false for it.
TEST_F(AudioTest, AClipWithoutSoundIsAnErrorAndNothingPlays) {
  testing_support::ExpectErrorLines({
      "Audio source on 'SoundManager/Efx' has no clip to play",
      "Audio source on 'SoundManager/Efx': clip '",
  });
  struct Case {
    const char* name;
    AudioClipPtr clip;
  };
  const Case cases[] = {
      {"no clip", nullptr},
      {"zero length", AudioClip::Make("Silence", 0.0f)},
      {"negative length", AudioClip::Make("Backwards", -1.0f)},
      {"no number", AudioClip::Make("Garbled", std::nanf(""))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so the two errors counted are this case's own: one from Play and one
    // from PlayOneShot.
    DebugLog::Clear();
    source.clip = c.clip;
    source.Play();
    source.PlayOneShot(c.clip);
    EXPECT_EQ(DebugLog::Count(LogLevel::Error), 2u);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(mixer.Plays().Count(), 0u);
  }
  game.Frames(2);
}

// The new clip is checked before the running play is replaced. The play also holds its own clip,
// so clearing source.clip does not cut it off.
TEST_F(AudioTest, AnInvalidPlayLeavesTheCurrentOneAlone) {
  testing_support::ExpectErrorLines({"Audio source on 'SoundManager/Efx' has no clip to play"});
  source.Play();
  game.Seconds(0.25);
  source.clip = nullptr;
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.PlayingClip(), purr);
  EXPECT_NEAR(source.Time(), 0.25, 1e-4);
}

TEST_F(AudioTest, DeactivatingTheObjectStopsTheSourceAndSilencesPlays) {
  source.loop = true;
  source.Play();
  source.PlayOneShot(click);
  game.Seconds(0.5);

  // Switches off the parent, which must reach the source on its child. The refused play that
  // follows gives a warning and is not logged, so the count stays at the two earlier plays.
  manager.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Warning, "'SoundManager/Efx' cannot play 'Purr' while it is switched off"));
  EXPECT_EQ(mixer.Plays().Count(), 2u);

  manager.SetActive(true);
  EXPECT_FALSE(source.IsPlaying());  // it does not play on wake
  source.Play();
  game.Seconds(0.25);
  EXPECT_NEAR(source.Time(), 0.25, 1e-4);

  source.SetEnabled(false);
  EXPECT_FALSE(source.IsPlaying());
}

// playOnWake acts with the object's first frame, not when the component is added, which leaves
// time to set it. Later it acts directly on switching on: off and on again logs a second play with
// no frame between.
TEST_F(AudioTest, PlayOnWakePlaysAtStartAndOnEverySwitchOn) {
  SceneObject& voice = manager.CreateChild("Voice");
  AudioSource& line = MakeSource(voice, AudioClip::Make("playVoiceline", 2.0f));
  line.playOnWake = true;  // set after adding, as scene builders do
  EXPECT_FALSE(line.IsPlaying());
  game.Frames(1);
  EXPECT_TRUE(line.IsPlaying());

  voice.SetActive(false);
  voice.SetActive(true);
  EXPECT_TRUE(line.IsPlaying());
  EXPECT_EQ(mixer.Plays().Count("playVoiceline"), 2u);
  EXPECT_FALSE(source.IsPlaying());  // the other source never asked to
}

TEST_F(AudioTest, ADestroyedSourceLeavesTheMixerAlone) {
  source.Play();
  game.World().Destroy(efx);
  // The destroyed object is gone after these frames, so source and efx must not be used from here
  // on.
  game.Frames(3);
  SceneObject& other = game.World().CreateObject("Independent");
  AudioSource& shot = MakeSource(other, click);
  shot.Play();
  // Destroyed after a delay equal to the clip's 0.25 s, well within the half second run below.
  // Both plays stay in the log after their sources are gone.
  game.World().Destroy(other, click->length);
  game.Seconds(0.5);
  EXPECT_EQ(game.World().FindObject("Independent"), nullptr);
  EXPECT_EQ(mixer.Plays().Count(), 2u);
}

TEST_F(AudioTest, TheMasterVolumeIsClampedAndIgnoresNonsense) {
  testing_support::ExpectErrorLines({"Audio: the master volume must be a number"});
  mixer.SetVolume(0.4f);
  EXPECT_FLOAT_EQ(mixer.Volume(), 0.4f);
  mixer.SetVolume(3.0f);
  EXPECT_EQ(mixer.Volume(), 1.0f);
  mixer.SetVolume(-1.0f);
  EXPECT_EQ(mixer.Volume(), 0.0f);
  // The volume before this is 0, and NaN leaves it there; it is refused with an error, not clamped
  // like 3 and -1.
  mixer.SetVolume(std::nanf(""));
  EXPECT_EQ(mixer.Volume(), 0.0f);
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "master volume must be a number"));
}

// A long session plays without end: the log keeps the latest plays and counts them all.
TEST_F(AudioTest, ThePlayLogKeepsTheLatestPlaysAndCountsEvery) {
  const size_t plays = engine::PlayLog::kCapacity + 10;
  // Only the last play uses the other clip, so finding it at the back shows that the newest
  // entries stay. Count stops at the capacity while Total includes the ten that were pushed out,
  // and Clear resets both.
  for (size_t i = 0; i < plays; ++i) source.PlayOneShot(i + 1 == plays ? click : source.clip);
  EXPECT_EQ(mixer.Plays().Count(), engine::PlayLog::kCapacity);
  EXPECT_EQ(mixer.Plays().Total(), plays);
  EXPECT_EQ(mixer.Plays().Entries().back().clip, "btnsound");
  EXPECT_EQ(mixer.Plays().Last("btnsound"), &mixer.Plays().Entries().back());
  mixer.Plays().Clear();
  EXPECT_EQ(mixer.Plays().Total(), 0u);
}

}  // namespace
