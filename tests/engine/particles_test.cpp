/*
 * Checks the particle effect's life cycle, emission, motion and collision hits by playing effects
 * in a small test world and reading back their live particles. The fixture tests share one effect
 * that a helper has cut down to a single burst, so a test sets just what it examines, calls Play
 * and steps frames of a sixtieth of a second. The tests on hits use a jet aimed at box walls
 * instead, with a listener that collects the reports. The order of calls matters: a burst is born
 * inside Play, so its settings must be in place before that call.
 */
#include "engine/particles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animator.h"
#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace {

using engine::Color;
using engine::DebugLog;
using engine::LogLevel;
using engine::Particle;
using engine::ParticleEffect;
using engine::SceneObject;
using engine::Vec3;
using testing_support::TestWorld;

// The intro's end: an animation event that shows the activity-end sparkle.
class IntroEvents : public engine::Component {
 public:
  // Must be set before the event fires, as PlayScene follows it directly.
  SceneObject* sparkle = nullptr;
  void PlayScene() { sparkle->SetActive(true); }
  const engine::MessageTable& Messages() const override {
    // Built once, on the first call, and chained to the base class's table: the event name
    // "playScene" leads to PlayScene while the messages of Component stay reachable.
    static const engine::MessageTable table(&Component::Messages(),
                                            {engine::Message("playScene", &IntroEvents::PlayScene)});
    return table;
  }
};

class ParticleTest : public ::testing::Test {
 protected:
  // A sparkle that is set up in the scene and played by code, as most of the game's are.
  ParticleEffect& MakeEffect(SceneObject& object) {
    ParticleEffect& made = object.AddComponent<ParticleEffect>();
    made.playOnWake = false;
    // Without steady emission the live count comes from the burst alone: 10 particles that last
    // two seconds.
    made.emissionRate = 0.0f;
    made.burstCount = 10;
    made.startLifetime = 2.0f;
    return made;
  }

  // Declared ahead of holder and effect because members are initialised in this order and both are
  // built inside this world.
  TestWorld game;
  SceneObject& holder = game.World().CreateObject("ActivityEndParticle");
  ParticleEffect& effect = MakeEffect(holder);
};

TEST_F(ParticleTest, DeactivatingTheObjectStopsAndClearsTheEffect) {
  effect.Play();
  // Five frames are far shorter than the two-second lifetime, so the burst must still be whole.
  game.Frames(5);
  ASSERT_EQ(effect.LiveCount(), 10);
  ASSERT_TRUE(effect.IsPlaying());

  holder.SetActive(false);
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_EQ(effect.LiveCount(), 0);
  holder.SetActive(true);
  EXPECT_FALSE(effect.IsPlaying());  // not a play-on-wake effect

  // The flag matters when the object becomes active, hence the switch off and on again after
  // setting it.
  effect.playOnWake = true;
  holder.SetActive(false);
  holder.SetActive(true);  // shown again: the burst plays again
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_EQ(effect.LiveCount(), 10);
}

TEST_F(ParticleTest, ANonLoopingEffectStopsAfterItsDurationAndItsParticlesThenExpire) {
  effect.loop = false;
  effect.duration = 1.0f;
  effect.emissionRate = 30.0f;
  effect.burstCount = 0;
  effect.startLifetime = 0.5f;
  effect.Play();

  // Sixty frames fill the one-second duration: after 59 the effect still plays, and the sixtieth
  // ends it.
  game.Frames(59);
  EXPECT_TRUE(effect.IsPlaying());
  game.Frames(1);
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_EQ(effect.LiveCount(), 15);  // the last half second's worth at 30 a second

  // Even the particles born last have had their half second by the end of this wait.
  game.Seconds(0.5);
  EXPECT_EQ(effect.LiveCount(), 0);
}

TEST_F(ParticleTest, ALoopingEffectKeepsEmittingPastItsDuration) {
  effect.duration = 0.5f;
  effect.emissionRate = 60.0f;
  effect.burstCount = 0;
  effect.startLifetime = 0.25f;
  effect.Play();
  game.Seconds(3.0);
  EXPECT_TRUE(effect.IsPlaying());
  // 60 a second living a quarter of a second makes 15; one either way allows for births and deaths
  // falling on the edge of a frame.
  EXPECT_NEAR(effect.LiveCount(), 15, 1);
  // Three seconds are six cycles of half a second, so the elapsed time has to start over with each
  // cycle.
  EXPECT_LT(effect.Elapsed(), 0.5f);
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutAndClearRemovesThemAtOnce) {
  effect.emissionRate = 60.0f;
  effect.startLifetime = 1.0f;
  effect.Play();
  game.Seconds(1.0);
  effect.Stop();
  EXPECT_FALSE(effect.IsPlaying());
  // The fixture's burst of 10 is a second old here and must already be gone, or the next half
  // second would take 40 particles instead of 30.
  const int flying = effect.LiveCount();
  game.Seconds(0.5);
  EXPECT_EQ(effect.LiveCount(), flying - 30);  // only those emitted in the first half second expired

  effect.Clear();
  EXPECT_EQ(effect.LiveCount(), 0);
  // Time runs on after Clear to show that a stopped effect gives birth to nothing new.
  game.Seconds(0.5);
  EXPECT_EQ(effect.LiveCount(), 0);
}

