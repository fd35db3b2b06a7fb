/*
 * Runs the visit as a loop of pick, treat and return. Start reads the disease, fills the board and
 * shows its tools; Step lets a press pick a tool while canSelect is true, which sends the boards
 * away. The tool's controller later calls ActivityCompleted, which ticks the board, adds to
 * activityCounter and starts Delayer. After the wait, Delayer either shows the Done button or
 * brings the boards back, turns on the next tool's collider and schedules its hint.
 * activityCounter ties these together: it counts the ticks, indexes the next tool and selects its
 * hint.
 */
#include "game/medical/MedicineSceneController.h"

#include <iterator>
#include <utility>

#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "engine/physics.h"
#include "engine/settings_store.h"
#include "engine/singleton.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "game/core/Attempt.h"
#include "game/core/CameraMoves.h"
#include "game/core/SceneParts.h"
#include "game/medical/EyeMovementEffect.h"
#include "game/medical/TaskBoardManager.h"
#include "game/medical/UIManangerMedicine.h"
#include "kits/tween/transform_tweens.h"

engine::Ref<MedicineSceneController> MedicineSceneController::instance;

namespace {

using engine::Vec3;

// The side boards' places beside the cat, and off the screen while a tool is in use.
const Vec3 kRightBoardIn{-8.285f, -0.0123f, 6.54f};
const Vec3 kLeftBoardIn{8.11f, -0.0123f, 6.54f};
const Vec3 kRightBoardOut{-29.77f, -0.009f, 23.57f};
const Vec3 kLeftBoardOut{28.98f, -0.009f, 14.97f};
// The camera's view of the whole scene between treatments, and its view of the cured cat.
const Vec3 kOverviewAt{-63.29f, 8.189f, 37.54f};
const Vec3 kOverviewTurn{0.0f, 180.0f, 0.0f};
const Vec3 kCuredAt{-64.21f, 7.0f, 19.0f};

constexpr double kHintDelay = 0.6;
constexpr double kReadingDelay = 1.5;
constexpr float kReadingSpeed = 0.2f;

// The hint that points at the next tool, by disease and by treatments done so far.
struct NextHint {
  const char* disease;
  // Compared with activityCounter after the tick: once the first Fever treatment is ticked the
  // counter is 1, which selects the row for the tool at index 1.
  int done;
  // Passed to CallLater and CancelCall by name, so it must match an entry in Messages letter for
  // letter, odd spellings included.
  const char* operation;
};
constexpr NextHint kNextHints[] = {
    {"Fever", 1, "TowelIndication"}, {"Fever", 2, "MedincineIndicatio"}, {"Fever", 3, "Waterindication"},
    {"Cough", 1, "SpoonIndication"}, {"Cough", 2, "Waterindication"},
};

// Throws rather than returning null, so callers use the result unchecked; inside an Attempt a
// missing camera costs only that step.
engine::SceneObject& MainCameraObject(engine::World& world) {
  engine::Camera* camera = engine::Camera::Main(world);
  if (!camera) throw engine::MissingObject("the visit has no main camera");
  return camera->Object();
}

void Slide(const engine::Ref<engine::SceneObject>& board, Vec3 to) {
  tween::MoveLocal(board->transform, to, 1.0f).Curve(tween::Ease::OutQuad);
}

}  // namespace

const engine::MessageTable& MedicineSceneController::Messages() const {
  static const engine::MessageTable table(
      &Component::Messages(), {
                                  engine::Message("EnableThermometer", &MedicineSceneController::EnableThermometer),
                                  engine::Message("DisableThermometer", &MedicineSceneController::DisableThermometer),
                                  engine::Message("RedEyes", &MedicineSceneController::RedEyes),
                                  engine::Message("RemoveRedEyes", &MedicineSceneController::RemoveRedEyes),
                                  engine::Message("BoardsIn", &MedicineSceneController::BoardsIn),
                                  engine::Message("BoardsOut", &MedicineSceneController::BoardsOut),
                                  engine::Message("Home", &MedicineSceneController::Home),
                                  engine::Message("TowelIndication", &MedicineSceneController::TowelIndication),
                                  engine::Message("MedincineIndicatio", &MedicineSceneController::MedincineIndicatio),
                                  engine::Message("Waterindication", &MedicineSceneController::Waterindication),
                                  engine::Message("SpoonIndication", &MedicineSceneController::SpoonIndication),
                              });
  return table;
}

