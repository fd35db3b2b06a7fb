/*
 * Runs a table of phases in order as a small state machine. GoTo starts the Change routine, which
 * waits for the old phase's exit and the new one's enter before it sets running_, so counts,
 * coverage and presses that come between phases are turned away. Each way of ending a phase leads
 * back to GoTo with the next index, and an index past the table leads to EndActivity, which acts
 * once. SetPhases has to come before BeginPhases.
 */
#include "game/activities/framework/PhasedActivity.h"

#include <algorithm>
#include <string>

#include "engine/debug_log.h"
#include "game/activities/framework/PhaseInstruction.h"
#include "game/core/Attempt.h"
#include "game/core/CameraMoves.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/services/analytics/AnalyticsEvents.h"
#include "game/services/analytics/AnalyticsManager.h"

engine::Ref<PhasedActivity> PhasedActivity::live;

std::string_view PhasedActivity::PhaseName() const {
  const Phase* phase = Current();
  return phase ? std::string_view(phase->name) : std::string_view();
}

const Phase* PhasedActivity::Current() const {
  if (ended_ || index_ < 0 || index_ >= static_cast<int>(phases_.size())) return nullptr;
  return &phases_[static_cast<size_t>(index_)];
}

// Current() points into this vector, and Change and DoneClock hold on to its entries while they
// wait, so the table must not be replaced once phases have begun.
void PhasedActivity::SetPhases(std::vector<Phase> phases, ActivityEnding ending) {
  phases_ = std::move(phases);
  ending_ = ending;
}

void PhasedActivity::BeginPhases() {
  live = this;
  if (phases_.empty()) {
    engine::DebugLog::Error(TypeName() + " has no phases; it ends at once");
    EndActivity();
    return;
  }
  GoTo(0);
}

void PhasedActivity::Step() {
  // Change clears touched_ on each entry, so a FirstTouch clock starts at most once per phase; a
  // press during the enter or exit step does not count.
  if (running_ && !touched_ && GetWorld().Input().PointerDown()) {
    touched_ = true;
    const Phase* phase = Current();
    if (phase && phase->end.kind == PhaseEnd::Kind::DoneButton && phase->end.clock == PhaseEnd::Clock::FirstTouch)
      StartDoneClock();
  }
  // Called between phases and after the ending too, so an override has to ask Running() itself.
  StepPhase();
}

void PhasedActivity::OnDestroyed() {
  // An ended activity has already hidden the line, and one that never began has shown nothing;
  // hiding it then could wipe the text of another activity, since the line is shared.
  if (!ended_ && index_ >= 0) ShowInstruction(nullptr);
}

void PhasedActivity::GoTo(int index) {
  // Change can wait for many frames in exit and enter steps, and a second one started meanwhile
  // would work on the same index and counters.
  if (changing_) {
    engine::DebugLog::Warning(TypeName() + ": a phase change is already under way; the second is ignored");
    return;
  }
  changing_ = true;
  // Cleared here rather than in the routine, so that a second report in the same frame cannot ask
  // for another change.
  running_ = false;
  // A Done clock still waiting from the phase being left is stale from here on, even while the
  // exit step runs.
  ++epoch_;
  StartRoutine(Change(index_, index));
}

engine::Routine PhasedActivity::Change(int from, int to) {
  if (const Phase* leaving = Current(); leaving && from >= 0) {
    if (leaving->exit) co_await leaving->exit();
    Attempt("Putting the Done button away", [&] {
      if (leaving->end.kind != PhaseEnd::Kind::DoneButton || !leaving->end.button) return;
      if (engine::Ref<engine::SceneObject> button = leaving->end.button()) button->SetActive(false);
    });
  }
  ShowInstruction(nullptr);
  // index_ stays on the last phase after the ending; it is ended_ that makes Current() null.
  if (to >= static_cast<int>(phases_.size())) {
    changing_ = false;
    EndActivity();
    co_return;
  }
  index_ = to;
  counted_ = 0;
  covered_ = 0.0f;
  touched_ = false;
  donePressed_ = false;
  const Phase& entering = phases_[static_cast<size_t>(to)];
  if (entering.enter) co_await entering.enter();
  changing_ = false;
  running_ = true;
  ShowInstruction(&entering);
  if (entering.end.kind == PhaseEnd::Kind::DoneButton && entering.end.clock == PhaseEnd::Clock::Entered)
    StartDoneClock();
  // With a target of 0 no count is needed, so the phase moves on by itself. changing_ must be
  // false by now, or GoTo would ignore the request. The enter step has run, but settle is skipped.
  if (entering.end.kind == PhaseEnd::Kind::Counter && entering.end.target <= 0) {
    GoTo(to + 1);
    co_return;
  }
  // The phase can already end while this step waits, so a settle step may still be running when
  // the next phase enters.
  if (entering.settle) co_await entering.settle();
}

void PhasedActivity::ShowTools(const std::vector<engine::Ref<engine::SceneObject>>& tools, bool shown) {
  for (const engine::Ref<engine::SceneObject>& tool : tools)
    Attempt(shown ? "Showing a tool" : "Putting a tool away", [&] {
      if (!tool) throw engine::MissingObject(TypeName() + " has lost one of its tools");
      tool->SetActive(shown);
    });
}

void PhasedActivity::GlideCamera(const CameraPose& pose) {
  Attempt("The phase's camera", [&] { MoveCamera(GameController::instance->maincamera, pose.position, pose.euler, pose.seconds); });
}

void PhasedActivity::SayVoiceLine(SoundManager::Clip SoundManager::*line) {
  Attempt("The phase's voice line", [&] {
    SoundManager& sound = *SoundManager::instance;
    sound.PlayVoiceline(sound.*line);
  });
}

