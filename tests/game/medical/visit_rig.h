#pragma once

#include <functional>
#include <string>

#include "engine/camera.h"
#include "game/activities/framework/PlayerTable.h"
#include "game/medical/MedicineSceneController.h"
#include "game/medical/TreatmentTools.h"
#include "game/medical/UIManangerMedicine.h"
#include "tests/support/test_world.h"

namespace medical_testing {

// A finger of the tests that the visit's gestures can play with; each move takes a frame,
// as the autoplay's finger does.
class TestHand : public PlayerHand {
 public:
  explicit TestHand(testing_support::TestWorld& game) : game_(game) {}
  engine::World& World() override { return game_.World(); }
  void Down(engine::Vec2 screen) override;
  void MoveTo(engine::Vec2 screen) override;
  void Up() override;
  engine::Vec2 Position() const override { return position_; }
  bool Press(std::string_view button) override;
  void Frames(int count) override { game_.Frames(count); }
  void Seconds(double seconds) override { game_.Seconds(seconds); }
  bool WaitFor(const std::function<bool()>& condition, double seconds) override;
  int Choose(int) override { return 0; }

 private:
  testing_support::TestWorld& game_;
  engine::Vec2 position_{0.0f};
};

// The medical scene on its own, entered with a stored disease number.
class VisitRig {
 public:
  // `prepare` changes the built scene before it starts, to set up a fault.
  explicit VisitRig(int storedDisease = 0, std::function<void(MedicineSceneController&)> prepare = {});

  testing_support::TestWorld game;
  TestHand hand{game};

  MedicineSceneController& Visit() { return *MedicineSceneController::instance; }
  UIManangerMedicine& Ui() { return *UIManangerMedicine::instance; }
  engine::Camera& View() { return *engine::Camera::Main(game.World()); }
  // The tool the list names at that place in the running disease.
  TreatmentToolController& Tool(int treatment);

  engine::Vec2 OnScreen(const engine::SceneObject& thing);
  // A tap on a tool (or any thing) where the player sees it.
  void TapOn(const engine::SceneObject& thing) { game.Tap(OnScreen(thing)); }
  // Picks the tool and waits until it takes the finger.
  void PickAndWait(TreatmentToolController& tool);
  // Treats with the tool, then waits out the cat's treatment.
  void TreatAndWait(int treatment);
  // Plays every treatment of the disease.
  void CureAll();
};

}  // namespace medical_testing
