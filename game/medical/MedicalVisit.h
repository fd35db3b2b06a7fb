#pragma once

#include "engine/audio.h"
#include "game/activities/framework/PhasedActivity.h"

// The medical level's activity in the salon, spawned as the template "MedicalScene": a
// close-up of the unwell cat, a voice line, and a Go button that takes it to the vet.
// It never ends in the salon: the visit's own scene hands back to the level when the cat
// is cured, and a return spawns this activity once more only until the level moves on,
// which is too short for its Go button to show.
class MedicalVisit : public PhasedActivity {
 public:
  static engine::Ref<MedicalVisit> instance;
  static constexpr ActivityEnding kEnding = ActivityEnding::OwnScene;
  static constexpr double kGoDelay = 2.0;

  engine::Ref<engine::SceneObject> goButton;
  engine::Ref<engine::SceneObject> unwellCard;
  engine::AudioClipPtr visitVoiceLine;

 protected:
  void Wake() override;
  void Start() override;

 private:
  engine::Routine ShowTheUnwellCat();
};

namespace medical_visit_phases {
inline constexpr const char* kGoToTheVet = "GoToTheVet";
}
