#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/settings_store.h"
#include "game/activities/grooming/PedicureWaterLink.h"
#include "game/activities/grooming/ShowerMovementController.h"
#include "tests/game/activities/grooming/grooming_rig.h"

namespace {

using grooming_rig::GroomingRig;
using grooming_rig::SceneObject;
using grooming_rig::Vec3;

// A shower head with its spray and sound, over the pedicure tub at half height.
struct ShowerRig : GroomingRig {
  ShowerRig()
      : head(Tool("ShowerHead", "Shower", {0, 0, 10})),
        shower(activity.AddComponent<ShowerMovementController>()),
        sound(head.AddComponent<engine::AudioSource>()),
        spray(head.CreateChild("Spray").AddComponent<engine::ParticleEffect>()),
        tub(World().CreateObject("NailPedicure").AddComponent<grooming_rig::StandInPedicure>()) {
    shower.restrictionMovement = {-5, 5, -5, 5, 0, 20};
    shower.shower = true;
    shower.showerSound = &sound;
    shower.showerParticles = &spray;
    sound.clip = engine::AudioClip::Make("ShowerSound", 1.0f);
    sound.loop = true;
    // Off, so that a playing spray can only come from the press.
    spray.playOnWake = false;
    tub.water = &World().CreateObject("water");
    tub.downWater = &World().CreateObject("downWater");
    for (SceneObject* water : {tub.water.Get(), tub.downWater.Get()}) water->transform.SetLocalScale(Vec3(0.5f));
    PedicureWaterLink::live = &tub;
  }

  size_t SoundPlays() { return World().Module<engine::AudioMixer>().Plays().Count("ShowerSound"); }
  // One scale axis is enough for each water object: x for the upper one, y for the lower.
  float Water() const { return tub.water->transform.LocalScale().x; }
  float DownWater() const { return tub.downWater->transform.LocalScale().y; }

  // Must come first among these members, which are built in the order declared: the sound and the
  // spray are attached to this object.
  SceneObject& head;
  ShowerMovementController& shower;
  engine::AudioSource& sound;
  engine::ParticleEffect& spray;
  grooming_rig::StandInPedicure& tub;
};

TEST(ShowerTest, TheShowerHeadSpraysSoundsAndFillsTheTubWhileTheFingerIsDown) {
  ShowerRig rig;
  rig.Press({3, 3, 10});  // anywhere: the shower runs whether a tool is held or not
  EXPECT_TRUE(rig.spray.IsPlaying());
  EXPECT_FALSE(rig.ui.InfinityIndication->ActiveSelf());
  EXPECT_TRUE(rig.sound.IsPlaying());
  // With the frame of the press these make ten, and 0.5 + 10 x 0.01 gives 0.6.
  rig.game.Frames(9);
  EXPECT_EQ(rig.SoundPlays(), 1u) << "started once, not every frame";
  EXPECT_NEAR(rig.Water(), 0.6f, 1e-4) << "a hundredth a frame";
  EXPECT_NEAR(rig.DownWater(), 0.6f, 1e-4);

  rig.Release({3, 3, 10});
  EXPECT_FALSE(rig.spray.IsPlaying());
  EXPECT_FALSE(rig.sound.IsPlaying());
  rig.game.Frames(5);
  EXPECT_NEAR(rig.Water(), 0.6f, 1e-4);
}

TEST(ShowerTest, TheTubStopsFillingOnceFull) {
  ShowerRig rig;
  // The fill is tested before the step is added: 0.995 is below 1, so one more hundredth goes in
  // and the water rests at 1.005. The lower water gets that same single step, from 0.5 to 0.51.
  rig.tub.water->transform.SetLocalScale(Vec3(0.995f));
  rig.Press({3, 3, 10});
  rig.game.Frames(5);
  EXPECT_NEAR(rig.Water(), 1.005f, 1e-4);
  EXPECT_NEAR(rig.DownWater(), 0.51f, 1e-4) << "the lower water rises with it, and stops with it";
}

TEST(ShowerTest, WhatHoldsTheShowerBack) {
  struct Case {
    const char* what;
    void (*arrange)(ShowerRig&);
    bool spray, sound, water, hintHidden;
  };
  // Each row changes one condition and gives the four effects separately, since they do not stop
  // together: muting leaves the water rising, while hidden touch input stops sound and water but
  // not the spray.
  const Case cases[] = {
      {"the tooth activity's shower", [](ShowerRig& r) { r.shower.teethShower = true; }, true, true, false, true},
      {"a tool that is no shower head", [](ShowerRig& r) { r.shower.shower = false; }, false, false, false, true},
      {"the touch input hidden", [](ShowerRig& r) { r.ui.TouchInput->SetActive(false); }, true, false, false, true},
      {"sound effects off", [](ShowerRig& r) { r.game.Settings().SetInt("Sound", 1); }, true, false, true, true},
      {"CanMove false", [](ShowerRig& r) { r.shower.CanMove = false; }, false, false, false, false},
  };
  for (const Case& c : cases) {
    ShowerRig rig;
    // One frame runs on the normal setup first, so the change is made to a rig that is already
    // awake.
    rig.game.Frames(1);
    c.arrange(rig);
    rig.Press({3, 3, 10});
    rig.game.Frames(2);
    EXPECT_EQ(rig.spray.IsPlaying(), c.spray) << c.what;
    // Counts plays instead of asking whether the sound is on now, so even a sound cut short at
    // once would be noticed.
    EXPECT_EQ(rig.SoundPlays() > 0, c.sound) << c.what;
    EXPECT_EQ(rig.Water() > 0.5f, c.water) << c.what;
    EXPECT_EQ(!rig.ui.InfinityIndication->ActiveSelf(), c.hintHidden) << c.what;
  }
}

TEST(ShowerTest, FreezingTheShowerSilencesIt) {
  ShowerRig rig;
  rig.Press({3, 3, 10});
  ASSERT_TRUE(rig.sound.IsPlaying());
  // Changed with the finger still down. Set before the press, as in the table above, the same flag
  // keeps the spray from starting at all.
  rig.shower.CanMove = false;
  rig.game.Frames(1);
  EXPECT_FALSE(rig.sound.IsPlaying());
  EXPECT_TRUE(rig.spray.IsPlaying()) << "only the sound is stopped";
}

TEST(ShowerTest, WithNoTubTheShowerOnlySprays) {
  ShowerRig rig;
  // Cuts the link but keeps the tub object, so its unchanged 0.5 can still be read. The head must
  // follow the finger as usual, and a missing tub must not log an error.
  PedicureWaterLink::live.Reset();
  rig.Press({0, 0, 10});
  rig.MoveTo({1, 0, 10});
  EXPECT_NEAR(rig.head.transform.Position().x, 1.0f, 1e-3);
  EXPECT_NEAR(rig.Water(), 0.5f, 1e-4);
  EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 0u);
}

}  // namespace
