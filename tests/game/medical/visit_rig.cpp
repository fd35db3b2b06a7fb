/*
 * Gives the medical tests a scripted finger and a vet's scene that is ready to play. TestHand
 * turns each gesture step into a pointer event followed by one frame, so the game handles a step
 * before the next arrives. VisitRig stores the disease, registers and loads the scene, and its
 * helpers build on one another: CureAll repeats TreatAndWait, which finds the tool and plays its
 * gesture.
 */
#include "tests/game/medical/visit_rig.h"

#include <gtest/gtest.h>

#include "engine/settings_store.h"
#include "game/medical/VisitGestures.h"
#include "game/scenes/MedicalScene.h"
#include "tests/support/ui_driver.h"

namespace medical_testing {

void TestHand::Down(engine::Vec2 screen) {
  position_ = screen;
  game_.World().Script().Down(0, screen);
  game_.Frames(1);
}

void TestHand::MoveTo(engine::Vec2 screen) {
  position_ = screen;
  game_.World().Script().Move(0, screen);
  game_.Frames(1);
}

// A release carries no place of its own, so it happens where the finger last went.
void TestHand::Up() {
  game_.World().Script().Up(0, position_);
  game_.Frames(1);
}

bool TestHand::Press(std::string_view button) { return testing_support::PressButton(game_, button); }

bool TestHand::WaitFor(const std::function<bool()>& condition, double seconds) {
  return game_.Runner().RunUntil(condition, seconds);
}

VisitRig::VisitRig(int storedDisease, std::function<void(MedicineSceneController&)> prepare) {
  // The number must be stored before the scene loads, because the visit picks its disease on
  // entry.
  game.Settings().SetInt("CurrentDisease", storedDisease);
  RegisterMedicalScene(game.World(), 4);
  if (prepare)
    game.World().Scenes().loaded.push_back([prepare](engine::Scene& scene) {
      if (scene.Name() == "Medical scene") prepare(*MedicineSceneController::instance);
    });
  game.World().Scenes().Load("Medical scene");
  game.Frames(2);
}

// A place past the end of the list throws, through at().
TreatmentToolController& VisitRig::Tool(int treatment) {
  engine::SceneObject& tool = *Visit().tempTreatmentList.at(static_cast<size_t>(treatment)).treatmentTool;
  return *tool.GetComponent<TreatmentToolController>();
}

engine::Vec2 VisitRig::OnScreen(const engine::SceneObject& thing) { return visit_gestures::OnScreen(View(), thing); }

void VisitRig::PickAndWait(TreatmentToolController& tool) {
  TapOn(tool.Object());
  // The checked reference lets the wait fail normally if the tool goes away meanwhile.
  const engine::Ref<TreatmentToolController> held = &tool;
  ASSERT_TRUE(game.Runner().RunUntil([&] { return held && held->isActive; }, 6.0)) << tool.Object().Name();
}

void VisitRig::TreatAndWait(int treatment) {
  TreatmentToolController& tool = Tool(treatment);
  const float wait = tool.Profile().wait;
  ASSERT_TRUE(visit_gestures::Treat(hand, tool)) << "treatment " << treatment;
  game.Seconds(wait + 0.1);
}

void VisitRig::CureAll() {
  for (size_t i = 0; i < Visit().tempTreatmentList.size(); ++i) {
    // The boards come back a second after the wait; the next tool may be taken then.
    TreatAndWait(static_cast<int>(i));
    game.Seconds(1.0);
  }
}

}  // namespace medical_testing
