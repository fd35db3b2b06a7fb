/*
 * Carries out the moves that a front-hair player makes through a PlayerHand: it finds the camera,
 * lays out the strokes, picks a tool or colour and presses Done. The moves that return a bool give
 * true once the press went through and otherwise hand the activity's name and the reason to
 * gestures::GiveUp.
 */
#include "game/activities/makeover/FrontHairGestures.h"

#include <string>

#include "game/activities/framework/PlayerGestures.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"

namespace front_hair_gestures {

const engine::Camera& CloseUp() {
  const auto* view = GameController::instance->MainCamera2D->GetComponent<engine::Camera>();
  if (!view) throw engine::MissingObject("the close-up has no camera to aim the tools through");
  return *view;
}

std::vector<engine::Vec3> LeftwardRows(const engine::SceneObject& plane) {
  constexpr int kSteps = 8;
  std::vector<engine::Vec3> points;
  for (const float y : {1.6f, 0.8f, 0.0f, -0.8f})
    for (int step = 0; step <= kSteps; ++step) {
      // Steps of 0.6 take x from 2.4 through 0 at step 4 to -2.4. It has to fall, because
      // HairCutting2D takes only movement to the left as cutting.
      const float x = 2.4f - 4.8f * static_cast<float>(step) / kSteps;
      points.push_back(plane.transform.TransformPoint({x, y, 0.0f}));
    }
  return points;
}

bool PickFrom(PlayerHand& hand, const engine::Ref<engine::SceneObject>& panel, const char* buttonPrefix,
              const char* activity) {
  if (!hand.WaitFor([&] { return gestures::Shown(panel); }, 5.0))
    return gestures::GiveUp(activity, "the panel of tools was never offered");
  const int pick = hand.Choose(panel->ChildCount());
  return hand.Press(buttonPrefix + std::to_string(pick)) || gestures::GiveUp(activity, "the picked tool's button is not there");
}

bool PickFreeColour(PlayerHand& hand, const engine::SceneObject& panel, const std::string& buttonPrefix,
                    const char* activity) {
  std::vector<int> free;
  for (int i = 0; i < panel.ChildCount(); ++i) {
    const engine::SceneObject* button = panel.FindChild(buttonPrefix + std::to_string(i));
    const engine::SceneObject* lock = button ? button->FindChild("AdIcon" + std::to_string(i)) : nullptr;
    // The list holds button numbers, so with button 1 of three locked it is {0, 2}, and a choice
    // of 1 presses button 2.
    if (button && !(lock && lock->ActiveSelf())) free.push_back(i);
  }
  // Leaves before Choose is asked to pick from zero colours.
  if (free.empty()) return gestures::GiveUp(activity, "every colour is locked");
  const int colour = free[static_cast<size_t>(hand.Choose(static_cast<int>(free.size())))];
  return hand.Press(buttonPrefix + std::to_string(colour)) || gestures::GiveUp(activity, "the colour button is not there");
}

bool PressKeepDone(PlayerHand& hand, const char* activity) {
  return gestures::PressWhenShown(hand, UIManager::instance->HairBraidColorDone, 5.0) ||
         gestures::GiveUp(activity, "Done never came");
}

}  // namespace front_hair_gestures
