/*
 * Builds the plucker, the tray and their sounds from the shared close-up pieces, leaving the
 * caller to add dragging and game rules. The returned references point to objects living under the
 * stage, so they must not be used once it is destroyed.
 */
#include "game/scenes/activities/CloseUpTools.h"

#include <memory>

#include "game/scenes/activities/CloseUpStage.h"
#include "game/scenes/art/Palette.h"

namespace closeup_tools {

namespace {

std::shared_ptr<engine::AnimatorController> PluckerStates() {
  auto controller = std::make_shared<engine::AnimatorController>();
  // Callers play these states by name, so the strings must stay in step with them.
  controller->states = {{"Idle", 0.0f, true}, {"pluckerAnimation", 0.3f, false}, {"pluckerAnimationReverse", 0.3f, false}};
  controller->defaultState = "Idle";
  return controller;
}

}  // namespace

Plucker BuildPlucker(engine::SceneObject& stage, engine::Vec3 at) {
  engine::SceneObject& tool = closeup::DragTool(stage, "Plucker", "Plucker", "tools/tweezers", 9.0f, at,
                                                {{"body", art::palette::Grape}});
  // DragTool leaves its tool inactive, but the plucker is there from the start.
  tool.SetActive(true);
  auto& states = tool.AddComponent<engine::Animator>();
  states.SetController(PluckerStates());
  // The picture is 9 units tall, so its top is 4.5 above the grip; the trigger reaches from 3.8 to
  // 4.8, just past the points.
  engine::SceneObject& jaws = closeup::Tip(tool, "Jaws", 4.3f, 0.5f);
  // The arrow hangs from the stage, not the tool, so it stays put when the plucker is dragged
  // away.
  engine::SceneObject& hint = closeup::Picture(stage, "PluckerHint", "ui/arrow-up", 2.5f, at + engine::Vec3(0.0f, -6.2f, 0.0f), 6).Object();
  return {tool, jaws, &states, Sound(jaws, "Pluck", 0.4f), &hint};
}

engine::SceneObject& BuildTray(engine::SceneObject& stage, engine::Vec3 at) {
  engine::SceneObject& tray = stage.CreateChild("Tray");
  tray.transform.SetLocalPosition(at);
  closeup::Picture(tray, "TrayPicture", "tools/tray", 4.5f, engine::Vec3(0.0f), 1);
  closeup::Touchable(tray, "Tray", {8.0f, 3.6f});
  return tray;
}

engine::Ref<engine::AudioSource> Sound(engine::SceneObject& object, const char* clip, float seconds, bool loop) {
  auto& source = object.AddComponent<engine::AudioSource>();
  source.clip = engine::AudioClip::Make(clip, seconds);
  source.loop = loop;
  return &source;
}

}  // namespace closeup_tools
