/*
 * Gathers pushes and knocks on a body and turns them into motion. Forces pile up in pendingForce_
 * until Integrate spends them, while impulses and set velocities change velocity_ at once.
 * Non-finite vectors are refused before they reach either field.
 */
#include "engine/rigid_body.h"

#include <cmath>
#include <string>

#include "engine/debug_log.h"
#include "engine/physics.h"
#include "engine/world.h"

namespace engine {

bool RigidBody::Accepts(const Vec3& value, const char* what) const {
  if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) return true;
  DebugLog::Error("RigidBody on '" + Object().Path() + "': ignored a non-finite " + what);
  return false;
}

void RigidBody::SetMass(float mass) {
  // The negated test also refuses NaN, for which mass > 0 is false. AddImpulse and Integrate
  // divide by the mass, so zero must not be stored.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    DebugLog::Error("RigidBody on '" + Object().Path() + "': the mass must be a positive number, kept " +
                    std::to_string(mass_));
    return;
  }
  mass_ = mass;
}

void RigidBody::SetVelocity(const Vec3& velocity) {
  if (Accepts(velocity, "velocity")) velocity_ = velocity;
}

void RigidBody::AddForce(const Vec3& force) {
  if (!kinematic_ && Accepts(force, "force")) pendingForce_ += force;
}

void RigidBody::AddImpulse(const Vec3& impulse) {
  if (!kinematic_ && Accepts(impulse, "impulse")) velocity_ += impulse / mass_;
}

void RigidBody::OnEnabled() { GetWorld().Module<Physics>().Add(*this); }
void RigidBody::OnDisabled() { GetWorld().Module<Physics>().Remove(*this); }

// Velocity first, then position (semi-implicit Euler): steady under a constant pull, and
// a body thrown up comes back down at the speed it left.
void RigidBody::Integrate(float step) {
  const Vec3 force = pendingForce_;
  // Emptied before the kinematic check, so a force queued before the body turned kinematic is
  // dropped, not saved up.
  pendingForce_ = Vec3(0.0f);
  if (kinematic_) return;
  // Only the force is divided by mass: 10 N on 2 kg over 0.02 s adds 0.1 m/s.
  velocity_ += (force / mass_ + (useGravity_ ? kGravity : Vec3(0.0f))) * step;
  if (velocity_ == Vec3(0.0f)) return;
  Transform& transform = GetTransform();
  transform.SetPosition(transform.Position() + velocity_ * step);
}

}  // namespace engine
