/*
 * Plays a phased activity from its record's table of gestures. PlayThrough first settles which
 * object is the activity, either the level's spawn or the one in the record's own scene, then
 * loops: wait for the phase to run, play its gesture, wait for the phase index to change. An
 * activity may end during any of these waits, so each of them also accepts the end. Each failure
 * is logged with the phase or step it stuck at.
 */
#include "app/autoplay/table_player.h"

#include <string>

#include "app/autoplay/scripted_finger.h"
#include "engine/debug_log.h"
#include "game/activities/framework/PhasedActivity.h"
#include "game/core/LevelManager.h"

namespace {

// Generous limits in game seconds: the longest waits are a phase's own animations.
constexpr double kPhaseBegins = 30.0;
constexpr double kPhaseEnds = 30.0;
constexpr double kActivityStarts = 3.0;
constexpr double kActivityGoes = 6.0;

class PhaseTablePlayer : public ActivityPlayer {
 public:
  explicit PhaseTablePlayer(const ActivityRecord& record) : record_(record) {}

  std::string Name() const override { return record_.name; }

  // The level's spawned activity is this record's, from its first frame on; or the phased
  // activity on screen is; or its phases run in its scene of its own.
  bool IsOnScreen() const override {
    const LevelManager* levels = LevelManager::Instance.Get();
    const PhasedActivity* live = PhasedActivity::live.Get();
    return Ours(levels ? levels->currentactivity.Get() : nullptr) || (live && !live->Ended() && Ours(&live->Object())) ||
           InOwnScene();
  }

  bool Play(ScriptedFinger& finger) override {
    try {
      return PlayThrough(finger);
    } catch (const engine::MissingObject& error) {
      return Fail(std::string("a part of it went missing: ") + error.what());
    }
  }

 private:
  bool InOwnScene() const {
    return !record_.ownScene.empty() && PhasedActivity::live &&
           PhasedActivity::live->GetWorld().ActiveScene().Name() == record_.ownScene;
  }

  bool PlayThrough(ScriptedFinger& finger) {
    // Remembered before any waiting, so that a later change of the level's current activity can be
    // told from it.
    const engine::SceneObject* spawned = LevelManager::Instance->currentactivity.Get();
    if (!record_.ownScene.empty()) {
      // Back from its scene, the level passes its spawn by: nothing to play.
      if (!InOwnScene() && LevelManager::Instance->ResumingAfterOwnScene())
        return finger.WaitFor([&] { return LevelManager::Instance->currentactivity.Get() != spawned; }, kActivityGoes) ||
               Fail("the spawn that came with the return stayed");
      if (!finger.WaitFor([&] { return InOwnScene(); }, kActivityStarts)) return Fail("it never went to " + record_.ownScene);
      // From here on the activity in its own scene stands in for the spawn, so started accepts it
      // by identity even if its name is not the record's.
      spawned = &PhasedActivity::live->Object();
    }
    auto started = [&] {
      return PhasedActivity::live && (Ours(&PhasedActivity::live->Object()) || &PhasedActivity::live->Object() == spawned);
    };
    if (!finger.WaitFor(started, kActivityStarts)) return Fail("it never started its phases");
    // Held apart from live, so the loop keeps following this activity whatever live refers to
    // later. Once the activity is gone the Ref is empty, which over counts as ended.
    const engine::Ref<PhasedActivity> activity = PhasedActivity::live;
    auto over = [&] { return !activity || activity->Ended(); };
    while (!over()) {
      if (!finger.WaitFor([&] { return over() || activity->PhaseRunning(); }, kPhaseBegins))
        return Fail("the phase " + std::string(activity->PhaseName()) + " never began");
      if (over()) break;
      // Name and index are taken before the gesture, because the activity may move on while it
      // plays. The index is what the later wait compares, so a following phase of the same name
      // still counts as a change.
      const std::string phase(activity->PhaseName());
      const int index = activity->PhaseIndex();
      // A phase without a gesture in the table is no failure; it is simply waited through.
      if (const PhaseGesture* gesture = record_.player.For(phase); gesture && !gesture->play(finger))
        return Fail("the phase " + phase + " could not be played");
      if (!finger.WaitFor([&] { return over() || activity->PhaseIndex() != index; }, kPhaseEnds))
        return Fail("the phase " + phase + " did not end");
    }
    // Ended is not yet gone: the play is over only when the activity object itself no longer
    // exists.
    if (!finger.WaitFor([&] { return !activity; }, kActivityGoes)) return Fail("it did not end");
    return true;
  }

  bool Ours(const engine::SceneObject* object) const {
    // The match is exact apart from the one suffix: a record named Bath takes Bath and
    // Bath(Clone), but not Bath2.
    return object && (object->Name() == record_.name || object->Name() == record_.name + "(Clone)");
  }

  bool Fail(const std::string& why) const {
    engine::DebugLog::Error("Autoplay of " + Name() + ": " + why);
    return false;
  }

  // Held by reference, so the record must outlive the player.
  const ActivityRecord& record_;
};

}  // namespace

std::unique_ptr<ActivityPlayer> TablePlayer(const ActivityRecord& record) {
  return std::make_unique<PhaseTablePlayer>(record);
}
