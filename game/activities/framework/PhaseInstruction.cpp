#include "game/activities/framework/PhaseInstruction.h"

#include "engine/singleton.h"
#include "engine/ui_image.h"
#include "game/activities/framework/PhaseProgressMeter.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/art/GestureHand.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/PanelLook.h"

engine::Ref<PhaseInstruction> PhaseInstruction::instance;

void PhaseInstruction::Wake() { engine::ClaimSingleton(instance, *this); }

engine::SceneObject& PhaseInstruction::Card() {
  engine::SceneObject* card = line->Object().Parent();
  return card ? *card : line->Object();
}

void PhaseInstruction::Show(const std::string& text, Gesture gesture) {
  text_ = text;
  gesture_ = gesture;
  if (!line) return;
  line->text = text;
  Card().SetActive(true);
}

void PhaseInstruction::Hide() {
  text_.clear();
  if (line) Card().SetActive(false);
}

PhaseInstruction& BuildPhaseInstruction(engine::SceneObject& canvas) {
  // Below the activity strip, clear of the tools and of the panels at the bottom.
  const scenekit::Box box{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -220.0f}, {1000.0f, 90.0f}};
  // The holder stays active so that the line is reachable from the first frame; only
  // the text comes and goes.
  engine::SceneObject& holder = scenekit::Panel(canvas, "PhaseInstruction", box);
  auto& instruction = holder.AddComponent<PhaseInstruction>();
  // The line sits on a white card, narrower than the screen so the corner buttons stay
  // clear, that pops in with each new phase; the text is drawn over the card.
  engine::SceneObject& card =
      scenekit::Panel(holder, "Text", scenekit::Box::At({0.0f, 0.0f}, {660.0f, 100.0f}), art::palette::Paper, false);
  card.GetComponent<engine::Image>()->raycastTarget = false;
  // The text keeps clear of the card's rounded ends; a long line wraps or shrinks inside.
  engine::SceneObject& inset = scenekit::Panel(card, "Line", scenekit::Box::At({0.0f, 0.0f}, {600.0f, 88.0f}));
  auto& text = inset.AddComponent<engine::TextLabel>();
  text.color = art::palette::Ink;
  text.bold = true;
  text.SetFontSize(44);
  instruction.line = &text;

  // Under the line, how far a phase that counts has come.
  auto& meter = holder.AddComponent<PhaseProgressMeter>();
  engine::Image& fill =
      scenekit::Meter(holder, "PhaseProgress", scenekit::Box::At({0.0f, -95.0f}, {440.0f, 56.0f}), art::palette::Grass, false);
  meter.fill = &fill;
  meter.track = fill.Object().Parent();

  // The hand that shows the gesture, over the middle of the screen, until the first touch.
  const engine::Vec2 handAt{120.0f, -760.0f};
  engine::SceneObject& hand = scenekit::Panel(holder, "GestureHand", scenekit::Box::At(handAt, engine::Vec2(170.0f)));
  auto& picture = hand.AddComponent<engine::Image>();
  picture.raycastTarget = false;
  picture.preserveAspect = true;
  hand.AddComponent<IconLook>().picture = "icons/hand";
  hand.AddComponent<GestureHand>().home = handAt;
  return instruction;
}
