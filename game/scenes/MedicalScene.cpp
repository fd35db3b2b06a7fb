/*
 * Puts the medical visit together as a 3D clinic and registers its builder as a scene. Everything
 * with a place in the room (camera, walls, patient, tools, healing effect) hangs under one
 * "Clinic" object, while the visit's controller and its sounds sit on an object of their own. The
 * builder fills the controller's references one after another, so the order counts: patient and
 * tools are made first, the disease list is drawn from the tools, and the interface comes after
 * both because it takes the filled controller.
 */
#include "game/scenes/MedicalScene.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/mesh.h"
#include "engine/particles.h"
#include "game/medical/MedicineSceneController.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/StageLight.h"
#include "game/scenes/medical/ClinicInterface.h"
#include "game/scenes/medical/ClinicLayout.h"
#include "game/scenes/medical/ClinicPatient.h"
#include "game/scenes/medical/ClinicShapes.h"
#include "game/scenes/medical/ClinicTools.h"
#include "kits/touch/finger_selector.h"

namespace {

using engine::Mesh;
using engine::SceneObject;
using engine::Vec3;
namespace palette = art::palette;

// The room: a mint wall with a cross on it, a floor, and the examination table.
void BuildRoom(SceneObject& clinic) {
  // Larger z is nearer the camera: the wall stands at -6 and the cross at -5.8, so the cross shows
  // in front of it.
  clinic::Piece(clinic, "Wall", Mesh::Quad(90.0f, 50.0f), clinic::Unlit("ClinicWall", palette::Mint),
                {-63.29f, 12.0f, -6.0f}, {0, 180, 0});
  const auto cross = clinic::Unlit("ClinicCross", palette::Candy);
  // The two bars share a centre and have swapped sides; one unlit material for both keeps their
  // overlap from showing.
  clinic::Piece(clinic, "CrossUp", Mesh::Cube({1.4f, 4.2f, 0.1f}), cross, {-57.0f, 17.0f, -5.8f});
  clinic::Piece(clinic, "CrossAcross", Mesh::Cube({4.2f, 1.4f, 0.1f}), cross, {-57.0f, 17.0f, -5.8f});
  clinic::Piece(clinic, "Floor", Mesh::Cube({90.0f, 0.2f, 60.0f}), clinic::Unlit("ClinicFloor", palette::Lilac),
                {-63.29f, -1.6f, 15.0f});
  clinic::Piece(clinic, "Table", Mesh::Cube({8.0f, 1.8f, 5.5f}), clinic::Lit("ExamTable", palette::Paper),
                {-63.29f, -0.3f, 7.0f});
  // The top is 0.3 thick around y 0.6, which is where the table's body ends, so the two overlap
  // and leave no gap. It is 0.4 wider and deeper, an overhang of 0.2 on each side.
  clinic::Piece(clinic, "TableTop", Mesh::Cube({8.4f, 0.3f, 5.9f}), clinic::Lit("ExamTableTop", palette::Aqua),
                {-63.29f, 0.6f, 7.0f});
}

// Gives each sound a child with its own source, so several sounds under one holder keep separate
// clips.
engine::Ref<engine::AudioSource> Sound(SceneObject& holder, const char* name, float seconds) {
  auto& source = holder.CreateChild(name).AddComponent<engine::AudioSource>();
  source.clip = engine::AudioClip::Make(name, seconds);
  return &source;
}

engine::ParticleEffect& Healing(SceneObject& clinic) {
  engine::ParticleEffect& effect = scenekit::Effect(clinic, "healingParticles", {-63.29f, 4.0f, 9.0f},
                                                    scenekit::EffectLook::Celebration(palette::Grass, 40));
  // The quarter turn about X brings the effect's Z axis upright.
  effect.Object().transform.SetLocalEulerAngles({-90, 0, 0});
  effect.spreadAngle = 60.0f;
  effect.playOnWake = false;
  return effect;
}

// The treatments refer to the tools' own objects, so one tool can serve several diseases: the
// glass is in all three lists and the capsule in two.
std::vector<DiseaseType> Diseases(const clinic::ClinicTools& t) {
  // The tools are held as controllers but a treatment wants the object, and the controller is
  // dereferenced to reach it, so each tool named below must already be built.
  auto tool = [](engine::Component* controller) { return engine::Ref<SceneObject>(&controller->Object()); };
  return {
      {"Fever",
       {{"Check Temperature", tool(t.thermometer)},
        {"Use Wet Cloth", tool(t.wetCloth)},
        {"Take Capsule", tool(t.capsule)},
        {"Drink Water", tool(t.glass)}}},
      {"Cough",
       {{"Check HeartBeat", tool(t.stethoscope)}, {"Drink Syrup", tool(t.spoon)}, {"Drink Water", tool(t.glass)}}},
      {"Sore Eyes",
       {{"Take EyeDrops", tool(t.eyeDropper)}, {"Take Capsule", tool(t.capsule)}, {"Drink Water", tool(t.glass)}}},
  };
}

void BuildMedicalScene(engine::Scene& scene) {
  // The clinic's own space has the camera looking along -Z at the cat.
  SceneObject& clinic = scene.CreateObject("Clinic");
  // The half turn flips X and Z for whatever is placed under the clinic: the table at (-63.29,
  // -0.3, 7) ends up at (63.29, -0.3, -7) in the world.
  clinic.transform.SetLocalEulerAngles({0, 180, 0});
  SceneObject& view = clinic.CreateChild("Main Camera");
  view.SetTag("MainCamera");
  view.transform.SetLocalPosition(clinic::kCameraStart);
  view.transform.SetLocalEulerAngles(clinic::kCameraTurn);
  view.AddComponent<engine::Camera>().SetClearColor(palette::Mint);
  // Reads the camera's direction, so it has to follow the camera's parenting and turn above.
  art::LightFromTheCamera(scene.GetWorld(), view.transform.Forward());
  BuildRoom(clinic);

  SceneObject& flow = scene.CreateObject("MedicineSceneController");
  auto& visit = flow.AddComponent<MedicineSceneController>();
  const clinic::Patient patient = clinic::BuildPatient(clinic);
  visit.cat = patient.cat;
  visit.eyeRenderer = patient.eyes;
  visit.eyeRedMat = patient.eyeRedMat;
  const clinic::ClinicTools tools = clinic::BuildTools(clinic);
  visit.rightBoard = tools.rightBoard;
  visit.leftBoard = tools.leftBoard;
  visit.diseaseList = Diseases(tools);
  visit.healingParticles = &Healing(clinic);
  visit.coughSound = Sound(flow, "coughSound", 1.2f);
  visit.syrapSound = Sound(flow, "syrapSound", 1.0f);
  visit.syrpDrinksoud = Sound(flow, "syrpDrinksoud", 0.8f);
  visit.EyeDropsound = Sound(flow, "EyeDropsound", 0.5f);
  // The longest treatment list sets the count given to the interface: with lists of 4, 3 and 3 it
  // is 4. It is measured here, so the disease list must be filled by now.
  size_t longest = 0;
  for (const DiseaseType& disease : visit.diseaseList) longest = std::max(longest, disease.TreatmentsList.size());
  clinic::BuildInterface(scene, visit, tools, static_cast<int>(longest));

  // A finger going down on a tool selects it.
  scene.CreateObject("TouchInput").AddComponent<touch::FingerSelector>();
}

}  // namespace

void RegisterMedicalScene(engine::World& world, int buildIndex) {
  world.Scenes().Register("Medical scene", buildIndex, BuildMedicalScene);
}