void PhasedActivity::ShowInstruction(const Phase* phase) {
  PhaseInstruction* line = PhaseInstruction::instance.Get();
  if (!line) return;
  if (phase && !phase->instruction.empty()) line->Show(phase->instruction, phase->gesture);
  else line->Hide();
}

// Overshooting ends the phase as well: with 9 counted of 10, Count(3) gives 12 and moves on, and
// the extra 2 are dropped when the next phase resets the count.
void PhasedActivity::Count(int by) {
  const Phase* phase = Current();
  if (!running_ || !phase || phase->end.kind != PhaseEnd::Kind::Counter) return;
  counted_ += by;
  if (counted_ >= phase->end.target) GoTo(index_ + 1);
}

void PhasedActivity::ReportCoverage(float covered) {
  const Phase* phase = Current();
  if (!running_ || !phase || phase->end.kind != PhaseEnd::Kind::Coverage) return;
  // The best value so far is kept for Progress(), so a lower report does not pull the meter back.
  covered_ = std::max(covered_, covered);
  if (covered >= phase->end.threshold) GoTo(index_ + 1);
}

std::optional<float> PhasedActivity::Progress() const {
  const Phase* phase = Current();
  if (!running_ || !phase) return std::nullopt;
  if (phase->end.kind == PhaseEnd::Kind::Counter && phase->end.target > 0)
    return std::clamp(static_cast<float>(counted_) / static_cast<float>(phase->end.target), 0.0f, 1.0f);
  // Progress is relative to the threshold: 0.6 covered of a needed 0.8 gives 0.75. A threshold of
  // 0 is left out, as it cannot be divided by.
  if (phase->end.kind == PhaseEnd::Kind::Coverage && phase->end.threshold > 0.0f)
    return std::clamp(covered_ / phase->end.threshold, 0.0f, 1.0f);
  return std::nullopt;
}

bool PhasedActivity::EndPhase(std::string_view name) {
  const Phase* phase = Current();
  if (!running_ || !phase || phase->name != name) return false;
  GoTo(index_ + 1);
  return true;
}

// Does not tell whether the button is showing yet; PressDone also wants it active in the
// hierarchy.
bool PhasedActivity::OffersDone(const engine::SceneObject* button) const {
  const Phase* phase = Current();
  if (!running_ || donePressed_ || !button || !phase || phase->end.kind != PhaseEnd::Kind::DoneButton) return false;
  return phase->end.button && phase->end.button().Get() == button;
}

bool PhasedActivity::PressDone(std::string_view who) {
  const Phase* phase = Current();
  engine::Ref<engine::SceneObject> button;
  if (phase && phase->end.kind == PhaseEnd::Kind::DoneButton && phase->end.button) button = phase->end.button();
  if (!running_ || donePressed_ || !button || !button->ActiveInHierarchy()) {
    engine::DebugLog::Warning(std::string(who) + ": that Done is not on offer now; the press is ignored");
    return false;
  }
  donePressed_ = true;
  GoTo(index_ + 1);
  return true;
}

// running_ is not asked for, so an enter step may arm the clock of its own phase.
void PhasedActivity::ArmDone() {
  const Phase* phase = Current();
  if (!phase || phase->end.kind != PhaseEnd::Kind::DoneButton || phase->end.clock != PhaseEnd::Clock::Armed) return;
  StartDoneClock();
}

// Each start takes a new epoch, which outdates the clock before it. With a 3 second clock armed at
// 0 and again at 1, the first wakes at 3 and does nothing, and the button appears at 4.
void PhasedActivity::StartDoneClock() { StartRoutine(DoneClock(++epoch_)); }

engine::Routine PhasedActivity::DoneClock(int epoch) {
  const Phase* phase = Current();
  if (!phase) co_return;
  co_await engine::Seconds(phase->end.seconds);
  // A later arm, a phase change or the press itself makes this clock stale.
  if (epoch != epoch_ || donePressed_ || ended_) co_return;
  Attempt("Showing the Done button", [&] {
    if (engine::Ref<engine::SceneObject> button = phase->end.button()) button->SetActive(true);
    else throw engine::MissingObject(phase->name + " has no Done button");
  });
}

void PhasedActivity::EndActivity() {
  if (ended_) {
    engine::DebugLog::Warning(TypeName() + " has already ended; the second end is ignored");
    return;
  }
  // Set before the steps below, so an end requested from within one of them is refused.
  // PhaseName() is already empty when OnEnding runs.
  ended_ = true;
  running_ = false;
  ShowInstruction(nullptr);
  if (endReportsCompletion)
    Attempt("The completion event", [] {
      const LevelManager& levels = *LevelManager::Instance;
      AnalyticsManager::TriggerFirebaseEvent(analytics_events::ActivityCompleted(levels.CurrentDay, levels.CurrentActivityNum));
    });
  // Every step has an Attempt of its own, so that a failing one does not keep the game controller
  // from hearing of the end.
  if (endSparkle) Attempt("The end sparkle", [&] { endSparkle->Play(); });
  if (endAdBreak) Attempt("The ad break", [] { LevelManager::Instance->Adds(); });
  if (endJingle) Attempt("The end jingle", [] { SoundManager::instance->RandomizeSfx(SoundManager::instance->ShortActivityEnd); });
  Attempt("The activity's last steps", [&] { OnEnding(); });
  switch (ending_) {
    case ActivityEnding::Salon3D:
      Attempt("Ending the activity", [] { GameController::instance->activityEnd(); });
      break;
    case ActivityEnding::CloseUp2D:
      Attempt("Ending the activity", [] { GameController::instance->activityEnd2D(); });
      break;
    case ActivityEnding::OwnScene:
      break;
  }
}