TEST_F(ParticleTest, PlayOnAPlayingEffectAddsNoSecondBurst) {
  effect.Play();
  effect.Play();
  EXPECT_EQ(effect.LiveCount(), 10);
  // Stop leaves the first ten in the air, and no frame passes before the next Play, so its burst
  // brings the count to 10 + 10.
  effect.Stop();
  effect.Play();  // a stopped effect starts a new cycle with its burst
  EXPECT_EQ(effect.LiveCount(), 20);
}

TEST_F(ParticleTest, ParticlesFlyFromTheEmitterAlongItsForwardAxisAndStayBehindInTheWorld) {
  holder.transform.SetPosition({1.0f, 2.0f, 3.0f});
  holder.transform.SetEulerAngles({0.0f, 90.0f, 0.0f});  // forward is now +X
  effect.spreadAngle = 0.0f;
  effect.startSpeed = 4.0f;
  effect.startSize = 0.3f;
  effect.startColor = Color::Magenta;
  effect.burstCount = 1;
  effect.Play();
  // The emitter moves only after the particle is born. From (1, 2, 3) it flies 4 units a second
  // along +X for half a second and ends at x = 3; a particle tied to its emitter would end near x
  // = -48.
  holder.transform.SetPosition({-50.0f, 0.0f, 0.0f});

  game.Seconds(0.5);
  ASSERT_EQ(effect.LiveCount(), 1);
  const Particle& particle = effect.Particles().front();
  EXPECT_NEAR(particle.position.x, 3.0f, 1e-4f);
  EXPECT_NEAR(particle.position.y, 2.0f, 1e-4f);
  EXPECT_NEAR(particle.position.z, 3.0f, 1e-4f);
  EXPECT_EQ(particle.size, 0.3f);
  EXPECT_EQ(particle.color, Color::Magenta);
}

TEST_F(ParticleTest, ParticlesSpreadOverTheConeAndNoFurther) {
  effect.burstCount = 400;
  effect.spreadAngle = 30.0f;
  effect.Play();
  float widest = 0.0f;
  for (const Particle& particle : effect.Particles()) {
    EXPECT_NEAR(glm::length(particle.velocity), effect.startSpeed, 1e-4f);
    const float cosine = glm::dot(glm::normalize(particle.velocity), engine::kForward);
    // Rounding can lift the dot product slightly above 1, where acos gives NaN, so it is capped
    // first.
    widest = std::max(widest, std::acos(std::min(cosine, 1.0f)) * 180.0f / 3.14159265f);
  }
  EXPECT_LE(widest, 30.0f + 1e-3f);
  EXPECT_GT(widest, 25.0f);  // and they do fill it
}

TEST_F(ParticleTest, BadSettingsAreReportedAndClamped) {
  // Two of the three bad settings are listed as errors; the negative burst count is only checked
  // for being raised to 0.
  testing_support::ExpectErrorLines({
      "Particle effect on 'ActivityEndParticle': emission rate must be a number of at least 0",
      "Particle effect on 'ActivityEndParticle': start lifetime must be a number of at least 0",
  });
  effect.emissionRate = -5.0f;
  effect.startLifetime = std::nanf("");
  effect.burstCount = -3;
  effect.Play();
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "emission rate must be a number of at least 0"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "start lifetime must be a number of at least 0"));
  EXPECT_EQ(effect.emissionRate, 0.0f);
  EXPECT_EQ(effect.burstCount, 0);
  game.Seconds(1.0);
  EXPECT_EQ(effect.LiveCount(), 0);  // particles without a lifetime are never born
}

TEST_F(ParticleTest, TheParticleCountNeverPassesItsLimit) {
  effect.maxParticles = 25;
  effect.burstCount = 40;
  effect.emissionRate = 1000.0f;
  effect.Play();
  EXPECT_EQ(effect.LiveCount(), 25);
  // One frame of five seconds at 1000 a second calls for about 5000 births, so the limit has to
  // hold within a single large step as well.
  game.World().Frame(5.0);
  EXPECT_LE(effect.LiveCount(), 25);
}

TEST_F(ParticleTest, AnEffectThatIsSwitchedOffCannotPlay) {
  holder.SetActive(false);
  effect.Play();
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Warning, "'ActivityEndParticle' cannot play while it is switched off"));
}

