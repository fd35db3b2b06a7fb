#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/world.h"
#include "game/core/Calendar.h"
#include "game/core/IPetLevelState.h"

namespace testing_support {

// A stand-in activity for testing the level flow before real activities exist: it
// claims its singleton, shows a done button, and on done reports its completion, asks
// for the ad break and ends through the game controller, as every activity does.
class TestActivity : public engine::Component, public IPetLevelState {
 public:
  static engine::Ref<TestActivity> instance;
  static int prepared;  // SetPetInitialState calls, on the templates' own instances
  bool twoD = false;
  // Goes to this scene when done is pressed, as the cleaning and medical activities do.
  std::string ownScene;

  void Done();
  void SetPetInitialState() override { ++prepared; }
  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
};

// The little scene such an activity goes to; its "Finish" button hands back.
class OwnSceneFinisher : public engine::Component {
 public:
  void Finish();
  const engine::MessageTable& Messages() const override;
};

// Template names: "TestActivity", "TestActivity2D", "TestFaceCleaningController",
// "MedicalScene", "TestOwnSceneActivity"; and the scene "TestOwnScene".
void RegisterTestActivities(engine::World& world);

// A calendar of `days` days, each day the given levels of activity template names.
std::vector<calendar::Days> TestCalendar(engine::World& world, int days,
                                         const std::vector<std::vector<std::string>>& levels);

}  // namespace testing_support