void MedicineSceneController::Wake() {
  UnpauseListener(GetWorld());
  engine::ClaimSingleton(instance, *this);
}

// Every step is tried on its own: a fault in one (a short list of eye materials, a board
// with too few rows) is logged, and every tool of the disease still stands ready.
void MedicineSceneController::Start() {
  // The index is settled before anything else, because the cough, the treatment list and the later
  // hints all look the disease up by it.
  engine::SettingsStore& store = GetWorld().Settings();
  currentDisease = store.GetInt("CurrentDisease");
  // Whatever the stored number, the visit treats a disease it has.
  if (currentDisease < 0 || currentDisease >= static_cast<int>(diseaseList.size())) {
    currentDisease = 0;
    store.SetInt("CurrentDisease", 0);
  }
  Attempt("Coughing", [&] {
    if (diseaseList.at(static_cast<size_t>(currentDisease)).name == "Cough") PlaySound(coughSound);
  });
  Attempt("Bringing the boards in", [&] { BoardsIn(); });
  // With an empty diseaseList the lookup throws, the list stays empty and the loop below has
  // nothing to set out.
  Attempt("Reading the disease's treatments",
          [&] { tempTreatmentList = diseaseList.at(static_cast<size_t>(currentDisease)).TreatmentsList; });
  for (size_t i = 0; i < tempTreatmentList.size(); ++i) {
    const Treatments& treatment = tempTreatmentList[i];
    Attempt("Writing a treatment on the board", [&] {
      scene_parts::FirstChild(treatmentBoardList.at(i)).GetComponent<engine::TextLabel>()->text = treatment.name;
    });
    // The same treatment name makes Delayer clear the red again, so the two strings must stay
    // equal.
    if (treatment.name == "Take EyeDrops") Attempt("Reddening the eyes", [&] { RedEyes(); });
    // The tools of the disease all appear at once. From the second treatment on, what makes one
    // pickable is its collider, which Delayer turns on when its turn comes.
    Attempt("Setting out a tool", [&] { treatment.treatmentTool->SetActive(true); });
  }
}

void MedicineSceneController::Step() {
  if (canSelect && GetWorld().Input().PointerDown()) PickTool();
}

void MedicineSceneController::PickTool() {
  engine::World& world = GetWorld();
  const engine::Camera& view = *MainCameraObject(world).GetComponent<engine::Camera>();
  const auto hit = world.Module<engine::Physics>().Raycast(view.ScreenPointToRay(world.Input().PointerPosition()));
  // A press on anything else leaves canSelect true, so the player can simply press again.
  if (!hit || !hit->collider->Object().CompareTag("Medicine")) return;
  engine::SceneObject& tool = hit->collider->Object();
  // Closes picking until BoardsIn opens it again, so a second press cannot take another tool
  // during a treatment.
  canSelect = false;
  activeTreatment = &tool;
  // Detached before BoardsOut, keeping its place in the world, so that a tool hanging from a board
  // does not slide away with it.
  tool.SetParent(nullptr, true);
  engine::DebugLog::Info("MedicineSelected");
  // A hint still on its way would point at a tool that is already in the player's hand.
  for (const NextHint& hint : kNextHints) CancelCall(hint.operation);
  // The eyes follow the tool in hand, except for the glass.
  if (tool.Name() != "Glass") EyeMovementEnabler(&tool, true);
  BoardsOut();
}

