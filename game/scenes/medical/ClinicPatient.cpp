/*
 * Turns the shared cat into a patient: it seats the cat, extends a copy of its animator with the
 * treatments, and adds tagged colliders, turning eyes and a prop for each tool that a treatment
 * shows. The animator supplies only the state and its time; a pose function registered under the
 * same state name shapes the mouth and moves the props. The cat has to be built first, since the
 * additions hang on its head and are placed from the face's position there. The cat, its eyes and
 * the eye materials go back to the caller in Patient.
 */
#include "game/scenes/medical/ClinicPatient.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/animator.h"
#include "engine/colliders.h"
#include "engine/mesh_renderer.h"
#include "game/core/AnimationController.h"
#include "game/medical/EyeMovementEffect.h"
#include "game/medical/TreatmentPoses.h"
#include "game/scenes/art/CatEyes.h"
#include "game/scenes/art/CatModel.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ProceduralTextures.h"
#include "game/scenes/medical/ClinicLayout.h"
#include "game/scenes/medical/ClinicShapes.h"
#include "game/scenes/medical/TreatmentToolLooks.h"

namespace clinic {

namespace {

using engine::Mesh;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

// The treatments as the cat plays them, with their lengths in seconds.
struct Treatment {
  // Also the key under which Poses registers the matching movement, so the spelling has to be the
  // same in both places, "SethoscopeTreatment" included.
  const char* state;
  float length;
  // Null means that the state gets no event, and soundAt is then ignored.
  const char* soundEvent;
  // Counted from the start of the state: 1.2 in the four-second SpoonMedicine falls at t = 0.3 of
  // its pose.
  float soundAt;
};
constexpr Treatment kTreatments[] = {
    {"Thermometer", 12.0f, nullptr, 0.0f},      {"SethoscopeTreatment", 8.0f, nullptr, 0.0f},
    {"feverCloth", 6.0f, nullptr, 0.0f},        {"TabletEating", 2.0f, nullptr, 0.0f},
    {"GlassDrinking", 4.0f, nullptr, 0.0f},     {"SpoonMedicine", 4.0f, "syrpDrinkSound", 1.2f},
    {"EyeDrop", 6.0f, "EyeDropSoundTwo", 1.5f},
};

// The shared cat's moves, and the visit's: the mouth held open while a tool aims at it,
// closed again, and each treatment, after which the cat goes back to its rest.
std::shared_ptr<engine::AnimatorController> TreatmentMoves(const engine::AnimatorController* shared) {
  // The states are added to a copy, so the shared controller stays as it was for its other users.
  // A null controller gives an empty one to start from.
  auto moves = std::make_shared<engine::AnimatorController>(shared ? *shared : engine::AnimatorController{});
  // The rest is the named default state or, without one, the first state. It has to be read before
  // the pushes below: in an empty controller, front() would afterwards give "MouthOpen" as the
  // rest. Being a string copy, it also survives the list's reallocation.
  const std::string rest =
      moves->defaultState.empty() && !moves->states.empty() ? moves->states.front().name : moves->defaultState;
  // Unlike the other states added here, this one gets no transition, so the mouth stays open until
  // another state is played.
  moves->states.push_back({"MouthOpen", 0.0f, false});
  moves->states.push_back({"MouthClose", 0.3f, false});
  moves->transitions.push_back({"MouthClose", rest, {}, 1.0f});
  for (const Treatment& treatment : kTreatments) {
    engine::AnimatorState state{treatment.state, treatment.length, false};
    if (treatment.soundEvent) state.events.push_back({treatment.soundAt, treatment.soundEvent});
    moves->states.push_back(state);
    moves->transitions.push_back({treatment.state, rest, {}, 1.0f});
  }
  return moves;
}

SceneObject& Collider(SceneObject& head, const char* name, const char* tag, Vec3 at, Vec3 size) {
  SceneObject& part = head.CreateChild(name);
  part.SetTag(tag);
  part.transform.SetLocalPosition(at);
  part.AddComponent<engine::BoxCollider>().SetSize(size);
  return part;
}

// An eye that can look about: its socket faces out of the face, and the pupil sits on
// the eye's +Z, which is where it looks.
Ref<SceneObject> Eye(SceneObject& head, const char* name, Vec3 at, const std::shared_ptr<engine::Material>& normal) {
  SceneObject& socket = head.CreateChild(std::string(name) + "Socket");
  socket.transform.SetLocalPosition(at);
  // The half turn sits on the socket so that the eye itself rests at zero rotation when looking
  // straight out, which keeps the limits below even on both sides.
  socket.transform.SetLocalEulerAngles({0, 180, 0});
  SceneObject& eye = Piece(socket, name, Mesh::Sphere(0.42f, 16, 10), normal, Vec3(0.0f));
  // Three slots over the one sphere: the eye, and two layers that redden it.
  eye.GetComponent<engine::MeshRenderer>()->SetSharedMaterials({normal, normal, normal});
  // Iris, pupil and shines get smaller but sit further forward, at 0.22, 0.36 and about 0.5, so
  // each shows in front of the one before.
  Piece(eye, "Iris", Mesh::Sphere(0.27f, 14, 8), Unlit("Iris", art::palette::EyeIris), {0, 0, 0.22f});
  Piece(eye, "Pupil", Mesh::Sphere(0.16f, 12, 8), Unlit("Pupil", art::palette::EyeDark), {0, 0, 0.36f});
  for (const Vec3 at : {Vec3(0.09f, 0.1f, 0.5f), Vec3(-0.07f, -0.08f, 0.49f)})
    Piece(eye, "Shine", Mesh::Sphere(0.05f, 8, 6), Unlit("EyeShine", art::palette::Paper), at);
  auto& look = eye.AddComponent<EyeMovementEffect>();
  look.isMovementRestricted = true;
  look.minimumX = -25.0f;
  look.maximumX = 25.0f;
  look.minimumY = -35.0f;
  look.maximumY = 35.0f;
  return &eye;
}

// A tool as the cat's treatment shows it, hidden until its state plays.
SceneObject& Prop(SceneObject& head, const char* name, ToolLook (*build)(SceneObject&), Vec3 at, Vec3 turn,
                  float scale) {
  SceneObject& prop = head.CreateChild(name);
  prop.transform.SetLocalPosition(at);
  prop.transform.SetLocalEulerAngles(turn);
  prop.transform.SetLocalScale(Vec3(scale));
  // Only the shape is wanted, so the ToolLook that the builder returns is dropped.
  build(prop);
  prop.SetActive(false);
  return prop;
}

// Registers one function per state, each turning the state's progress t, from 0 to 1, into a mouth
// shape and prop placement. A pose switches only its own prop; hiding all six is left to the rest
// pose, so a new prop has to join the list there. The functions copy their Refs because they run
// after this one has returned.
void Poses(SceneObject& cat, engine::Animator& animator, SceneObject& head, Vec3 face) {
  const Ref<SceneObject> mouth = &Piece(head, "MouthShape", Mesh::Sphere(0.5f, 14, 8),
                                        Unlit("Mouth", art::palette::CandyDark), face + Vec3(0, -0.75f, -0.12f));
  // Out of the mouth, on the chest, on the forehead, at the mouth and above the eyes.
  const Ref<SceneObject> thermometer =
      &Prop(head, "ThermometerInMouth", BuildThermometer, face + Vec3(0.7f, -1.2f, -0.5f), {0, 180, -55}, 0.45f);
  const Ref<SceneObject> stethoscope =
      &Prop(head, "StethoscopeOnChest", BuildStethoscope, face + Vec3(0.2f, -3.2f, -0.2f), {0, 180, 0}, 0.5f);
  const Ref<SceneObject> cloth =
      &Prop(head, "ClothOnForehead", BuildWetCloth, face + Vec3(0, 1.45f, -0.35f), {0, 180, 0}, 0.7f);
  const Ref<SceneObject> glass =
      &Prop(head, "GlassAtMouth", BuildGlassOfWater, face + Vec3(0, -1.2f, -0.7f), {0, 180, 0}, 1.0f);
  const Ref<SceneObject> spoon =
      &Prop(head, "SpoonAtMouth", BuildSpoonAndSyrup, face + Vec3(0.8f, -0.8f, -0.6f), {0, 180, 0}, 0.9f);
  const Ref<SceneObject> dropper =
      &Prop(head, "DropperOverEye", BuildEyeDropper, face + Vec3(0.75f, 1.6f, -0.6f), {0, 180, 0}, 0.3f);
  // At the mouth only the filled spoon should show, so the bottle is hidden and the syrup turned
  // on.
  if (SceneObject* bottle = spoon->FindChild("SyrupBottle")) bottle->SetActive(false);
  if (SceneObject* syrup = spoon->FindChild("Syrup")) syrup->SetActive(true);

  auto open = [mouth](float amount) {
    // From 0 to 1 the mouth goes from a wide slit, 1.1 by 0.16, to a nearly round opening, 0.85 by
    // 0.86.
    mouth->transform.SetLocalScale({1.1f - 0.25f * amount, 0.16f + 0.7f * amount, 0.3f});
  };
  auto& poses = cat.AddComponent<TreatmentPoses>();
  poses.animator = &animator;
  poses.SetRest([=](float) {
    open(0.0f);
    for (const Ref<SceneObject>& prop : {thermometer, stethoscope, cloth, glass, spoon, dropper})
      prop->SetActive(false);
  });
  poses.Add("MouthOpen", [open](float) { open(1.0f); });
  poses.Add("Thermometer", [open, thermometer](float) {
    open(0.35f);
    thermometer->SetActive(true);
  });
  poses.Add("SethoscopeTreatment", [stethoscope, face](float t) {
    // Three full circles over the state, each about 2.7 of its 8 seconds. The path is an ellipse
    // 0.5 wide and 0.4 high to either side of its centre, starting at x = 0.7.
    const float turn = 2.0f * std::numbers::pi_v<float> * 3.0f * t;
    stethoscope->transform.SetLocalPosition(face +
                                            Vec3(0.2f + 0.5f * std::cos(turn), -3.2f + 0.4f * std::sin(turn), -0.2f));
    stethoscope->SetActive(true);
  });
  poses.Add("feverCloth", [cloth](float) { cloth->SetActive(true); });
  // Three chews in 2 seconds: the mouth is fully open at t = 1/12, shut at t = 1/4, and the cycle
  // repeats every third of the state.
  poses.Add("TabletEating", [open](float t) { open(0.5f + 0.5f * std::sin(t * 6.0f * std::numbers::pi_v<float>)); });
  poses.Add("GlassDrinking", [open, glass](float t) {
    open(0.8f);
    // The tilt reaches 40 degrees at t of about 0.38 and is level again at about 0.77, before the
    // glass vanishes at 0.85. Without the min the sine would turn negative there and tip the glass
    // the other way.
    glass->transform.SetLocalEulerAngles(
        {0, 180, 40.0f * std::sin(std::min(t * 1.3f, 1.0f) * std::numbers::pi_v<float>)});
    glass->SetActive(t < 0.85f);
  });
  poses.Add("SpoonMedicine", [open, spoon](float t) {
    // For the first 2 of the 4 seconds the spoon is in the open mouth, which covers the sound at
    // 1.2; then the spoon goes and the mouth nearly closes.
    open(t < 0.5f ? 1.0f : 0.2f);
    spoon->SetActive(t < 0.5f);
  });
  poses.Add("EyeDrop", [dropper, face](float t) {
    // One eye for the first 3 seconds, the other after that. The jump at t = 0.5 is immediate, and
    // the dropper is gone from 5.1 seconds on.
    dropper->transform.SetLocalPosition(face + Vec3(t < 0.5f ? 0.75f : -0.75f, 1.6f, -0.6f));
    dropper->SetActive(t < 0.85f);
  });
}

}  // namespace

Patient BuildPatient(SceneObject& clinic) {
  SceneObject& seat = clinic.CreateChild("Patient");
  seat.transform.SetLocalPosition(kPatientAt);
  // The cat's front is its own -Z, hence the negative depths used for things before the face; the
  // half turn points it at the camera.
  seat.transform.SetLocalEulerAngles({0, 180, 0});
  seat.transform.SetLocalScale(Vec3(kPatientScale));
  // The fur the salon shows on the way back, so the cat looks the same on both sides.
  const art::CatMaterials materials = art::MakeCatMaterials();
  art::WearFur(materials, 0);
  materials.faceOverlay->SetMainTexture(art::Transparent());
  const art::CatParts parts = art::BuildCat(seat, materials);

  // No costume at the vet's.
  parts.clothes->SetActive(false);
  Patient patient;
  patient.cat = parts.root;
  parts.root->AddComponent<AnimationController>();
  parts.animator->SetController(TreatmentMoves(parts.animator->Controller()));

  // The face's local position is in its parent's space, so anything made a child of that same head
  // can be placed as an offset from it.
  SceneObject& head = *parts.face->Parent();
  const Vec3 face = parts.face->transform.LocalPosition();
  // The height of -0.75 matches that of the mouth shape in Poses, so the two should move together.
  // The body's collider hangs on the head too, 4.4 below the face.
  Collider(head, "MouthCollider", "Mouth", face + Vec3(0, -0.75f, -0.3f), {1.2f, 0.8f, 0.5f});
  Collider(head, "HeadCollider", "Head", face + Vec3(0, 1.8f, -0.3f), {3.6f, 1.4f, 0.5f});
  Collider(head, "BodyCollider", "Body", face + Vec3(0, -4.4f, 0.2f), {3.4f, 3.0f, 0.5f});

  const auto normal = Lit("EyeWhite", art::palette::Paper);
  // Only handed to the caller here; both eyes start with the normal material in all three slots.
  patient.eyeRedMat = {normal, SeeThrough("EyeRed", art::palette::Coral.WithAlpha(0.6f)),
                       SeeThrough("EyeSore", art::palette::InnerEar.WithAlpha(0.4f))};
  // The vet's cat follows the tools with eyes that turn, in place of its drawn ones.
  auto* drawn = parts.root->GetComponent<CatEyes>();
  for (const bool left : {true, false}) {
    // A fallback for a cat without drawn eyes. Otherwise the picture's own place is taken, a
    // little further forward, and the picture hidden; this counts on the picture's local position
    // being in the head's space.
    Vec3 at = face + Vec3(left ? -0.7f : 0.7f, 0.25f, -0.3f);
    if (drawn) {
      const engine::Ref<SceneObject>& picture = left ? drawn->left : drawn->right;
      at = picture->transform.LocalPosition() + Vec3(0, 0, -0.1f);
      picture->SetActive(false);
    }
    // The left eye is pushed first, so index 0 is the left and 1 the right.
    patient.eyes.push_back(Eye(head, left ? "TurningEyeLeft" : "TurningEyeRight", at, normal));
    Collider(head, left ? "EyeColliderLeft" : "EyeColliderRight", "Eye", at + Vec3(0, 0, -0.25f), {0.9f, 0.9f, 0.5f});
  }
  if (drawn) drawn->SetEnabled(false);
  Poses(*parts.root, *parts.animator, head, face);
  return patient;
}

}  // namespace clinic
