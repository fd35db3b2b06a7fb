#include "game/activities/framework/PhaseInstruction.h"

#include "engine/singleton.h"
#include "game/scenes/SceneKit.h"

engine::Ref<PhaseInstruction> PhaseInstruction::instance;

void PhaseInstruction::Wake() { engine::ClaimSingleton(instance, *this); }

void PhaseInstruction::Show(const std::string& text, Gesture gesture) {
  text_ = text;
  gesture_ = gesture;
  if (!line) return;
  line->text = text;
  line->Object().SetActive(true);
}

void PhaseInstruction::Hide() {
  text_.clear();
  if (line) line->Object().SetActive(false);
}

PhaseInstruction& BuildPhaseInstruction(engine::SceneObject& canvas) {
  // Below the activity strip, clear of the tools and of the panels at the bottom.
  const scenekit::Box box{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -220.0f}, {1000.0f, 90.0f}};
  // The holder stays active so that the line is reachable from the first frame; only
  // the text comes and goes.
  engine::SceneObject& holder = scenekit::Panel(canvas, "PhaseInstruction", box);
  auto& instruction = holder.AddComponent<PhaseInstruction>();
  engine::TextLabel& text = scenekit::Label(holder, "Text", "", scenekit::Box::Fill(), 48);
  text.Object().SetActive(false);
  instruction.line = &text;
  return instruction;
}
