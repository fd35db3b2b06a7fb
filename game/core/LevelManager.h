#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/texture.h"
#include "game/core/Calendar.h"

// The calendar of the game and the owner of the player's progress: it spawns the
// current level's activities one at a time, advances when one ends, completes the
// level and rolls over to the next day. One instance lives for the whole run.
class LevelManager : public engine::Component {
 public:
  std::vector<calendar::Days> DAY;
  static engine::Ref<LevelManager> Instance;
  int CurrentLevel = 0;
  int CurrentDay = 0;
  int CurrentActivityNum = 0;
  int _titleLevel = 0;
  engine::Ref<engine::SceneObject> currentactivity;
  bool isNewSceneLoaded = false;
  std::vector<int> daylistone{1, 10, 11, 17, 19, 20, 21, 22, 23, 25, 27, 30};
  std::vector<int> daylisttwo{2, 3, 18, 24};
  std::vector<int> daylistthree{5, 6, 7, 8, 9, 12, 13, 14, 15, 26, 29, 31};
  std::vector<int> daylistfour{4, 6, 16, 28};
  std::shared_ptr<engine::Texture> dirtyFaceTexture;
  // The cat's skin tone drawn when the salon was last entered afresh: a scene of the level's
  // own, and the salon it hands back to, dress the same cat in it.
  int skinToneOfTheLevel = 0;

  void SetLevelState();
  void SpawnLevel();
  void SpawnActivity();
  void CheckAndPlayNextActivity();
  engine::Routine CheckAndPlayNextActivityRoutine();
  void Adds();

  // Which spawn is running: each spawn gets a new number, so a second end report for
  // the same activity can be told apart from the end of the next one.
  int SpawnSerial() const { return spawnSerial_; }

  // Back from an activity's scene of its own, the level goes on with the next activity;
  // until then the activity spawned again with the salon must not leave once more.
  void ResumeAfterOwnScene() { resuming_ = true; }
  bool ResumingAfterOwnScene() const { return resuming_; }

  const engine::MessageTable& Messages() const override;
  // Reads and repairs the saved progress before anything else in the scene starts.
  int ExecutionOrder() const override { return -100; }

 protected:
  void Wake() override;
  void Start() override;

 private:
  const calendar::Levels* CurrentLevelRecord() const;
  bool Spawn();
  void RepairStoredPosition();
  void RollOverFinishedDay();
  void SettleOnPlayableLevel();
  int LevelsOf(int day) const;
  int RandomDay(int limit);
  void ForgetPendingWork();

  int endedActivities_ = 0;
  int spawnSerial_ = 0;
  bool resuming_ = false;
  engine::RoutineId advance_ = 0;
};