// Called by a tool when its treatment succeeds. The name must equal the treatment's text on the
// board, since that is how the row to tick is found.
void MedicineSceneController::ActivityCompleted(float time, std::string name) {
  // The wait starts before the tick is counted, but Delayer reads activityCounter only after its
  // wait, when the new count is in place.
  StartRoutine(Delayer(time, name));
  Attempt("Ticking the treatment off", [&] { CheckTreatmentComplete(name); });
  Attempt("Letting the eyes rest", [&] { EyeMovementEnabler(nullptr, false); });
}

// Ticks the first row whose label equals the name and stops there. If no row matches, the counter
// stays as it was, and Delayer then offers the same tool index again.
void MedicineSceneController::CheckTreatmentComplete(const std::string& name) {
  for (const engine::Ref<engine::SceneObject>& row : treatmentBoardList) {
    bool ticked = false;
    Attempt("Reading a row of the board", [&] {
      // This return leaves only the lambda; ticked stays false and the loop goes on to the next
      // row.
      if (scene_parts::FirstChild(row).GetComponent<engine::TextLabel>()->text != name) return;
      scene_parts::Needed<engine::Image>(row, "tick").SetEnabled(true);
      // Set last, so a row without its tick image throws first and is not counted.
      ticked = true;
    });
    if (!ticked) continue;
    ++activityCounter;
    return;
  }
}

void MedicineSceneController::EnableThermometer() {
  // The reading belongs to a list that begins with the temperature check; for other lists the call
  // does nothing.
  if (!tempTreatmentList.empty() && tempTreatmentList.front().name == "Check Temperature")
    StartRoutine(ThermometerDelayer());
}

engine::Routine MedicineSceneController::ThermometerDelayer() {
  co_await engine::Seconds(kReadingDelay);
  tempThermometer->SetActive(true);
  // The speed is set once the thermometer is active. At 0.2 a clip of one second takes five.
  tempThermometerAnimator->SetSpeed(kReadingSpeed);
}

void MedicineSceneController::DisableThermometer() {
  tempThermometer->SetActive(false);
  engine::DebugLog::Info(" disable thermometer ");
}

void MedicineSceneController::RedEyes() { PaintEyes(true); }

void MedicineSceneController::RemoveRedEyes() { PaintEyes(false); }

// Entry 0 of eyeRedMat is the plain look. Red gives slot i entry i, so an eye with three slots
// takes entries 0, 1 and 2; clearing gives entry 0 to all three.
void MedicineSceneController::PaintEyes(bool red) {
  for (const engine::Ref<engine::SceneObject>& eye : eyeRenderer) {
    auto& renderer = scene_parts::Needed<engine::MeshRenderer>(eye, "mesh renderer");
    std::vector<std::shared_ptr<engine::Material>> slots = renderer.SharedMaterials();
    // The slots are a local copy, so when the list is too short and at() throws, this eye keeps
    // the materials it had.
    for (size_t i = 0; i < slots.size(); ++i) slots[i] = eyeRedMat.at(red ? i : 0);
    renderer.SetSharedMaterials(std::move(slots));
  }
}

void MedicineSceneController::BoardsIn() {
  Slide(rightBoard, kRightBoardIn);
  Slide(leftBoard, kLeftBoardIn);
  TaskBoardManager::instance->BoardIn();
  // Picking opens as the slides begin, without waiting for the second they take.
  canSelect = true;
}

void MedicineSceneController::BoardsOut() {
  Slide(rightBoard, kRightBoardOut);
  Slide(leftBoard, kLeftBoardOut);
  TaskBoardManager::instance->BoardOut();
}

