/*
 * Builds the bathroom in 3D: camera and light, wall and floor, the cat, and three tubs that start
 * switched off. Over the cat and each tub it lays invisible sphere colliders tagged "Bubble", the
 * spots where foam can go. The groups of spots and the tubs are handed to the SoapController,
 * which has to exist before the room is built. Positions come from bath_layout, so the camera, cat
 * and tubs agree on where the origin is.
 */
#include "game/scenes/cleaning/BathRoom.h"

#include <cmath>
#include <string>

#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/mesh.h"
#include "game/core/LevelManager.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/art/CatModel.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ProceduralTextures.h"
#include "game/scenes/art/StageLight.h"
#include "game/scenes/cleaning/BathLayout.h"

namespace {

using engine::Mesh;
using engine::SceneObject;
using engine::Vec3;
using scenekit::Plain;
using scenekit::Shape;
namespace palette = art::palette;
namespace layout = bath_layout;

constexpr float kPi = 3.14159265f;
// Enough spots that one foaming of the cat and its tub, showered away, passes the 200
// bursts that bring Done.
constexpr int kCatRings = 9;
// Nine rings of 18 make 162 spots on the cat; with the 56 of one tub that is 218, only 18 more
// than the 200 needed. Lowering any of the three counts can put Done out of reach.
constexpr int kCatSpotsPerRing = 18;
constexpr int kTubSpots = 56;

std::shared_ptr<engine::Texture> Tiles() {
  return art::Drawn("BathTiles", 128, [](float u, float v) {
    const float x = std::fmod(u * 8.0f, 1.0f);
    const float y = std::fmod(v * 8.0f, 1.0f);
    const bool grout = x < 0.06f || y < 0.06f;
    // Tiles alternate by the parity of column plus row: u 0.2 and v 0.1 fall in column 1, row 0,
    // an odd sum, so Sky. Eight tiles a side, an even number, keeps the pattern unbroken where the
    // texture repeats.
    return grout ? palette::Cream : ((static_cast<int>(u * 8.0f) + static_cast<int>(v * 8.0f)) % 2 ? palette::Sky : palette::Mint);
  });
}

void BuildRoom(SceneObject& room) {
  Shape(room, "Wall", Mesh::Quad(90.0f, 50.0f), {scenekit::Picture("BathWall", Tiles())}, {0.0f, 14.0f, 12.0f})
      .transform.SetLocalEulerAngles({0, 180, 0});
  // Centred half its thickness down, so the floor's upper face is at height 0.
  Shape(room, "Floor", Mesh::Cube({90.0f, 0.2f, 60.0f}), {Plain("BathFloor", palette::Cream)}, {0.0f, -0.1f, 0.0f});
}

SceneObject& Spot(SceneObject& group, int index, Vec3 at) {
  SceneObject& spot = group.CreateChild("Spot" + std::to_string(index));
  spot.SetTag("Bubble");
  spot.transform.SetLocalPosition(at);
  spot.AddComponent<engine::SphereCollider>().SetRadius(0.55f);
  return spot;
}

// Rings of spots over the half of the cat the camera sees, from its feet to its ears.
void BuildCatSpots(SceneObject& holder, SoapController& bath) {
  SceneObject& groups = holder.CreateChild("soapCollider");
  const char* names[] = {"Body", "Head"};
  for (int g = 0; g < 2; ++g) {
    SceneObject& group = groups.CreateChild(names[g]);
    // Integer halves: 4 rings for the body and the other 5 for the head, so the total stays
    // kCatRings even when that is odd.
    const int rings = g == 0 ? kCatRings / 2 : kCatRings - kCatRings / 2;
    for (int ring = 0; ring < rings; ++ring) {
      // Measured from the cat's position: body rings at 3.2 to 6.5, head rings at 7.6 to 11.6,
      // narrowing from radius 3.2 to 1.8.
      const float height = g == 0 ? 3.2f + 1.1f * static_cast<float>(ring) : 7.6f + 1.0f * static_cast<float>(ring);
      const float radius = g == 0 ? 2.6f : 3.2f - 0.35f * static_cast<float>(ring);
      for (int s = 0; s < kCatSpotsPerRing; ++s) {
        // The half step spreads the 18 spots evenly from 5 to 175 degrees. The minus on the sine
        // below turns that half circle to negative Z, the camera's side.
        const float angle = kPi * (static_cast<float>(s) + 0.5f) / kCatSpotsPerRing;
        const Vec3 at = layout::kCatAt + Vec3(std::cos(angle) * radius, height, -std::sin(angle) * radius);
        Spot(group, ring * kCatSpotsPerRing + s, at);
      }
    }
  }
  bath.soapCollider = &groups;
}

// A tub and, under it, its foam spots over the water line.
void BuildTub(SceneObject& room, SoapController& bath, int index, engine::Color colour) {
  SceneObject& tub = room.CreateChild("BathTub" + std::to_string(index));
  Shape(tub, "Tub", Mesh::Cylinder(layout::kTubRadius, layout::kTubTop), {Plain("Tub" + std::to_string(index), colour)},
        {0.0f, layout::kTubTop * 0.5f, 0.0f});
  Shape(tub, "Water", Mesh::Cylinder(layout::kTubRadius - 0.4f, 0.1f),
        {Plain("TubWater", palette::Water, engine::Material::kSeeThrough)}, {0.0f, layout::kTubTop, 0.0f});
  tub.SetActive(false);
  // A sibling of the tub, not its child, so switching the tub off leaves its spots as they are.
  SceneObject& spots = room.CreateChild("BathTubCollider" + std::to_string(index));
  for (int s = 0; s < kTubSpots; ++s) {
    // Two rings of 28: spots 0 to 27 go round at radius 5.7, and 28 to 55 make a second turn at
    // 4.1. The count has to be even for both rings to close evenly.
    const float angle = 2.0f * kPi * static_cast<float>(s) / (kTubSpots / 2);
    const float radius = s < kTubSpots / 2 ? layout::kTubRadius - 0.8f : layout::kTubRadius - 2.4f;
    Spot(spots, s, {std::cos(angle) * radius, layout::kTubTop + 0.3f, std::sin(angle) * radius});
  }
  // Both lists grow together, so a tub and its spots share one index.
  bath.bathTubs.emplace_back(&tub);
  bath.bathTubCollider.emplace_back(&spots);
}

}  // namespace

