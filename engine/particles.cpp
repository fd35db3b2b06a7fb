/*
 * Emits, moves, collides and expires particles. ParticleSimulation holds the effects that have
 * woken and advances the enabled ones in the AfterStep phase. Within one advance, particles in
 * flight move first, then meet colliders, then expire, and only then are new ones emitted, so a
 * particle first moves in the advance after its birth. Play starts a cycle and emits the burst,
 * while timed emission carries fractions of a particle from frame to frame.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/debug_log.h"
#include "engine/physics.h"
#include "engine/world.h"

namespace engine {

namespace {

// Ages and cycles are sums of float frame steps; what is due "now" must not slip a frame.
constexpr double kCycleEpsilon = 1e-6;
constexpr float kAgeEpsilon = 1e-5f;
constexpr float kPi = 3.14159265358979f;

}  // namespace

// Moves every awake effect on by the frame's game time, after the game's own steps so
// that a Play from a step is seen in the same frame.
class ParticleSimulation : public WorldModule {
 public:
  explicit ParticleSimulation(World& world) : world_(world) {
    world.AddSystem(FramePhase::AfterStep, [this] { Advance(); });
  }

  void Register(ParticleEffect& effect) { effects_.push_back(&effect); }
  void Unregister(ParticleEffect& effect) { std::erase(effects_, &effect); }

 private:
  void Advance() {
    const Clock& clock = world_.Time();
    for (ParticleEffect* effect : effects_)
      if (effect->IsActiveAndEnabled()) effect->Advance(clock.deltaTime, clock.frameCount);
  }

  World& world_;
  // Not owned: an effect enters in Wake and must leave in OnDestroyed, or the next Advance would
  // follow a dangling pointer.
  std::vector<ParticleEffect*> effects_;
};

void ParticleEffect::Wake() {
  // Each effect draws from its own sequence, so a sparkle never shifts the game's dice.
  random_.Seed(0x9E3779B97F4A7C15ull ^ Object().Serial());
  simulation_ = &GetWorld().Module<ParticleSimulation>();
  simulation_->Register(*this);
}

void ParticleEffect::Start() {
  if (playOnWake) Play();
}

void ParticleEffect::OnEnabled() {
  // The first switch-on is followed by Start, which plays; fields set right after the
  // component was added are honoured that way.
  if (HasStarted() && playOnWake) Play();
}

void ParticleEffect::OnDisabled() {
  // Both calls are needed. A disabled effect is not advanced, so particles left alive would hang
  // still until it was enabled again.
  Stop();
  Clear();
}

void ParticleEffect::OnDestroyed() {
  if (simulation_) simulation_->Unregister(*this);
  simulation_ = nullptr;
}

void ParticleEffect::SanitiseSettings() {
  const auto fix = [this](float& value, const char* name) {
    // The bad value is overwritten in the public field itself, so the same mistake is not logged
    // again at the next Play.
    if (std::isfinite(value) && value >= 0.0f) return;
    DebugLog::Error("Particle effect on '" + Object().Path() + "': " + name + " must be a number of at least 0");
    value = 0.0f;
  };
  fix(duration, "duration");
  fix(emissionRate, "emission rate");
  fix(startLifetime, "start lifetime");
  fix(startSpeed, "start speed");
  fix(startSize, "start size");
  fix(spreadAngle, "spread angle");
  burstCount = std::max(burstCount, 0);
  maxParticles = std::max(maxParticles, 0);
}

void ParticleEffect::Play() {
  if (playing_) return;
  if (!simulation_ || !IsActiveAndEnabled()) {
    DebugLog::Warning("Particle effect on '" + Object().Path() + "' cannot play while it is switched off");
    return;
  }
  SanitiseSettings();
  playing_ = true;
  elapsed_ = 0.0;
  pendingEmission_ = 0.0;
  // Remembered so that Advance holds timed emission back until a later frame; the burst below does
  // not wait.
  playFrame_ = GetWorld().Time().frameCount;
  Emit(burstCount);
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::Clear() { particles_.clear(); }

void ParticleEffect::Emit(int count) {
  // Only the room left under maxParticles is filled; the rest of the request is dropped, not
  // queued.
  count = std::min(count, maxParticles - LiveCount());
  if (count <= 0 || startLifetime <= 0.0f) return;
  const Transform& transform = GetTransform();
  const Vec3 origin = transform.Position();
  const Quat rotation = transform.Rotation();
  // A spread of 60 degrees gives 0.5, so cosTilt runs from 1 down to 0.5; a random value of 0.5
  // yields 0.75, a tilt of about 41 degrees. At 180 the cone becomes the full sphere.
  const float cosSpread = std::cos(std::min(spreadAngle, 180.0f) * kPi / 180.0f);
  for (int i = 0; i < count; ++i) {
    // Uniform over the cone's cap: cosine of the tilt uniform between 1 and the spread's.
    const float cosTilt = 1.0f + (cosSpread - 1.0f) * random_.Value();
    // Rounding can push the difference slightly below zero, and the square root would then be NaN.
    const float sinTilt = std::sqrt(std::max(0.0f, 1.0f - cosTilt * cosTilt));
    const float turn = 2.0f * kPi * random_.Value();
    const Vec3 local{sinTilt * std::cos(turn), sinTilt * std::sin(turn), cosTilt};
    particles_.push_back(Particle{origin, rotation * local * startSpeed, startSize, startColor, 0.0f, startLifetime});
  }
}

void ParticleEffect::AddHitListener(Component& owner, HitListener listener) {
  hitListeners_.emplace_back(Ref<Component>(&owner), std::move(listener));
}

bool ParticleEffect::IsOwnCollider(const Collider& collider) const {
  // Covers the effect's object and its ancestors; colliders on children or siblings can still be
  // hit.
  for (const Transform* above = &GetTransform(); above; above = above->Parent())
    if (&above->Object() == &collider.Object()) return true;
  return false;
}

// Needs from[i] to be the old position of particles_[i], so nothing may be added or removed
// between filling `from` and this call.
void ParticleEffect::Collide(const std::vector<Vec3>& from) {
  const Physics& physics = GetWorld().Module<Physics>();
  // Objects in the order their first particle hit them, each with its particles.
  std::vector<std::pair<Ref<SceneObject>, std::vector<ParticleHit>>> hits;
  std::vector<bool> dead(particles_.size(), false);
  for (size_t i = 0; i < particles_.size(); ++i) {
    const Vec3 path = particles_[i].position - from[i];
    const float length = glm::length(path);
    if (length <= 0.0f) continue;
    for (const RaycastHit& hit :
         physics.SphereCastAll({from[i], path / length}, collisionRadius, length, collidesWith, true)) {
      if (IsOwnCollider(*hit.collider)) continue;
      SceneObject& object = hit.collider->Object();
      auto entry = std::find_if(hits.begin(), hits.end(), [&](const auto& e) { return e.first.Get() == &object; });
      if (entry == hits.end()) entry = hits.insert(hits.end(), {Ref<SceneObject>(&object), {}});
      entry->second.push_back({hit.point, particles_[i].velocity});
      // Only marked here, since erasing at once would shift the later particles away from their
      // entries in `from`. The break leaves each particle with its nearest foreign hit.
      dead[i] = true;
      break;
    }
  }
  size_t index = 0;
  // The counter is captured by reference, so it stays in step with the particles even if the
  // predicate is copied.
  std::erase_if(particles_, [&](const Particle&) { return dead[index++]; });
  for (auto& [object, particles] : hits) {
    std::erase_if(hitListeners_, [](const auto& listener) { return !listener.first; });
    // Iterates over a copy because a listener may call AddHitListener, which could reallocate the
    // list. A listener added this way hears from the next hit object on.
    for (const auto& [owner, listener] : std::vector(hitListeners_)) {
      if (!owner || !object) continue;
      try {
        listener(*object, particles);
      } catch (const std::exception& error) {
        DebugLog::Error("Particle hits of '" + Object().Path() + "' on '" + object->Path() + "': " + error.what());
      }
    }
  }
}

void ParticleEffect::Advance(float seconds, int64_t frame) {
  std::vector<Vec3> from;
  if (collisions) from.reserve(particles_.size());
  for (Particle& particle : particles_) {
    if (collisions) from.push_back(particle.position);
    particle.age += seconds;
    particle.position += particle.velocity * seconds;
  }
  if (collisions && !particles_.empty()) Collide(from);
  std::erase_if(particles_, [](const Particle& p) { return p.age + kAgeEpsilon >= p.lifetime; });

  if (!playing_ || frame <= playFrame_) return;
  double emitting = seconds;
  elapsed_ += seconds;
  // Counts only the part of the frame inside the cycle. With duration 1, a 0.1 s frame that brings
  // elapsed_ to 1.05 emits for 0.05 s.
  if (!loop && elapsed_ > duration) emitting = std::max(0.0, seconds - (elapsed_ - duration));
  pendingEmission_ += emissionRate * emitting;
  const double whole = std::floor(pendingEmission_);
  pendingEmission_ -= whole;
  // Capped while still a double, because converting a value too large for int is undefined.
  Emit(static_cast<int>(std::min(whole, static_cast<double>(maxParticles))));

  if (elapsed_ + kCycleEpsilon < duration) return;
  if (!loop) {
    playing_ = false;
    return;
  }
  // The overshoot carries into the next cycle: 5.02 with a duration of 5 continues at 0.02.
  elapsed_ = duration > 0.0f ? std::fmod(elapsed_, static_cast<double>(duration)) : 0.0;
  // A cycle accepted by the epsilon just short of its end, such as 4.9999995 of 5, passes through
  // fmod unchanged and must be reset here.
  if (elapsed_ + kCycleEpsilon >= duration) elapsed_ = 0.0;
}

}  // namespace engine
