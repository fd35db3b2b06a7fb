#pragma once

#include <vector>

#include "engine/audio.h"
#include "game/activities/grooming/Soap.h"
#include "game/activities/grooming/SoapBathLinks.h"

// The soap bath of the cleaning scene. The cat sits in one of the tubs; a soap rubbed
// over it grows a blob of that soap's bubbles on every spot under the finger, and a soap
// let go without moving foams the cat and the tub at once. Sits on the soaps' drag
// (`BasicMovementController`) and steps after it, so it sees a pick in the same frame.
class SoapController : public SoapBathLink {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using SourceRef = engine::Ref<engine::AudioSource>;

  static engine::Ref<SoapController> instance;
  std::vector<Soap> soaps;
  ObjectRef soapCollider;
  std::vector<ObjectRef> soapColliders;
  int activeSoap = 0;
  std::vector<ObjectRef> bathTubs;
  std::vector<ObjectRef> bathTubCollider;
  ObjectRef activeBathTub;
  SourceRef popSound, bubbleSound, showerTimeVoiceline;
  ObjectRef SopaIndicaiton, SlideUpIndication;
  bool indicationshow = true;
  ObjectRef infinityIndication;

  void SoapChange(int index) override;
  void ChangeBathTubeParticles() override;
  void ShowerSelected();
  void ShowerUnSelected();
  void FinishParticles();
  void DestroyParticles();

  const engine::MessageTable& Messages() const override;
  int ExecutionOrder() const override { return 10; }

 protected:
  void Wake() override;
  void Start() override;
  void Step() override;

 private:
  engine::Routine AlternateHints();
  engine::Routine HideRubHint();
  void Rub(const engine::InputState& input);
  // Replaces what the spot holds with a blob of the active soap, turned at random.
  void Foam(engine::SceneObject& spot, bool replaceAny);
  void PlayEffectsOf(const Soap& soap);
  const Soap& ActiveSoap() const;
  bool SoundOn();
};
