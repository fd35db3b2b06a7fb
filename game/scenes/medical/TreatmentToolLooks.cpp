/*
 * Draws seven treatment tools from simple meshes, as children of the object each builder is given,
 * around that object's origin. Each builder ends by passing a hand-measured tip and box to Look,
 * which keeps the tip's x and y and works out its depth. Nothing is measured from the meshes, so
 * moving or resizing a piece means checking these numbers too.
 */
#include "game/scenes/medical/TreatmentToolLooks.h"

#include "game/scenes/art/Palette.h"
#include "game/scenes/medical/ClinicShapes.h"

namespace clinic {

namespace {

using engine::Color;
using engine::Mesh;
using engine::Vec3;

namespace palette = art::palette;

const Color kGlassWhite = palette::Paper;
const Color kSilver = palette::Steel;
const Color kMercury = palette::Coral;
const Color kSyrup = palette::Candy;
const Color kWater = palette::Aqua;

// The working end beyond the box's far side.
ToolLook Look(Vec3 tipOnTool, Vec3 boxCentre, Vec3 boxSize) {
  // The z given for the tip is dropped. For the thermometer it becomes 0 + 0.6 * 0.5 + 0.15 =
  // 0.45, which is 0.15 clear of the box.
  return {{tipOnTool.x, tipOnTool.y, boxCentre.z + boxSize.z * 0.5f + 0.15f}, boxCentre, boxSize};
}

}  // namespace

ToolLook BuildThermometer(engine::SceneObject& tool) {
  Piece(tool, "Tube", Mesh::Cylinder(0.16f, 3.0f, 12), Lit("ThermometerGlass", kGlassWhite), {0, 0, 0});
  // The tube is opaque, so the mercury is set towards -z: its surface reaches -0.19, past the
  // tube's -0.16, and shows as a line down the front.
  Piece(tool, "Mercury", Mesh::Cylinder(0.07f, 2.0f, 8), Unlit("Mercury", kMercury), {0, 0.4f, -0.12f});
  Piece(tool, "Bulb", Mesh::Sphere(0.24f, 12, 8), Lit("ThermometerBulb", kMercury), {0, 1.6f, 0});
  Piece(tool, "Grip", Mesh::Cylinder(0.22f, 0.7f, 12), Lit("ThermometerGrip", palette::Grape), {0, -1.35f, 0});
  // The tip is at the bulb, the upper end here; the grip is at the lower one.
  return Look({0, 1.7f, 0}, {0, 0.1f, 0}, {0.6f, 3.5f, 0.6f});
}

ToolLook BuildStethoscope(engine::SceneObject& tool) {
  const auto tube = Lit("StethoscopeTube", palette::AquaDark);
  // Turned a quarter about x so that the flat of the disc faces along z instead of up.
  Piece(tool, "ChestPiece", Mesh::Cylinder(0.55f, 0.25f, 16), Lit("ChestPiece", kSilver), {0, -1.6f, 0}, {90, 0, 0});
  Piece(tool, "Tube", Mesh::Cylinder(0.1f, 2.2f, 8), tube, {0, -0.4f, 0});
  Piece(tool, "TubeLeft", Mesh::Cylinder(0.09f, 1.5f, 8), tube, {-0.35f, 1.2f, 0}, {0, 0, -25});
  Piece(tool, "TubeRight", Mesh::Cylinder(0.09f, 1.5f, 8), tube, {0.35f, 1.2f, 0}, {0, 0, 25});
  const auto ear = Lit("EarPiece", palette::Ink);
  Piece(tool, "EarLeft", Mesh::Sphere(0.16f, 10, 6), ear, {-0.68f, 1.9f, 0});
  Piece(tool, "EarRight", Mesh::Sphere(0.16f, 10, 6), ear, {0.68f, 1.9f, 0});
  return Look({0, -1.6f, 0}, {0, 0.1f, 0}, {1.8f, 4.2f, 0.7f});
}

ToolLook BuildWetCloth(engine::SceneObject& tool) {
  Piece(tool, "Cloth", Mesh::Cube({3.0f, 1.2f, 0.3f}), Lit("WetCloth", palette::Sky), {0, 0, 0});
  // Slightly larger than the cloth in width and depth, so its faces stand 0.01 proud and do not
  // flicker against the cloth's.
  Piece(tool, "Stripe", Mesh::Cube({3.02f, 0.22f, 0.32f}), Lit("ClothStripe", palette::Aqua), {0, 0.3f, 0});
  const auto drop = Unlit("Drop", kWater);
  for (const Vec3 at : {Vec3(-0.9f, -0.8f, -0.1f), Vec3(0.2f, -0.85f, -0.1f), Vec3(1.0f, -0.75f, -0.1f)})
    Piece(tool, "Drop", Mesh::Sphere(0.12f, 8, 6), drop, at, {0, 0, 0}, {1, 1.4f, 1});
  return Look({0, 0, 0}, {0, 0, 0}, {3.1f, 1.5f, 0.5f});
}

ToolLook BuildCapsule(engine::SceneObject& tool) {
  // The halves are two whole capsules that overlap in the middle, each one's inner end hidden
  // inside the other.
  Piece(tool, "RedHalf", Mesh::Capsule(0.75f, 2.6f, 16, 4), Lit("CapsuleRed", palette::Coral), {0, 0.85f, 0});
  Piece(tool, "WhiteHalf", Mesh::Capsule(0.75f, 2.6f, 16, 4), Lit("CapsuleWhite", palette::Paper),
        {0, -0.85f, 0});
  return Look({0, 0, 0}, {0, 0, 0}, {1.6f, 4.4f, 1.6f});
}

ToolLook BuildGlassOfWater(engine::SceneObject& tool) {
  // The water stays within the glass: radius 0.4 against 0.46, its foot at -0.63 above the glass's
  // -0.65, and its surface at 0.27, below the rim at 0.65.
  Piece(tool, "Water", Mesh::Cylinder(0.4f, 0.9f, 16), Lit("GlassWater", kWater), {0, -0.18f, 0});
  Piece(tool, "Glass", Mesh::Cylinder(0.46f, 1.3f, 16), SeeThrough("GlassWall", palette::Sky.WithAlpha(0.35f)),
        {0, 0, 0});
  return Look({0, 0.6f, 0}, {0, 0, 0}, {1.0f, 1.4f, 1.0f});
}

ToolLook BuildSpoonAndSyrup(engine::SceneObject& tool) {
  const auto silver = Lit("Spoon", kSilver);
  Piece(tool, "Handle", Mesh::Cube({1.5f, 0.13f, 0.1f}), silver, {0.75f, 0, 0});
  Piece(tool, "Bowl", Mesh::Sphere(0.32f, 12, 8), silver, {-0.15f, 0, 0}, {0, 0, 0}, {1, 0.45f, 1});
  Piece(tool, "Syrup", Mesh::Sphere(0.24f, 12, 6), Unlit("SyrupInSpoon", kSyrup), {-0.15f, 0.07f, -0.02f}, {0, 0, 0},
        {1, 0.3f, 1})
      .SetActive(false);
  // The bottle is an empty object with its pieces beneath it, so one turn moves body, label and
  // neck together about this point. At the pour's full 120 degrees the mouth, 0.67 above the
  // pivot, swings to about (-0.23, 0.52), beside the stream over the bowl.
  engine::SceneObject& bottle = tool.CreateChild("SyrupBottle");
  bottle.transform.SetLocalPosition({0.35f, 0.85f, 0});
  Piece(bottle, "Body", Mesh::Cylinder(0.3f, 0.8f, 14), Lit("SyrupBottle", palette::SunshineDark), {0, 0, 0});
  Piece(bottle, "Label", Mesh::Cube({0.5f, 0.35f, 0.05f}), Unlit("SyrupLabel", palette::Blush), {0, 0, -0.3f});
  Piece(bottle, "Neck", Mesh::Cylinder(0.11f, 0.3f, 10), Lit("SyrupNeck", palette::SunshineDark), {0, 0.52f, 0});
  // A child of the tool and not of the bottle, so that it hangs straight down while the bottle
  // turns.
  Piece(tool, "SyrupStream", Mesh::Cylinder(0.05f, 0.75f, 8), Unlit("SyrupStream", kSyrup), {-0.15f, 0.45f, 0})
      .SetActive(false);
  return Look({-0.15f, 0, 0}, {0.3f, 0.45f, 0}, {2.0f, 1.9f, 0.8f});
}

ToolLook BuildEyeDropper(engine::SceneObject& tool) {
  Piece(tool, "Tube", Mesh::Cylinder(0.22f, 3.6f, 12), SeeThrough("DropperGlass", palette::Sky.WithAlpha(0.5f)),
        {0, 0, 0});
  Piece(tool, "Medicine", Mesh::Cylinder(0.17f, 2.0f, 10), Lit("DropperMedicine", kWater), {0, -0.7f, 0});
  Piece(tool, "Bulb", Mesh::Sphere(0.45f, 12, 8), Lit("DropperBulb", palette::Grape), {0, 2.3f, 0}, {0, 0, 0},
        {1, 1.4f, 1});
  Piece(tool, "Nozzle", Mesh::Cylinder(0.08f, 1.0f, 8), SeeThrough("DropperNozzle", palette::Sky.WithAlpha(0.6f)),
        {0, -2.2f, 0});
  Piece(tool, "Drop", Mesh::Sphere(0.15f, 8, 6), Unlit("EyeDrop", kWater), {0, -2.85f, 0}, {0, 0, 0}, {1, 1.3f, 1});
  // The tip is at the hanging drop, and the box, from -3.1 to 3.1, takes in both the drop and the
  // bulb.
  return Look({0, -2.85f, 0}, {0, 0, 0}, {1.0f, 6.2f, 1.0f});
}

}  // namespace clinic