TEST(ParticleEventTest, AnEffectFirstShownByAnAnimationEventPlays) {
  TestWorld game;  // no effect has woken in this world before the event
  SceneObject& sparkle = game.World().CreateObject("ActivityEndParticle");
  // Switched off before the effect is added, so the effect first wakes when PlayScene activates
  // the object. playOnWake keeps its default here, and nothing in the test calls Play.
  sparkle.SetActive(false);
  ParticleEffect& effect = sparkle.AddComponent<ParticleEffect>();
  effect.burstCount = 5;

  SceneObject& camera = game.World().CreateObject("Main Camera");
  camera.AddComponent<IntroEvents>().sparkle = &sparkle;
  auto intro = std::make_shared<engine::AnimatorController>();
  intro->states = {{"Intro", 0.5f, false, 1.0f, {{0.5f, "playScene"}}}};
  camera.AddComponent<engine::Animator>().SetController(intro);

  game.Seconds(0.5);
  game.Frames(2);
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_EQ(effect.LiveCount(), 5);
}

TEST_F(ParticleTest, APausedGameFreezesItsEffects) {
  effect.Play();
  game.Seconds(0.5);
  // Copied by value, so it keeps the position from before the pause.
  const Vec3 before = effect.Particles().front().position;
  game.World().Time().SetTimeScale(0.0f);
  // Frames still run at time scale 0, but no game time passes, so the position must match exactly
  // and not just nearly.
  game.Frames(30);
  EXPECT_EQ(effect.Particles().front().position, before);
  EXPECT_EQ(effect.LiveCount(), 10);
}

}  // namespace

namespace {

// A jet of water along +Z from the origin, with walls at 5 units: a box that is hit, one
// switched off, one on an inactive object, and the jet's own nozzle around it.
struct Jet {
  // Comes first because the members below are initialised in order, and Wall creates its objects
  // in this world.
  TestWorld game;
  SceneObject& nozzle = game.World().CreateObject("Nozzle");
  ParticleEffect& water = nozzle.CreateChild("Water").AddComponent<ParticleEffect>();
  SceneObject& wall = Wall("Wall", {0, 0, 5});
  SceneObject& behind = Wall("Behind", {0, 0, 8});
  SceneObject& off = Wall("Off", {0, 0, 4});
  SceneObject& hidden = Wall("Hidden", {0, 0, 3});
  struct Heard {
    std::string object;
    size_t particles;
    int64_t frame;
  };
  std::vector<Heard> heard;

  Jet() {
    // The particles are born inside this sphere, so a hit on the emitter's own parent would show
    // up in heard as "Nozzle".
    nozzle.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    water.playOnWake = false;
    water.loop = true;
    water.emissionRate = 0.0f;
    water.burstCount = 20;
    water.spreadAngle = 0.0f;
    water.startSpeed = 30.0f;
    water.startLifetime = 2.0f;
    water.collisions = true;
    off.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    hidden.SetActive(false);
    auto& listener = nozzle.AddComponent<engine::Component>();
    // The lambda keeps a pointer to this Jet, so the Jet has to stay where it was built for as
    // long as the listener can be called.
    water.AddHitListener(listener, [this](SceneObject& object, const std::vector<engine::ParticleHit>& particles) {
      heard.push_back({object.Name(), particles.size(), game.World().Time().frameCount});
    });
    game.Frames(1);
  }

  SceneObject& Wall(const char* name, Vec3 at) {
    SceneObject& wall = game.World().CreateObject(name);
    wall.transform.SetPosition(at);
    // Half a unit deep, so the front face is a quarter unit nearer than the position: 4.75 for the
    // wall at 5.
    wall.AddComponent<engine::BoxCollider>().SetSize({4, 4, 0.5f});
    return wall;
  }
};

TEST(ParticleHitsTest, ParticlesThatMeetAColliderDieAndEachObjectHitIsToldOnceAFrame) {
  Jet jet;
  jet.water.Play();
  ASSERT_EQ(jet.water.LiveCount(), 20);
  // The jet moves half a unit a frame, 6 units in all: it passes the wall's front face at 4.75 in
  // the tenth frame and could not reach the face at 7.75 of the box behind.
  jet.game.Frames(12);  // 30 units a second: the wall at 5 is met within the tenth of a second
  ASSERT_EQ(jet.heard.size(), 1u) << "one report, for the first wall only";
  EXPECT_EQ(jet.heard[0].object, "Wall");
  EXPECT_EQ(jet.heard[0].particles, 20u);
  EXPECT_EQ(jet.water.LiveCount(), 0) << "those that hit die";
}

TEST(ParticleHitsTest, WithoutCollisionsOrWithTheListenerGoneNothingIsHeard) {
  Jet jet;
  jet.water.collisions = false;
  jet.water.Play();
  // Twelve frames are a fifth of a second, well inside the two-second lifetime, so no particle is
  // lost to age.
  jet.game.Frames(12);
  EXPECT_TRUE(jet.heard.empty());
  EXPECT_EQ(jet.water.LiveCount(), 20) << "the particles fly through";

  Jet gone;
  // The listener is the component the constructor added to the nozzle last, hence back(). The
  // frame that follows completes its removal before the jet plays.
  gone.game.World().Destroy(*gone.nozzle.GetComponents<engine::Component>().back());
  gone.game.Frames(1);
  gone.water.Play();
  gone.game.Frames(12);
  EXPECT_TRUE(gone.heard.empty());
  EXPECT_EQ(gone.water.LiveCount(), 0) << "they still die on the wall";
}

}  // namespace
