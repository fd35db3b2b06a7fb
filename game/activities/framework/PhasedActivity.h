#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/particles.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "game/activities/framework/ActivityRecord.h"
#include "game/activities/framework/PlayerTable.h"
#include "game/core/SoundManager.h"

// What ends a phase.
struct PhaseEnd {
  enum class Kind {
    Signal,      // the activity says so: a pick, an animation event, a count of its own
    Counter,     // `Count()` reached `target`
    Coverage,    // `ReportCoverage()` reached `threshold` (0 to 1)
    DoneButton,  // the button, shown `seconds` after its clock starts, was pressed once
  };
  // When a Done button's clock starts.
  enum class Clock {
    Entered,     // once the phase's enter step is over
    FirstTouch,  // at the phase's first touch
    Armed,       // each time the activity calls `ArmDone()`; the latest call counts
  };

  Kind kind = Kind::Signal;
  int target = 0;
  float threshold = 1.0f;
  std::function<engine::Ref<engine::SceneObject>()> button;
  double seconds = 0.0;
  Clock clock = Clock::Entered;

  static PhaseEnd Signal() { return {}; }
  static PhaseEnd Counter(int target) { return {Kind::Counter, target, 1.0f, {}, 0.0, Clock::Entered}; }
  static PhaseEnd Coverage(float threshold) { return {Kind::Coverage, 0, threshold, {}, 0.0, Clock::Entered}; }
  static PhaseEnd Done(std::function<engine::Ref<engine::SceneObject>()> button, double seconds,
                       Clock clock = Clock::Entered) {
    return {Kind::DoneButton, 0, 1.0f, std::move(button), seconds, clock};
  }
};

// Where the salon's camera glides to as a phase begins.
struct CameraPose {
  engine::Vec3 position{0.0f};
  engine::Vec3 euler{0.0f};
  float seconds = 2.0f;
};

// One step of an activity: what it shows when it begins, what ends it, what it puts away.
struct Phase {
  using Step = std::function<engine::Routine()>;

  std::string name;
  // Shown on screen while the phase runs, e.g. "Rub the shampoo into the fur".
  std::string instruction;
  Gesture gesture = Gesture::Tap;
  // Tools shown, camera pose, voice line (`ShowTools`, `GlideCamera`, `SayVoiceLine`); may wait.
  Step enter;
  // Runs on after the enter step while the phase waits for its end (a tool that is taken
  // a moment after it arrives); may be empty.
  Step settle;
  PhaseEnd end;
  // Tools hidden; may wait. The next phase enters when it is over.
  Step exit;
};

// A phase step that runs one of the activity's own routines.
template <class Activity>
Phase::Step PhaseStep(Activity* activity, engine::Routine (Activity::*routine)()) {
  return [activity, routine] { return (activity->*routine)(); };
}

// The shared shape of the grooming and makeover activities: a table of phases run in
// order, and one ending. Phases change only in `GoTo`; an activity reports touches,
// counts, coverage and presses, and the base decides when its phase is over.
//
// The ending plays the sparkle (when `endSparkle` is set) and the short jingle (when
// `endJingle`), asks for the level's ad break, runs `OnEnding` and tells the game
// controller, exactly once per spawn.
class PhasedActivity : public engine::Component {
 public:
  // The phased activity on screen now; empty when there is none.
  static engine::Ref<PhasedActivity> live;

  const std::vector<Phase>& Phases() const { return phases_; }
  // The phase entered last, also while it enters or exits; empty before the first and
  // after the ending.
  std::string_view PhaseName() const;
  int PhaseIndex() const { return index_; }
  // The phase has entered and waits for its end.
  bool Running(std::string_view phase) const { return running_ && PhaseName() == phase; }
  bool PhaseRunning() const { return running_; }
  bool Ended() const { return ended_; }
  int Counted() const { return counted_; }
  // How far the running phase is towards its end, 0 to 1, for a phase that counts touched
  // spots or measures coverage; nothing for any other, or between phases.
  std::optional<float> Progress() const;

  // Whether the running phase waits for a press of this button.
  bool OffersDone(const engine::SceneObject* button) const;
  // A press of the running phase's Done button: true the first time it counts, false
  // (and a warning naming `who`) for a press that is too early, late or repeated.
  bool PressDone(std::string_view who);

 protected:
  // Given once, in the activity's wake; `BeginPhases` enters the first.
  void SetPhases(std::vector<Phase> phases, ActivityEnding ending);
  void BeginPhases();

  // Reports towards the running phase's end; a report for a phase that is not running
  // (a late contact, a stale button) changes nothing.
  void Count(int by = 1);
  void ReportCoverage(float covered);
  // Ends the named phase when it is the one running; false otherwise.
  bool EndPhase(std::string_view phase);
  // What enter and exit steps are made of; a missing object is a line in the log.
  void ShowTools(const std::vector<engine::Ref<engine::SceneObject>>& tools, bool shown);
  void GlideCamera(const CameraPose& pose);
  void SayVoiceLine(SoundManager::Clip SoundManager::*line);

  // Restarts the running phase's Done clock, for buttons whose clock is `Armed`.
  void ArmDone();

  engine::Ref<engine::ParticleEffect> endSparkle;
  bool endJingle = true;
  // Off for the activities that ask for the ad break themselves, or never.
  bool endAdBreak = true;
  // Sends "D_{0}_A_{1}_Completed" first, as the activities ended by a complete button do.
  bool endReportsCompletion = false;
  // The activity's own last steps, between the jingle and the game controller's end.
  virtual void OnEnding() {}

  // The activity's own per-frame step; the base watches the phase's first touch first.
  virtual void StepPhase() {}

  void Step() final;
  // An activity taken away mid-phase (home, a reload) takes its instruction line with it.
  void OnDestroyed() override;

 private:
  void GoTo(int index);
  engine::Routine Change(int from, int to);
  engine::Routine DoneClock(int epoch);
  void StartDoneClock();
  void EndActivity();
  const Phase* Current() const;
  void ShowInstruction(const Phase* phase);

  std::vector<Phase> phases_;
  ActivityEnding ending_ = ActivityEnding::Salon3D;
  int index_ = -1;
  bool running_ = false;
  bool changing_ = false;
  bool touched_ = false;
  bool donePressed_ = false;
  bool ended_ = false;
  int counted_ = 0;
  float covered_ = 0.0f;
  // Counts phase entries and Done arms, so that a stale clock shows nothing.
  int epoch_ = 0;
};
