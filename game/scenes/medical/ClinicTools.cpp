/*
 * Builds two racks of shelves under the clinic's root and stands seven inactive tools on them,
 * each with a look, a touch box and a controller. The racks come first because a tool is created
 * as a child of one, standing at a shelf pose while its controller is handed a separate working
 * pose in world space. The spoon is built like the others and then given a timed pour, which finds
 * its moving parts by child name. The returned struct holds plain pointers into the scene's
 * objects.
 */
#include "game/scenes/medical/ClinicTools.h"

#include <string>

#include "engine/colliders.h"
#include "game/medical/TreatmentPoses.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/medical/ClinicLayout.h"
#include "game/scenes/medical/ClinicShapes.h"
#include "game/scenes/medical/TreatmentToolLooks.h"
#include "kits/touch/selectable.h"

namespace clinic {

namespace {

using engine::Mesh;
using engine::SceneObject;
using engine::Vec3;

// A rack: a back panel and four shelves, the lowest at its origin.
SceneObject& Rack(SceneObject& racks, const char* name, Vec3 at) {
  SceneObject& rack = racks.CreateChild(name);
  rack.transform.SetLocalPosition(at);
  const auto wood = Lit("RackWood", art::palette::Cream);
  const auto shelf = Lit("RackShelf", art::palette::Aqua);
  // The panel's foot lies at -0.3 whatever the gap, level with the underside of the lowest shelf,
  // whose centre is at -0.2 and half thickness 0.1.
  Piece(rack, "Back", Mesh::Cube({3.4f, kShelfGap * kShelves, 0.2f}), wood,
        {0, kShelfGap * kShelves * 0.5f - 0.3f, -0.9f});
  for (int i = 0; i < kShelves; ++i)
    Piece(rack, "Shelf" + std::to_string(i), Mesh::Cube({3.6f, 0.2f, 1.8f}), shelf, {0, kShelfGap * i - 0.2f, 0});
  return rack;
}

// Which way the tip has to face for the tool's aim axis to look into the scene.
engine::Quat AimingIntoTheScene(AimAxis axis) {
  // The rotation sends the tip's own forward to the first argument. For Downward that is up, with
  // the tip's up sent to -forward, which leaves its down axis pointing along forward.
  switch (axis) {
    case AimAxis::Backward:
      return engine::LookRotation(-engine::kForward, engine::kUp);
    case AimAxis::Downward:
      return engine::LookRotation(engine::kUp, -engine::kForward);
    case AimAxis::Upward:
      return engine::LookRotation(-engine::kUp, engine::kForward);
    case AimAxis::Forward:
    case AimAxis::CameraRay:
      break;
  }
  return engine::LookRotation(engine::kForward, engine::kUp);
}

// The look is built before the collider, which takes its box from it, and the controller is added
// before its Profile() can decide on a ray point.
template <class Controller>
Controller& Tool(SceneObject& clinic, SceneObject& rack, const ToolPlace& place, ToolLook (*build)(SceneObject&)) {
  SceneObject& tool = rack.CreateChild(place.name);
  tool.SetTag("Medicine");
  tool.transform.SetLocalPosition({0, kShelfGap * static_cast<float>(place.shelf) + place.standHeight, 0});
  tool.transform.SetLocalEulerAngles(place.onShelfTurn);
  tool.transform.SetLocalScale(Vec3(place.onShelfScale));
  const ToolLook look = build(tool);
  auto& box = tool.AddComponent<engine::BoxCollider>();
  box.SetCentre(look.boxCentre);
  box.SetSize(look.boxSize);
  box.SetEnabled(place.firstOfAList);

  auto& controller = tool.AddComponent<Controller>();
  // Poses are given in the clinic's space; detached from its rack the tool lives in the
  // world's.
  controller.initialPos = clinic.transform.TransformPoint(place.workAt);
  // The place's turn applies first, then the clinic's own rotation, so a turned clinic turns the
  // working pose with it.
  const engine::Quat working = clinic.transform.Rotation() * engine::QuatFromEuler(place.workTurn);
  controller.initialRot = engine::EulerFromQuat(working);
  // Unlike the working pose above, the camera pose is passed on as given, in the clinic's local
  // space.
  controller.cameraPos = place.cameraAt;
  controller.cameraRot = kCameraTurn;
  if (controller.Profile().aim != AimAxis::CameraRay) {
    SceneObject& tip = tool.CreateChild("RayPoint");
    tip.transform.SetLocalPosition(look.tip);
    // Cancels the working turn in advance: with the tool at `working`, working * inverse(working)
    // leaves just the aim, so the ray looks into the scene however the tool is held.
    tip.transform.SetLocalRotation(glm::inverse(working) * AimingIntoTheScene(controller.Profile().aim));
    controller.rayObject = &tip;
  }
  tool.AddComponent<touch::Selectable>().onSelected.AddPersistentListener(&tool, "ActivityStart");
  tool.SetActive(false);
  return controller;
}

// The pour: the bottle tips over the spoon, syrup runs into the bowl, and the bottle
// is put away, which is when the spoon may be taken.
void Pour(SpoonTreatmentController& spoon) {
  SceneObject& tool = spoon.Object();
  auto& clock = tool.AddComponent<engine::Animator>();
  auto pour = std::make_shared<engine::AnimatorController>();
  engine::AnimatorState state{"Pour", kPourSeconds, false};
  // The sound falls at 0.35 of the run, shortly after the stream appears at 0.3.
  state.events = {{kPourSeconds * 0.35f, "SyrapSound"}, {kPourSeconds, "MoveAble"}};
  pour->states = {state};
  clock.SetController(pour);
  clock.SetEnabled(false);
  auto& poses = tool.AddComponent<TreatmentPoses>();
  poses.animator = &clock;
  // These names must match the children made by BuildSpoonAndSyrup, since the pose below uses all
  // three without checking them.
  const engine::Ref<SceneObject> bottle = tool.FindChild("SyrupBottle");
  const engine::Ref<SceneObject> stream = tool.FindChild("SyrupStream");
  const engine::Ref<SceneObject> syrup = tool.FindChild("Syrup");
  poses.Add("Pour", [bottle, stream, syrup](float t) {
    // Tips over until 0.3, holds until 0.8, then rights itself: t = 0.15 and t = 0.9 both give
    // 0.5, a turn of 60 degrees. The whole pose follows from t alone, so replaying from 0 restores
    // it.
    const float tip = t < 0.3f ? t / 0.3f : t < 0.8f ? 1.0f : 1.0f - (t - 0.8f) / 0.2f;
    bottle->transform.SetLocalEulerAngles({0, 0, 120.0f * tip});
    stream->SetActive(t > 0.3f && t < 0.8f);
    syrup->SetActive(t > 0.45f);
    bottle->SetActive(t < 1.0f);
  });
}

}  // namespace

ClinicTools BuildTools(SceneObject& clinic) {
  ClinicTools tools;
  SceneObject& racks = clinic.CreateChild("Racks");
  racks.transform.SetLocalPosition(kRacksAt);
  racks.transform.SetLocalScale(Vec3(kRacksScale));
  SceneObject& right = Rack(racks, "RightBoard", kRightRackStart);
  SceneObject& left = Rack(racks, "LeftBoard", kLeftRackStart);
  tools.rightBoard = &right;
  tools.leftBoard = &left;
  tools.thermometer = &Tool<ThermometerTreatmentController>(clinic, right, kThermometerPlace, BuildThermometer);
  tools.capsule = &Tool<TabletTreatmentController>(clinic, right, kCapsulePlace, BuildCapsule);
  tools.stethoscope = &Tool<SethoscopeTreatmentController>(clinic, right, kStethoscopePlace, BuildStethoscope);
  tools.spoon = &Tool<SpoonTreatmentController>(clinic, right, kSpoonPlace, BuildSpoonAndSyrup);
  tools.wetCloth = &Tool<BandageTreatmentController>(clinic, left, kWetClothPlace, BuildWetCloth);
  tools.glass = &Tool<GlassTreatmentController>(clinic, left, kGlassPlace, BuildGlassOfWater);
  tools.eyeDropper = &Tool<EyeDropTreatmentController>(clinic, left, kEyeDropperPlace, BuildEyeDropper);
  Pour(*tools.spoon);
  return tools;
}

}  // namespace clinic
