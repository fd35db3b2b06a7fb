/*
 * Builds the hair wash's part of the main interface: Done buttons, brush and colour choices, the
 * drying clock and the rubbing hint. Pieces are stored in the UI manager's fields, and their
 * presses are sent to the manager's object by handler name. The clock signals its end through an
 * animator event instead of a press. Locked colours carry a second button on top, which takes the
 * press and leads to the rewarded ad.
 */
#include "game/scenes/activities/HairCleaningPanels.h"

#include <string>

#include "engine/animator.h"
#include "game/activities/grooming/HairSpray.h"
#include "game/core/AnimationController.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/activities/HairCleaningArt.h"
#include "game/scenes/activities/FrontHairStage.h"
#include "game/scenes/activities/PaintPanels.h"
#include "game/scenes/art/HintMotion.h"
#include "game/scenes/art/ToolArt.h"
#include "game/scenes/art/ToolModels.h"

namespace {

using engine::Color;
using engine::SceneObject;
using scenekit::Box;

const Color kPanel{1.0f, 0.95f, 0.97f, 0.92f};
// The last colours wait for a rewarded ad.
constexpr int kFreeColours = 4;
constexpr float kClockSeconds = 4.0f;

std::shared_ptr<engine::AnimatorController> ClockTurn() {
  auto controller = std::make_shared<engine::AnimatorController>();
  // The state does not loop, and its event is placed at its full length, so the end is signalled
  // as the hand completes its turn.
  engine::AnimatorState turn{"ClockTurn", kClockSeconds, false};
  turn.events.push_back({kClockSeconds, "ClockAnimationEnd"});
  controller->states = {turn};
  return controller;
}

// The clock the hair dries under: its hand goes round once while the clock's state runs,
// and the state's end is the signal that the hair under the cap is dry.
SceneObject& DryingClock(SceneObject& canvas) {
  SceneObject& clock = scenekit::Panel(canvas, "ClockIndication", Box::At({0, 500}, {260, 260}), Color::Clear, false);
  scenekit::Picture(clock, "Face", "icons/clock", Box::Fill());
  // The hand turns by its own component, not by the animator. Both use kClockSeconds; giving them
  // different times would end the drying with the hand part way round.
  scenekit::Picture(clock, "Hand", "ui/clock-hand", Box::At({0, -9}, {190, 190}))
      .AddComponent<TurnWhileShown>()
      .secondsPerTurn = kClockSeconds;
  clock.AddComponent<engine::Animator>().SetController(ClockTurn());
  // Sits on the same object as the animator, where the clock's event is raised.
  clock.AddComponent<AnimationController>();
  return clock;
}

}  // namespace

SceneObject& SprayColourPanel(SceneObject& canvas, SceneObject& target, const char* name, const char* buttonPrefix,
                              const char* handler) {
  SceneObject& panel = scenekit::Panel(canvas, name, {{0, 0}, {1, 0}, {0, 200}, {0, 240}}, kPanel, false);
  const auto colours = art::HairWashColours();
  // Shares 1000 units among the buttons. Six colours give a step of about 166.7, so button 0 is
  // centred near -416.7 and is about 146.7 wide, leaving a gap of 20. The colour list must not be
  // empty.
  const float step = 1000.0f / static_cast<float>(colours.size());
  for (size_t i = 0; i < colours.size(); ++i) {
    const int index = static_cast<int>(i);
    const Box place = Box::At({-500.0f + step * (static_cast<float>(i) + 0.5f), 0}, {step - 20.0f, 180});
    SceneObject& button = scenekit::Button(panel, buttonPrefix + std::to_string(index), "", place, &target,
                                           handler, index, colours[i])
                              .Object();
    // Of the six colours, 0 to 3 are free, while 4 and 5 go on to get a lock.
    if (index < kFreeColours) continue;
    // The lock lies over its colour and catches the press until an ad has been watched.
    SceneObject& lock = scenekit::Button(button, "AdIcon" + std::to_string(index), "AD", Box::Fill(), nullptr, "", {},
                                         {0.2f, 0.2f, 0.25f, 0.85f})
                            .Object();
    lock.AddComponent<HairSpray>();
    // The lock passes itself as the argument, so the handler knows which lock was pressed.
    lock.GetComponent<engine::Button>()->onClick.AddPersistentListener(&lock, "OnRewardAd",
                                                                       engine::Ref<SceneObject>(&lock));
  }
  return panel;
}

// The UI manager's object must exist already, since the buttons are bound to it here.
void BuildHairCleaningPanels(engine::Scene& scene, SceneObject& canvas, UIManager& ui, GameController& game) {
  SceneObject& target = ui.Object();
  ui.DryerDone = &scenekit::DoneButton(canvas, target, "DryerDone", "DryerDonePressed");
  ui.StylingDone = &scenekit::DoneButton(canvas, target, "StylingDone", "StylingDonePressed");
  ui.SprayDone = &scenekit::DoneButton(canvas, target, "SprayDone", "HairPaintDonePressed");
  ui.HairPaintPanel = &SprayColourPanel(canvas, target, "HairPaintPanel", "HairColour", "HairPaintSelectindex");
  ui.hairBrushToolSelectionPanel_styling =
      &scenekit::ChoicePanel(canvas, "hairBrushToolSelectionPanel_styling", "StylingBrush", scenekit::HairBrushChoices(),
                             target, "HairBrushToolSelection_styling");

  ui.ClockIndication = &DryingClock(canvas);
  RubbingHint(canvas, ui);

  // Returns at once if another activity's panels have already made the holder.
  front_hair::EnsureHolder(scene, game);
}
