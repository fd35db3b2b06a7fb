#pragma once

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/scene_object.h"

// The plucker and tray that the paw care and the leech removal share.
namespace closeup_tools {

struct Plucker {
  engine::SceneObject& tool;
  engine::SceneObject& jaws;  // the tip, a trigger
  engine::Ref<engine::Animator> states;  // "pluckerAnimation", "pluckerAnimationReverse"
  engine::Ref<engine::AudioSource> sound;
  engine::SceneObject* hint;  // an arrow at the plucker, shown from the start
};

// Tagged "Plucker", on the stage at `at`, active; the caller adds its drag controller.
Plucker BuildPlucker(engine::SceneObject& stage, engine::Vec3 at);
// The tray things are dropped on, tagged "Tray", active at `at`.
engine::SceneObject& BuildTray(engine::SceneObject& stage, engine::Vec3 at);

engine::Ref<engine::AudioSource> Sound(engine::SceneObject& object, const char* clip, float seconds, bool loop = false);

}  // namespace closeup_tools
