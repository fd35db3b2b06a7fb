#include <filesystem>
#include <string>

#include "engine/colliders.h"
#include "engine/debug_log.h"
#include "engine/renderer.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/core/UIManager.h"
#include "game/medical/MedicalVisit.h"
#include "game/medical/MedicineSceneController.h"
#include "game/medical/UIManangerMedicine.h"
#include "game/medical/VisitGestures.h"
#include "game/scenes/MedicalScene.h"
#include "game/scenes/SceneCatalogue.h"
#include "game/scenes/activities/MedicalVisitTemplate.h"

namespace {

using gestures::GiveUp;
using gestures::Shown;

constexpr double kGoWithin = 5.0;
constexpr double kSceneWithin = 5.0;
// The longest wait of a treatment is the thermometer's, then the boards come back.
constexpr double kNextToolWithin = 16.0;
constexpr double kZoomTurn = 1.1;

bool Fail(const std::string& why) { return GiveUp("MedicalScene", why); }

MedicineSceneController& Visit() { return *MedicineSceneController::instance; }

// The tool of the list the player may take now: the one whose collider is on.
TreatmentToolController* NextTool() {
  for (const Treatments& treatment : Visit().tempTreatmentList) {
    engine::SceneObject* tool = treatment.treatmentTool.Get();
    const auto* collider = tool ? tool->GetComponent<engine::Collider>() : nullptr;
    if (collider && collider->Enabled() && tool->ActiveInHierarchy())
      return tool->GetComponent<TreatmentToolController>();
  }
  return nullptr;
}

// A picture of the cured cat, numbered after the ones already in the data folder.
void SaveTheCure(engine::World& world) {
  int n = 1;
  while (std::filesystem::exists(world.DataDirectory() / ("medical-cured-" + std::to_string(n) + ".png"))) ++n;
  const std::filesystem::path picture = world.DataDirectory() / ("medical-cured-" + std::to_string(n) + ".png");
  if (world.Module<engine::Renderer>().CaptureToPng(picture)) engine::DebugLog::Info("saved " + picture.string());
}

bool TreatTheCat(PlayerHand& hand) {
  for (size_t done = 0; done < Visit().tempTreatmentList.size(); ++done) {
    if (!hand.WaitFor([] { return Visit().canSelect && NextTool(); }, kNextToolWithin))
      return Fail("no tool was ready for treatment " + std::to_string(done + 1));
    // The boards slide in for a second; the player waits for them to settle.
    hand.Seconds(1.0);
    TreatmentToolController& tool = *NextTool();
    const std::string name = tool.Profile().reports;
    if (!visit_gestures::Treat(hand, tool)) return Fail("the treatment " + name + " did not take");
    engine::DebugLog::Info("treated " + name);
  }
  return true;
}

bool PlayTheVisit(PlayerHand& hand) {
  const engine::Ref<MedicalVisit> salon = MedicalVisit::instance;
  // Back from the vet, the salon spawns the visit once more and moves on before its Go
  // button shows: then there is nothing to do.
  if (!hand.WaitFor([&] { return !salon || Shown(salon->goButton); }, kGoWithin)) return Fail("Go never showed");
  if (!salon) return true;
  hand.Press("GoButton");
  if (!hand.WaitFor(
          [] {
            return MedicineSceneController::instance && UIManangerMedicine::instance &&
                   !Shown(UIManangerMedicine::instance->InGameLoading);
          },
          kSceneWithin))
    return Fail("the vet's scene never opened");
  hand.Press("ZoomButton");
  hand.Seconds(kZoomTurn);
  hand.Press("ZoomButton");
  hand.Seconds(kZoomTurn);
  if (!TreatTheCat(hand)) return false;
  if (!hand.WaitFor([] { return Shown(UIManangerMedicine::instance->doneButton); }, kNextToolWithin))
    return Fail("the Done button never showed");
  SaveTheCure(hand.World());
  hand.Press("DoneButton");
  if (!hand.WaitFor([] { return static_cast<bool>(UIManager::instance); }, kSceneWithin))
    return Fail("the salon never came back");
  return true;
}

ActivityRecord MedicalVisitRecord() {
  ActivityRecord record;
  record.name = "MedicalScene";
  record.registerTemplate = [](engine::World& world) {
    RegisterMedicalVisitTemplate(world);
    RegisterMedicalScene(world, scene_index::kMedicalScene);
  };
  record.player = {{{medical_visit_phases::kGoToTheVet, PlayTheVisit}}};
  record.ending = MedicalVisit::kEnding;
  return record;
}

const ActivityRegistration registration{MedicalVisitRecord()};

}  // namespace
