#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/component.h"
#include "engine/material.h"
#include "engine/particles.h"
#include "game/medical/DiseaseType.h"

// The visit to the vet: it picks the disease, lists its treatments on the board, hands
// each tool to the player in turn, ticks what is done and, once the cat is cured, shows
// the way back to the salon.
class MedicineSceneController : public engine::Component {
 public:
  static engine::Ref<MedicineSceneController> instance;
  engine::Ref<engine::SceneObject> rightBoard;
  engine::Ref<engine::SceneObject> leftBoard;
  engine::Ref<engine::SceneObject> cat;
  std::vector<std::shared_ptr<engine::Material>> eyeRedMat;
  std::vector<engine::Ref<engine::SceneObject>> eyeRenderer;
  bool canSelect = false;
  engine::Ref<engine::SceneObject> activeTreatment;
  std::vector<DiseaseType> diseaseList;
  std::vector<engine::Ref<engine::SceneObject>> treatmentBoardList;
  int activityCounter = 0;
  engine::Ref<engine::ParticleEffect> healingParticles;
  std::vector<Treatments> tempTreatmentList;
  engine::Ref<engine::SceneObject> tempThermometer;
  engine::Ref<engine::Animator> tempThermometerAnimator;
  int currentDisease = 0;
  engine::Ref<engine::AudioSource> coughSound;
  engine::Ref<engine::AudioSource> syrapSound;
  engine::Ref<engine::AudioSource> syrpDrinksoud;
  engine::Ref<engine::AudioSource> EyeDropsound;

  void ActivityCompleted(float time, std::string name);
  void CheckTreatmentComplete(const std::string& name);
  void EnableThermometer();
  void DisableThermometer();
  void RedEyes();
  void RemoveRedEyes();
  void BoardsIn();
  void BoardsOut();
  void EyeMovementEnabler(engine::SceneObject* gb, bool state);
  void Home();
  engine::Routine ThermometerDelayer();
  engine::Routine Delayer(float time, std::string name);
  void TowelIndication();
  void MedincineIndicatio();
  void Waterindication();
  void SpoonIndication();

  // Plays one of the scene's sources while the player's sound effects are on.
  void PlaySound(const engine::Ref<engine::AudioSource>& source);

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
  void Start() override;
  void Step() override;
  void OnDestroyed() override;

 private:
  void PickTool();
  void PaintEyes(bool red);
  void ScheduleNextHint();

  // Home stops the clock while the salon loads; the salon must find it running.
  bool frozeForHome_ = false;
};
