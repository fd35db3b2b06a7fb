#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "app/audio/sound_bridge.h"
#include "app/audio/synthesis.h"
#include "app/audio/voice_mixer.h"
#include "engine/debug_log.h"
#include "tests/support/main_scene_game.h"
#include "tests/support/test_world.h"

namespace {

using synthesis::Voice;

constexpr int kRate = 8000;

float Loudness(const std::vector<float>& samples) {
  if (samples.empty()) return 0.0f;
  const double sum = std::accumulate(samples.begin(), samples.end(), 0.0, [](double a, float s) { return a + s * s; });
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

std::vector<float> Mix(VoiceMixer& mixer, int count) {
  std::vector<float> out(static_cast<size_t>(count));
  mixer.Mix(out.data(), count);
  return out;
}

// A clip whose every sample says where it is: sample i is i / 10000.
engine::AudioClipPtr Ramp(int samples, const char* name = "Ramp") {
  auto clip = engine::AudioClip::Make(name, static_cast<float>(samples) / kRate);
  clip->sampleRate = kRate;
  for (int i = 0; i < samples; ++i) clip->samples.push_back(static_cast<float>(i) / 10000.0f);
  return clip;
}

engine::AudioClipPtr Level(float value, float seconds) {
  auto clip = engine::AudioClip::Make("Level", seconds);
  clip->sampleRate = kRate;
  clip->samples.assign(static_cast<size_t>(seconds * kRate), value);
  return clip;
}

TEST(SynthesisTest, EveryClipOfTheGameSoundsForItsLengthAndAlwaysTheSame) {
  struct Case {
    const char* name;
    float seconds;
    Voice voice;
  };
  const Case cases[] = {
      {"IngameBG", 2.0f, Voice::Music},        {"titleBGM", 1.0f, Voice::Music},
      {"SpraySound", 0.8f, Voice::Hiss},       {"HairDrying", 0.5f, Voice::Hiss},
      {"Nailcutting", 0.6f, Voice::Snip},      {"EyePluck", 0.3f, Voice::Snip},
      {"ClockTicking", 1.2f, Voice::Tick},     {"playVoiceline", 1.6f, Voice::Warble},
      {"Comments2", 1.6f, Voice::Warble},      {"btnsound", 0.15f, Voice::Chime},
      {"CoinsCollection", 1.0f, Voice::Chime}, {"GalleryChime", 0.6f, Voice::Chime},
  };
  std::vector<std::vector<float>> made;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(synthesis::VoiceFor(c.name), c.voice);
    const std::vector<float> samples = synthesis::Synthesise(c.name, c.seconds, kRate);
    ASSERT_EQ(samples.size(), static_cast<size_t>(std::lround(c.seconds * kRate)));
    EXPECT_GT(Loudness(samples), 0.01f);
    EXPECT_LE(std::abs(*std::max_element(samples.begin(), samples.end(),
                                         [](float a, float b) { return std::abs(a) < std::abs(b); })),
              1.0f);
    EXPECT_EQ(samples.front(), 0.0f);  // faded in and out: no click at either end
    EXPECT_LT(std::abs(samples.back()), 0.01f);
    EXPECT_EQ(samples, synthesis::Synthesise(c.name, c.seconds, kRate));
    for (const auto& other : made) EXPECT_NE(samples, other);
    made.push_back(samples);
  }
}

TEST(SynthesisTest, ClipsWithoutALengthGetNothingAndFilledClipsKeepTheirSamples) {
  for (float bad : {0.0f, -1.0f, NAN, INFINITY}) EXPECT_TRUE(synthesis::Synthesise("btnsound", bad, kRate).empty());
  EXPECT_TRUE(synthesis::Synthesise("btnsound", 1.0f, 0).empty());
  // A broken length cannot take all the memory there is.
  EXPECT_EQ(synthesis::Synthesise("IngameBG", 1e9f, 100).size(), 120u * 100u);

  auto silent = engine::AudioClip::Make("Nothing", 0.0f);
  synthesis::EnsureSamples(*silent, kRate);
  EXPECT_TRUE(silent->samples.empty());
  EXPECT_EQ(silent->sampleRate, 0);
  auto recorded = Level(0.5f, 0.1f);
  synthesis::EnsureSamples(*recorded, 44100);
  EXPECT_EQ(recorded->sampleRate, kRate);
  EXPECT_EQ(recorded->samples.front(), 0.5f);
}

TEST(VoiceMixerTest, GainsGlideAndTheMasterScalesTheSum) {
  VoiceMixer mixer(kRate);
  const auto level = Level(0.5f, 2.0f);
  mixer.Submit({{1, level, 1.0f, 1.0f, false, false, 0.0}}, 1.0f);
  std::vector<float> out = Mix(mixer, 400);
  EXPECT_LT(out.front(), 0.01f);  // rising from silence, not jumping
  EXPECT_FLOAT_EQ(out.back(), 0.5f);

  mixer.Submit({{1, level, 0.5f, 1.0f, false, false, 0.0}}, 0.5f);
  out = Mix(mixer, 400);
  EXPECT_GT(out.front(), 0.2f);  // the same voice: it goes on, only softer
  EXPECT_FLOAT_EQ(out.back(), 0.125f);

  mixer.Submit({{1, level, NAN, 1.0f, false, false, 0.0}}, 1.0f);
  EXPECT_FLOAT_EQ(Mix(mixer, 400).back(), 0.0f);
}

TEST(VoiceMixerTest, VoicesHoldTheirPlaceEndAtTheirEndAndLoopWhenAsked) {
  VoiceMixer mixer(kRate);
  const auto ramp = Ramp(1000);
  VoiceMixer::Wish once{1, ramp, 1.0f, 1.0f, false, false, 0.05};  // starts 400 samples in
  mixer.Submit({once}, 1.0f);
  std::vector<float> out = Mix(mixer, 200);
  EXPECT_NEAR(out.back(), 0.0599f, 1e-4f);

  once.held = true;
  mixer.Submit({once}, 1.0f);
  Mix(mixer, 500);
  once.held = false;
  mixer.Submit({once}, 1.0f);
  out = Mix(mixer, 200);
  EXPECT_NEAR(out.back(), 0.0799f, 2e-3f);  // on from about where it was held

  out = Mix(mixer, 1000);
  EXPECT_EQ(out.back(), 0.0f);  // past its end
  EXPECT_EQ(mixer.ActiveVoices(), 0u);
  mixer.Submit({once}, 1.0f);  // the game still names it: it does not start again
  EXPECT_EQ(Mix(mixer, 100).back(), 0.0f);

  VoiceMixer looping(kRate);
  looping.Submit({{2, ramp, 1.0f, 2.0f, true, false, 0.0}}, 1.0f);  // twice as fast
  out = Mix(looping, 600);
  EXPECT_NEAR(out[549], 0.0098f, 1e-4f);  // 1100 samples in: 100 into its second round
}

TEST(VoiceMixerTest, AVoiceTheGameNoLongerNamesFadesOutAndGoes) {
  VoiceMixer mixer(kRate);
  const auto loud = Level(0.5f, 5.0f), soft = Level(0.25f, 5.0f);
  mixer.Submit({{1, loud, 1.0f, 1.0f, true, false, 0.0}, {2, soft, 1.0f, 1.0f, true, false, 0.0}}, 1.0f);
  Mix(mixer, 400);
  EXPECT_EQ(mixer.ActiveVoices(), 2u);
  mixer.Submit({{2, soft, 1.0f, 1.0f, true, false, 0.0}}, 1.0f);
  std::vector<float> out = Mix(mixer, 400);
  EXPECT_GT(out.front(), 0.7f);  // fading, not cut
  EXPECT_FLOAT_EQ(out.back(), 0.25f);
  EXPECT_EQ(mixer.ActiveVoices(), 1u);
  // Clips without samples are no voice at all.
  mixer.Submit({{3, engine::AudioClip::Make("Empty", 1.0f), 1.0f, 1.0f, false, false, 0.0}}, 1.0f);
  Mix(mixer, 400);
  EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

// The main scene with its own sound service, heard through a mixer the test pulls from.
class HeardGame {
 public:
  HeardGame(int sound, int music) {
    if (sound >= 0) play.game.Settings().SetInt("Sound", sound);
    if (music >= 0) play.game.Settings().SetInt("Music", music);
    play.game.World().Module<SoundBridge>().Attach(mixer);
    play.Boot();
  }
  // The loudness of the next tenth of a second.
  float Listen() { return Loudness(Mix(*mixer, kRate / 10)); }

  std::shared_ptr<VoiceMixer> mixer = std::make_shared<VoiceMixer>(kRate);
  testing_support::MainSceneGame play;
};

TEST(SoundBridgeTest, ThePlayersSoundAndMusicSwitchesAreHeard) {
  struct Case {
    int sound, music;      // as stored: 0 on, 1 off
    bool heardAtPlay;      // the play button's chime and the cat's line
    bool heardLater;       // the music, once the effects and lines have ended
  };
  const Case cases[] = {{0, 0, true, true}, {1, 0, true, true}, {0, 1, true, false}, {1, 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Sound " << c.sound << ", Music " << c.music);
    HeardGame heard(c.sound, c.music);
    heard.play.game.Seconds(0.1);
    EXPECT_EQ(heard.Listen() > 0.001f, c.heardAtPlay);
    heard.play.game.Seconds(5.0);  // past the cat's greeting on the title's way out
    heard.Listen();  // what was still fading
    EXPECT_EQ(heard.Listen() > 0.001f, c.heardLater);
  }
}

TEST(SoundBridgeTest, ClipsGetTheirSoundWhenTheyFirstPlay) {
  HeardGame heard(-1, -1);
  heard.play.game.Seconds(0.1);
  const engine::AudioClip& music = *heard.play.game.World().FindObject("BackgroundmusicSource")->GetComponent<engine::AudioSource>()->PlayingClip();
  EXPECT_EQ(music.sampleRate, kRate);
  EXPECT_EQ(music.samples.size(), static_cast<size_t>(std::lround(music.length * kRate)));
}

// A bare world with one source, for what the game itself never does.
struct OneSource {
  OneSource() {
    game.World().Module<SoundBridge>().Attach(mixer);
    source.clip = Level(0.5f, 2.0f);
    source.clip->name = "Hum";
    source.loop = true;
    game.Frames(1);
  }
  float Listen() { return Loudness(Mix(*mixer, kRate / 10)); }

  testing_support::TestWorld game;
  std::shared_ptr<VoiceMixer> mixer = std::make_shared<VoiceMixer>(kRate);
  engine::AudioSource& source = game.World().CreateObject("Speaker").AddComponent<engine::AudioSource>();
};

TEST(SoundBridgeTest, PausesVolumesAndStopsOfASourceAreHeard) {
  OneSource one;
  one.source.Play();
  one.game.Frames(1);
  EXPECT_NEAR(one.Listen(), 0.5f, 0.05f);
  one.source.volume = 0.5f;
  one.game.Frames(1);
  one.Listen();
  EXPECT_NEAR(one.Listen(), 0.25f, 0.01f);
  one.source.Pause();
  one.game.Frames(1);
  one.Listen();
  EXPECT_EQ(one.Listen(), 0.0f);
  one.source.UnPause();
  one.game.World().Module<engine::AudioMixer>().SetPaused(true);  // the game's own pause
  one.game.Frames(1);
  one.Listen();
  EXPECT_EQ(one.Listen(), 0.0f);
  one.game.World().Module<engine::AudioMixer>().SetPaused(false);
  one.source.mute = true;
  one.game.Frames(1);
  one.Listen();
  EXPECT_EQ(one.Listen(), 0.0f);
  one.source.mute = false;
  one.source.Stop();
  one.game.Frames(1);
  one.Listen();
  EXPECT_EQ(one.Listen(), 0.0f);
  EXPECT_EQ(one.mixer->ActiveVoices(), 0u);
}

TEST(SoundBridgeTest, OneShotsSoundOverTheMainClipUntilTheSourceStops) {
  OneSource one;
  one.source.Play();
  one.game.Frames(1);
  one.Listen();
  one.source.PlayOneShot(one.source.clip, 0.5f);  // the same hum, half as loud, on top
  one.game.Frames(1);
  one.Listen();
  EXPECT_NEAR(one.Listen(), 0.75f, 0.02f);
  one.source.Stop();
  one.game.Frames(1);
  one.Listen();
  EXPECT_EQ(one.Listen(), 0.0f);

  // A one-shot of a clip no source ever held is logged once, not guessed at.
  engine::DebugLog::Clear();
  auto stranger = engine::AudioClip::Make("Stranger", 1.0f);
  for (int i = 0; i < 2; ++i) {
    one.source.PlayOneShot(stranger);
    one.game.Frames(1);
  }
  EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Warning, "Stranger"));
}

// The bridge reads the play log as a window that moves on: plays past its capacity are
// still heard, and only the new ones.
TEST(SoundBridgeTest, PlaysBeyondTheLogsCapacityAreStillHeard) {
  OneSource one;
  for (size_t i = 0; i < engine::PlayLog::kCapacity + 3; ++i) {
    one.source.Play();
    one.source.Stop();
  }
  one.game.Frames(1);
  one.Listen();
  EXPECT_EQ(one.Listen(), 0.0f);
  one.source.PlayOneShot(one.source.clip);
  one.game.Frames(1);
  one.Listen();
  EXPECT_NEAR(one.Listen(), 0.5f, 0.05f);
}

}  // namespace