void BuildBathRoom(engine::Scene& scene, SoapController& bath) {
  SceneObject& view = scene.CreateObject("Main Camera");
  view.SetTag("MainCamera");
  view.transform.SetLocalPosition(layout::kCameraAt);
  view.transform.SetLocalEulerAngles(layout::kCameraTurn);
  auto& camera = view.AddComponent<engine::Camera>();
  camera.SetClearColor(palette::Sky);
  camera.SetFieldOfView(layout::kCameraView);
  // Takes the camera's forward direction, so the camera must be turned before this.
  art::LightFromTheCamera(scene.GetWorld(), view.transform.Forward());

  SceneObject& room = scene.CreateObject("Bathroom");
  BuildRoom(room);
  SceneObject& cat = room.CreateChild("Characters");
  // The cat in the bath is the salon's, in the fur it wore there.
  const art::CatMaterials materials = art::MakeCatMaterials();
  const LevelManager* levels = LevelManager::Instance.Get();
  // With no LevelManager the cat wears fur 0.
  art::WearFur(materials, levels ? levels->skinToneOfTheLevel : 0);
  art::CatParts parts = art::BuildCat(cat, materials);
  parts.root->transform.SetLocalPosition(layout::kCatAt);
  // The spots hang from the room and add kCatAt themselves, so moving the cat afterwards would
  // leave them behind.
  BuildCatSpots(room, bath);
  const engine::Color tubs[] = {palette::Cream, palette::Blush, palette::Lilac};
  for (int i = 0; i < 3; ++i) BuildTub(room, bath, i, tubs[i]);
}
