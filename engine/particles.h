#pragma once

#include <cstdint>
#include <vector>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/random.h"

namespace engine {

class ParticleSimulation;

struct Particle {
  Vec3 position{0.0f};  // world space: a moving emitter leaves its particles behind
  Vec3 velocity{0.0f};
  float size = 1.0f;
  Color color = Color::White;
  float age = 0.0f;
  float lifetime = 0.0f;
};

// A spray of short-lived points: bursts, trails, sparkles. Particles leave the object's
// position along its forward axis, spread over a cone, and fly straight until they expire.
// Everything runs on game time, so a paused game freezes its effects too.
class ParticleEffect : public Component {
 public:
  float duration = 5.0f;       // seconds of emission per cycle
  bool loop = true;            // a non-looping effect stops emitting after one cycle
  bool playOnWake = true;      // plays when it starts and whenever it is switched on again
  float emissionRate = 10.0f;  // particles per second while playing
  int burstCount = 0;          // particles at once when play begins
  float startLifetime = 5.0f;  // seconds
  float startSpeed = 5.0f;     // units per second
  float startSize = 1.0f;
  Color startColor = Color::White;
  float spreadAngle = 25.0f;  // degrees from the forward axis
  int maxParticles = 1000;

  // Begins a cycle with its burst; an effect that is already playing carries on.
  void Play();
  // Stops emitting; particles in flight live out their lifetime.
  void Stop();
  // Removes every live particle at once.
  void Clear();
  bool IsPlaying() const { return playing_; }
  // Seconds into the current cycle.
  float Elapsed() const { return static_cast<float>(elapsed_); }

  int LiveCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }

 protected:
  void Wake() override;
  void Start() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class ParticleSimulation;

  // Particles in flight move every frame; emission begins the frame after Play.
  void Advance(float seconds, int64_t frame);
  void Emit(int count);
  void SanitiseSettings();

  std::vector<Particle> particles_;
  Random random_;
  bool playing_ = false;
  double elapsed_ = 0.0;
  double pendingEmission_ = 0.0;
  int64_t playFrame_ = 0;
  ParticleSimulation* simulation_ = nullptr;
};

}  // namespace engine
