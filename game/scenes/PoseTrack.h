#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/math.h"

// An animator's states only keep time and fire events; a pose track is what makes a state
// move something. For each state it knows where its object stands at moments of the
// state's clip, and every frame it poses the object between those moments, so a state
// played slower moves slower, and one held at speed 0 holds the pose.
struct PoseKey {
  float time = 0.0f;  // seconds into the state's clip
  engine::Vec3 position{0.0f};
  engine::Vec3 rotation{0.0f};  // local Euler degrees
};

class PoseTrack : public engine::Component {
 public:
  // None: the animator on this object.
  engine::Ref<engine::Animator> animator;

  // Keys in the order of their times; a state without keys leaves the object where it is.
  void SetKeys(const std::string& state, std::vector<PoseKey> keys);
  // The pose of a state at a time of its clip; false when the state has no keys.
  bool PoseAt(const std::string& state, float seconds, PoseKey& pose) const;

 protected:
  // After the animator has moved its clock in this frame's steps.
  void LateStep() override;

 private:
  std::map<std::string, std::vector<PoseKey>, std::less<>> tracks_;
};