// Switches the gaze of the eyes on or off. A null gb keeps the previous target, which is enough
// when the gaze is being switched off.
void MedicineSceneController::EyeMovementEnabler(engine::SceneObject* gb, bool state) {
  for (const engine::Ref<engine::SceneObject>& eye : eyeRenderer) {
    auto& look = scene_parts::Needed<EyeMovementEffect>(eye, "eye movement");
    if (gb) look.target = gb;
    look.isActive = state;
    // isActive is already false here, so the effect no longer turns the eye towards its target
    // while this brings it back to rest.
    if (!state) tween::TurnLocal(eye->transform, Vec3(0.0f), 1.0f);
  }
}

void MedicineSceneController::Home() {
  // A time scale of zero outlives the scene, so frozeForHome_ records that OnDestroyed has to put
  // it back to 1.
  GetWorld().Time().SetTimeScale(0.0f);
  frozeForHome_ = true;
  GetWorld().Scenes().Load("MainScene");
}

void MedicineSceneController::OnDestroyed() {
  // Only a freeze made by Home is undone; a time scale set elsewhere is left alone.
  if (frozeForHome_) GetWorld().Time().SetTimeScale(1.0f);
}

// Each step of the wait's end is tried on its own, so that the camera, the boards and
// the next tool all come back even when one of them fails.
engine::Routine MedicineSceneController::Delayer(float time, std::string name) {
  // The name is taken by value because the routine outlives the call that started it; a reference
  // could dangle by the time the wait ends.
  co_await engine::Seconds(time);
  if (name == "Take EyeDrops") Attempt("Clearing the red eyes", [&] { RemoveRedEyes(); });
  Attempt("Going back to the overview",
          [&] { MoveCamera(&MainCameraObject(GetWorld()), kOverviewAt, kOverviewTurn, 1.0f); });
  // With four treatments the fourth tick makes the counter 4, equal to the list's size, and the
  // visit ends. The boards then stay away and canSelect stays false.
  if (activityCounter == static_cast<int>(tempTreatmentList.size())) {
    Attempt("Looking at the cured cat",
            [&] { tween::MoveLocal(MainCameraObject(GetWorld()).transform, kCuredAt, 1.0f); });
    Attempt("Celebrating the cure", [&] { healingParticles->Play(); });
    Attempt("Showing the Done button", [] { UIManangerMedicine::instance->doneButton->SetActive(true); });
    co_return;
  }
  Attempt("Bringing the boards back", [&] { BoardsIn(); });
  Attempt("Readying the next tool", [&] {
    // Treatments done so far is also the index of the next one: after two ticks, index 2 is the
    // third tool. at() throws if the counter runs past the list.
    const Treatments& next = tempTreatmentList.at(static_cast<size_t>(activityCounter));
    auto* collider = next.treatmentTool->GetComponent<engine::Collider>();
    if (!collider) throw engine::MissingObject(next.treatmentTool->Name() + " has no collider");
    collider->SetEnabled(true);
  });
  ScheduleNextHint();
}

void MedicineSceneController::ScheduleNextHint() {
  Attempt("Choosing the next hint", [&] {
    // At most one row fits a disease and a count; a pair without a row gets no hint.
    const std::string& disease = diseaseList.at(static_cast<size_t>(currentDisease)).name;
    for (const NextHint& hint : kNextHints)
      if (disease == hint.disease && activityCounter == hint.done) CallLater(hint.operation, kHintDelay);
  });
}

void MedicineSceneController::TowelIndication() { ShowMedicineHint(&UIManangerMedicine::Towelindication, true); }

void MedicineSceneController::MedincineIndicatio() { ShowMedicineHint(&UIManangerMedicine::MedicineIndication, true); }

void MedicineSceneController::Waterindication() { ShowMedicineHint(&UIManangerMedicine::waterIndication, true); }

void MedicineSceneController::SpoonIndication() { ShowMedicineHint(&UIManangerMedicine::SpoonIndication, true); }

// The setting reads the other way round from its name: 0 means sound is on, and other values mute
// it.
void MedicineSceneController::PlaySound(const engine::Ref<engine::AudioSource>& source) {
  if (GetWorld().Settings().GetInt("Sound") == 0) source->Play();
}
