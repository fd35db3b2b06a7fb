#pragma once

#include <atomic>
#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Physics;

inline constexpr Vec3 kGravity{0.0f, -9.81f, 0.0f};

// A body that physics moves on every fixed step: gravity, pushes and knocks change its
// velocity, and the velocity its object's position. Bodies do not bounce off anything;
// they only make contacts of solid colliders count. A kinematic body is moved by the game
// and ignores gravity and pushes. A disabled body, or one on an inactive object, stays put.
class RigidBody final : public Component {
 public:
  static constexpr uint32_t kKind = kRigidBodyKind;
  uint32_t Kinds() const override { return kKind; }

  RigidBody() : creationOrder_(++madeSoFar_) {}

  // Kilograms; a mass that is not a positive finite number is refused with an error line.
  float Mass() const { return mass_; }
  void SetMass(float mass);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }
  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic) { kinematic_ = kinematic; }
  Vec3 Velocity() const { return velocity_; }
  void SetVelocity(const Vec3& velocity);

  // A steady push in newtons, spread over the next fixed step.
  void AddForce(const Vec3& force);
  // A knock in newton-seconds: the velocity changes at once by impulse / mass.
  void AddImpulse(const Vec3& impulse);

  uint64_t CreationOrder() const { return creationOrder_; }

 protected:
  void OnEnabled() final;
  void OnDisabled() final;

 private:
  friend class Physics;
  void Integrate(float step);
  bool Accepts(const Vec3& value, const char* what) const;

  static inline std::atomic<uint64_t> madeSoFar_{0};
  uint64_t creationOrder_;
  float mass_ = 1.0f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  Vec3 velocity_{0.0f};
  Vec3 pendingForce_{0.0f};
};

}  // namespace engine
