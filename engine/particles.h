#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/color.h"
#include "engine/colliders.h"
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

// Where a particle of an effect with collisions on met a collider, and how it was flying.
struct ParticleHit {
  Vec3 point{0.0f};
  Vec3 velocity{0.0f};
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
  // With collisions on, a particle that meets a collider on its way through a frame dies
  // there. Once a frame, for each object hit, the listeners hear the particles that hit
  // it. Disabled colliders, inactive objects and the effect's own object and those above
  // it are never hit.
  bool collisions = false;
  float collisionRadius = 0.05f;
  LayerMask collidesWith = kAllLayers;
  using HitListener = std::function<void(SceneObject& hit, const std::vector<ParticleHit>& particles)>;
  // Heard while `owner` lives; a listener that throws is logged and the others still hear.
  void AddHitListener(Component& owner, HitListener listener);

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
  // Kills the particles that met a collider between their last and new positions and
  // tells the listeners.
  void Collide(const std::vector<Vec3>& from);
  bool IsOwnCollider(const Collider& collider) const;

  std::vector<Particle> particles_;
  Random random_;
  bool playing_ = false;
  double elapsed_ = 0.0;
  double pendingEmission_ = 0.0;
  int64_t playFrame_ = 0;
  ParticleSimulation* simulation_ = nullptr;
  std::vector<std::pair<Ref<Component>, HitListener>> hitListeners_;
};

}  // namespace engine
