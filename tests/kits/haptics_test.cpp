/*
 * Exercises the pulse log that haptics::Pulse writes to. Tests send pulses, some while a TestWorld
 * steps frames, then read the log back through Entries and Count, checking type, frame and game
 * time. The log is static state shared by the whole process, so the fixture empties it before and
 * after each test. Unknown types, concurrent callers and overflow are covered too.
 */
#include "kits/haptics/haptics.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace {

using engine::DebugLog;
using engine::LogLevel;
using haptics::HapticType;
using haptics::PulseLog;

class HapticsTest : public ::testing::Test {
 protected:
  HapticsTest() { PulseLog::Clear(); }
  ~HapticsTest() override { PulseLog::Clear(); }
};

TEST_F(HapticsTest, PulsesAreRecordedWithTheirTypeAndGameTime) {
  testing_support::TestWorld game;
  game.Seconds(0.5);
  haptics::Pulse();
  game.Frames(3);
  haptics::Pulse(HapticType::Selection);

  const auto pulses = PulseLog::Entries();
  ASSERT_EQ(pulses.size(), 2u);
  EXPECT_EQ(pulses[0].type, HapticType::MediumImpact);
  EXPECT_NEAR(pulses[0].gameTime, 0.5, 1e-4);
  // Half a second gives frame 30, so the test world runs at 60 frames a second; three more frames
  // give 33.
  EXPECT_EQ(pulses[0].frame, 30);
  EXPECT_EQ(pulses[1].type, HapticType::Selection);
  EXPECT_EQ(pulses[1].frame, 33);
  EXPECT_EQ(PulseLog::Count(HapticType::MediumImpact), 1u);
  EXPECT_EQ(PulseLog::Count(HapticType::HeavyImpact), 0u);

  PulseLog::Clear();
  EXPECT_EQ(PulseLog::Count(), 0u);
}

TEST_F(HapticsTest, APulseFromAComponentStepCarriesThatFrame) {
  struct Buzzer : engine::Component {
    void Step() override {
      if (GetWorld().Time().frameCount == 4) haptics::Pulse(HapticType::Success);
    }
  };
  testing_support::TestWorld game;
  game.World().CreateObject("VibrationManager").AddComponent<Buzzer>();
  game.Frames(6);
  ASSERT_EQ(PulseLog::Count(), 1u);
  EXPECT_EQ(PulseLog::Entries()[0].frame, 4);
}

TEST_F(HapticsTest, APulseWithNoWorldRunningHasNoFrame) {
  haptics::Pulse(HapticType::Warning);
  ASSERT_EQ(PulseLog::Count(), 1u);
  EXPECT_EQ(PulseLog::Entries()[0].frame, -1);
  EXPECT_EQ(PulseLog::Entries()[0].gameTime, 0.0);
}

TEST_F(HapticsTest, EveryTypeHasANameAndAnUnknownOneIsAnError) {
  testing_support::ExpectErrorLines({"Haptics: unknown pulse type 42"});
  // Relies on the types being numbered from 0 with SoftImpact last; a type added after it would
  // not be visited here.
  for (int i = 0; i <= static_cast<int>(HapticType::SoftImpact); ++i)
    EXPECT_NE(haptics::HapticTypeName(static_cast<HapticType>(i)), nullptr) << i;
  EXPECT_STREQ(haptics::HapticTypeName(HapticType::RigidImpact), "RigidImpact");

  // Emptied first so that the error found below can only come from the pulse that follows.
  DebugLog::Clear();
  haptics::Pulse(static_cast<HapticType>(42));
  EXPECT_EQ(PulseLog::Count(), 0u);
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "unknown pulse type 42"));
}

TEST_F(HapticsTest, PulsesFromManyThreadsAreAllKept) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 200; ++i) haptics::Pulse(HapticType::LightImpact);
    });
  for (std::thread& thread : threads) thread.join();
  // 8 threads times 200 pulses; the exact count also needs PulseLog::kCapacity to be at least
  // 1600, since older pulses are dropped beyond it.
  EXPECT_EQ(PulseLog::Count(HapticType::LightImpact), 1600u);
}

TEST_F(HapticsTest, ThePulseLogKeepsTheLatestPulses) {
  // With the Success pulse this makes kCapacity + 6, so the six oldest must go.
  for (size_t i = 0; i < PulseLog::kCapacity + 5; ++i) haptics::Pulse(HapticType::LightImpact);
  haptics::Pulse(HapticType::Success);
  EXPECT_EQ(PulseLog::Count(), PulseLog::kCapacity);
  EXPECT_EQ(PulseLog::Entries().back().type, HapticType::Success);
}

}  // namespace
