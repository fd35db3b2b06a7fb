/*
 * Runs a small two-phase activity on PhasedActivity: Wake hands over a table that says how each
 * phase begins and ends, Start sets it going, and StepPhase feeds the tap count. The template
 * function builds the object with its brush and sparkle, and the panel function builds the button
 * that Wake then finds by name.
 */
#include "tests/game/activities/framework/sample_activity/SampleActivity.h"

#include "engine/singleton.h"
#include "game/core/UIManager.h"
#include "game/scenes/SceneKit.h"

engine::Ref<SampleActivity> SampleActivity::instance;

void SampleActivity::Wake() {
  // A second instance leaves here, before it has set any phases.
  if (!engine::ClaimSingleton(instance, *this)) return;
  // The button sits beside the interface on the main canvas, hidden until it is offered.
  if (UIManager* ui = UIManager::instance.Get(); ui && ui->Object().Parent())
    SampleDone = ui->Object().Parent()->FindChild("SampleDone");
  endSparkle = sparkle;
  endReportsCompletion = true;
  // Tap ends at the third Count() from StepPhase. Rub waits for the button, and its lambda reads
  // SampleDone through this when called, not when the table is built.
  SetPhases({{"Tap", "Tap the cat three times", Gesture::Tap, PhaseStep(this, &SampleActivity::Begin), {},
              PhaseEnd::Counter(3), {}},
             {"Rub", "Rub the fur", Gesture::Rub, {}, {},
              PhaseEnd::Done([this] { return SampleDone; }, 1.0, PhaseEnd::Clock::FirstTouch),
              PhaseStep(this, &SampleActivity::LastStroke)}},
            kEnding);
}

void SampleActivity::Start() { BeginPhases(); }

void SampleActivity::StepPhase() {
  if (!GetWorld().Input().PointerDown()) return;
  ++taps;
  Count();
}

engine::Routine SampleActivity::Begin() {
  ShowTools({Brush}, true);
  GlideCamera({kCloseUp, kCloseUpTurn, 1.0f});
  SayVoiceLine(&SoundManager::HairCleaningActivity);
  co_return;
}

// The brush stays out a moment after the press.
engine::Routine SampleActivity::LastStroke() {
  co_await engine::Seconds(0.5);
  ShowTools({Brush}, false);
}

void SampleActivity::DonePressed() { PressDone("SampleDonePressed"); }

void RegisterSampleActivityTemplate(engine::World& world) {
  world.Templates().Register("SampleActivity", [](engine::SceneObject& root) {
    auto& activity = root.AddComponent<SampleActivity>();
    engine::SceneObject& brush = root.CreateChild("Brush");
    brush.SetActive(false);
    activity.Brush = &brush;
    activity.sparkle = &root.CreateChild("Sparkle").AddComponent<engine::ParticleEffect>();
  });
}

void BuildSampleActivityPanels(const PanelSite& site) {
  // The name must match the one Wake looks up, and the message the handler in the record.
  engine::Button& done = scenekit::Button(site.canvas, "SampleDone", "DONE", scenekit::Box::At({300, -700}, {300, 150}),
                                          &site.ui.Object(), "SampleDonePressed");
  done.Object().SetActive(false);
}
