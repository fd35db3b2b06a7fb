#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/component.h"

// Shows what an animator's states are about: each state poses the parts it moves from
// its progress (0 to 1), and the rest pose holds in every other state. The animators
// themselves only keep time and call events; this is what the player sees of them.
class TreatmentPoses : public engine::Component {
 public:
  using Pose = std::function<void(float progress)>;

  engine::Ref<engine::Animator> animator;

  void Add(std::string state, Pose pose);
  void SetRest(Pose rest) { rest_ = std::move(rest); }

 protected:
  void LateStep() override;

 private:
  struct Entry {
    std::string state;
    Pose pose;
  };
  std::vector<Entry> poses_;
  Pose rest_;
};
