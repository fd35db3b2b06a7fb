#pragma once

#include <string>

#include "engine/component.h"
#include "engine/scene_object.h"
#include "engine/ui_text.h"
#include "game/activities/framework/PlayerTable.h"

// The line at the top of the gameplay screen that tells the player what the running
// phase wants ("Rub the shampoo into the fur") and with which gesture. The phased
// activities show and hide it; it lets touches through.
class PhaseInstruction : public engine::Component {
 public:
  static engine::Ref<PhaseInstruction> instance;

  engine::Ref<engine::TextLabel> line;

  void Show(const std::string& text, Gesture gesture);
  void Hide();
  const std::string& Text() const { return text_; }
  Gesture AskedGesture() const { return gesture_; }

 protected:
  void Wake() override;

 private:
  // The white card the line is written on, which comes and goes with the text.
  engine::SceneObject& Card();

  std::string text_;
  Gesture gesture_ = Gesture::Tap;
};

// Builds the line on the interface's canvas, hidden until a phase shows it.
PhaseInstruction& BuildPhaseInstruction(engine::SceneObject& canvas);
