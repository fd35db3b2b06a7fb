/*
 * Provides small activities that take the level flow from spawning to completion. Registering puts
 * their templates and one extra scene into a world, and a calendar then picks the templates by
 * name, so registering has to come first. The done button sends a message that ends in Done, which
 * either finishes the activity through the level manager and the game controller or loads the
 * activity's own scene. The finish button there leads back to the main scene.
 */
#include "tests/support/test_activity.h"

#include "engine/ui_canvas.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/SceneKit.h"
#include "game/services/analytics/AnalyticsEvents.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace testing_support {

engine::Ref<TestActivity> TestActivity::instance;
int TestActivity::prepared = 0;

const engine::MessageTable& TestActivity::Messages() const {
  // The button names its method as text; this table, chained to the base class's, ties that text
  // to the method.
  static const engine::MessageTable table(&Component::Messages(), {engine::Message("Done", &TestActivity::Done)});
  return table;
}

// The latest activity to wake takes the singleton over from the one before it.
void TestActivity::Wake() { instance = this; }

void TestActivity::Done() {
  // An activity of its own scene goes there when it is played, not when it is spawned,
  // since the main scene spawns it once more when the player comes back.
  if (!ownScene.empty()) {
    GetWorld().Scenes().Load(ownScene);
    return;
  }
  const LevelManager& levels = *LevelManager::Instance;
  // The day and number are read before Adds and the ending call run, so the event carries them as
  // they stood during the activity.
  AnalyticsManager::TriggerFirebaseEvent(analytics_events::ActivityCompleted(levels.CurrentDay, levels.CurrentActivityNum));
  LevelManager::Instance->Adds();
  if (twoD) GameController::instance->activityEnd2D();
  else GameController::instance->activityEnd();
}

const engine::MessageTable& OwnSceneFinisher::Messages() const {
  static const engine::MessageTable table(&Component::Messages(),
                                          {engine::Message("Finish", &OwnSceneFinisher::Finish)});
  return table;
}

void OwnSceneFinisher::Finish() {
  // Raised before the load is asked for, so the flag already stands when the main scene comes up.
  LevelManager::Instance->isNewSceneLoaded = true;
  GetWorld().Scenes().Load("MainScene");
}

namespace {
void ActivityTemplate(engine::World& world, const std::string& name, bool twoD, std::string ownScene) {
  // The flag and the scene name are captured by value, since the registered builder is kept after
  // this function has returned.
  world.Templates().Register(name, [twoD, ownScene](engine::SceneObject& root) {
    auto& activity = root.AddComponent<TestActivity>();
    activity.twoD = twoD;
    activity.ownScene = ownScene;
    engine::SceneObject& canvas = root.CreateChild("ActivityCanvas");
    canvas.AddComponent<engine::Canvas>().SetSortOrder(5);
    auto& done = scenekit::Button(canvas, "TestDoneButton", "DONE", scenekit::Box::At({300, -700}, {300, 150}), &root,
                                  "Done");
    // The strip moves on with each finished activity, as the scene binds it.
    if (UIManager* ui = UIManager::instance.Get()) done.onClick.AddPersistentListener(&ui->Object(), "ActivityDone");
  });
}
}  // namespace

void RegisterTestActivities(engine::World& world) {
  ActivityTemplate(world, "TestActivity", false, "");
  ActivityTemplate(world, "TestActivity2D", true, "");
  ActivityTemplate(world, "TestFaceCleaningController", false, "");
  ActivityTemplate(world, "MedicalScene", false, "");
  ActivityTemplate(world, "TestOwnSceneActivity", false, "TestOwnScene");
  world.Scenes().Register("TestOwnScene", -1, [](engine::Scene& scene) {
    engine::SceneObject& canvas = scenekit::Canvas(scene, "OwnCanvas", 0);
    auto& finisher = canvas.AddComponent<OwnSceneFinisher>();
    scenekit::Button(canvas, "FinishButton", "BACK", scenekit::Box::At({0, 0}, {400, 200}), &finisher.Object(), "Finish");
  });
}

std::vector<calendar::Days> TestCalendar(engine::World& world, int days,
                                         const std::vector<std::vector<std::string>>& levels) {
  std::vector<calendar::Days> calendar(static_cast<size_t>(days));
  // Every day gets its own copy of the same plan: 30 days with one level of two names make 30
  // levels of two activities each.
  for (auto& day : calendar)
    for (const auto& names : levels) {
      calendar::Levels level;
      for (const auto& name : names) level.Activities.push_back(world.Templates().Find(name));
      level.levelDialogue = "Let's get pretty!";
      day.Level.push_back(level);
    }
  return calendar;
}

}  // namespace testing_support
