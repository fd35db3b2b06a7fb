/*
 * Registers the sample activity with the catalogue while static objects are set up, so no other
 * code has to name it. The record ties together the template, the panel, the button's handler and
 * a scripted player whose entries carry the same names as the phases.
 */
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/PlayerGestures.h"
#include "tests/game/activities/framework/sample_activity/SampleActivity.h"

namespace {

engine::Vec2 Middle(PlayerHand& hand) {
  const engine::Device& screen = hand.World().Platform();
  return {static_cast<float>(screen.ScreenWidth()) * 0.5f, static_cast<float>(screen.ScreenHeight()) * 0.5f};
}

PlayerTable SamplePlayer() {
  return {{
      {"Tap",
       [](PlayerHand& hand) {
         for (int tap = 0; tap < 3; ++tap) {
           hand.Down(Middle(hand));
           hand.Up();
         }
         return true;
       }},
      {"Rub",
       [](PlayerHand& hand) {
         hand.Down(Middle(hand));
         // Odd steps go 40 to the right and even ones 40 to the left, so the finger moves 40 at
         // first and 80 on each later step.
         for (int step = 1; step <= 10; ++step) hand.MoveTo(Middle(hand) + engine::Vec2(step % 2 ? 40.0f : -40.0f, 0));
         hand.Up();
         return gestures::PressWhenShown(hand, SampleActivity::instance->SampleDone, 3.0);
       }},
  }};
}

const ActivityRegistration registration{[] {
  ActivityRecord record;
  record.name = "SampleActivity";
  record.registerTemplate = RegisterSampleActivityTemplate;
  record.buildPanels = BuildSampleActivityPanels;
  record.uiHandlers = {UiHandler("SampleDonePressed", [] { SampleActivity::instance->DonePressed(); })};
  record.player = SamplePlayer();
  record.ending = SampleActivity::kEnding;
  return record;
}()};

}  // namespace
