/*
 * Applies the rest pose first, then the current state's pose, so parts that state leaves alone
 * stay at rest.
 */
#include "game/medical/TreatmentPoses.h"

void TreatmentPoses::Add(std::string state, Pose pose) { poses_.push_back({std::move(state), std::move(pose)}); }

void TreatmentPoses::LateStep() {
  const engine::Animator& clock = *animator;
  if (rest_) rest_(0.0f);
  for (const Entry& entry : poses_)
    if (clock.IsInState(entry.state)) entry.pose(clock.NormalizedTime());
}
