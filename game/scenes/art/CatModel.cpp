/*
 * Builds the cat from simple meshes and dresses it through shared materials. MakeCatMaterials
 * creates the materials, BuildCat hangs them on the parts and returns pointers to those that
 * activities use, and WearFur puts textures on the same materials, so a new fur shows without
 * rebuilding the cat. Face pictures, eyes and lashes are all placed from one head position and
 * radius, each at its own small distance off the head, which keeps them aligned and in drawing
 * order.
 */
#include "game/scenes/art/CatModel.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "game/scenes/art/CatEyes.h"
#include "game/scenes/art/CatLashes.h"
#include "game/scenes/art/CatFaceLayout.h"
#include "game/scenes/art/CatShapes.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ProceduralTextures.h"
#include "game/scenes/art/VectorArt.h"

namespace art {

namespace {

std::shared_ptr<engine::Material> Tinted(const char* name, engine::Color color) {
  auto material = engine::Material::Create(engine::Material::kLit, name);
  material->SetMainColor(color);
  return material;
}

engine::SceneObject& Part(engine::SceneObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                          std::shared_ptr<engine::Material> material, engine::Vec3 position,
                          engine::Vec3 scale = engine::Vec3(1.0f)) {
  engine::SceneObject& part = parent.CreateChild(name);
  part.transform.SetLocalPosition(position);
  part.transform.SetLocalScale(scale);
  auto& renderer = part.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMesh(std::move(mesh));
  renderer.SetSharedMaterial(std::move(material));
  return part;
}

// The head mesh, the face patches and OnHead all use this radius. Changing it in one place alone
// would let the pictures sink into the head or float off it.
constexpr float kHeadRadius = 2.8f;
// Off the head, between the face pictures and the open eyes.
constexpr float kLashLift = 0.06f;
constexpr float kHeadHeight = 4.5f;

// A picture drawn over a surface, its clear parts cut out.
std::shared_ptr<engine::Material> PictureMaterial(const char* name, std::string_view picture, const Recolour& colours = {}) {
  auto material = engine::Material::Create(engine::Material::kSeeThrough, name);
  material->SetMainTexture(VectorTexture(picture, 256, 256, colours));
  return material;
}

// Both points are in the body's coordinates. Their difference, (0, 0.1, 2.75), is the head's
// centre seen from the face's origin, which the helpers below take as headFromFace.
const engine::Vec3 kHeadAt{0, kHeadHeight, 0.3f};
const engine::Vec3 kFaceAt{0, 4.4f, -2.45f};

// Turns a texture point into a place on the head's sphere, seen from the face's origin. The left
// eye at (0.31, 0.42) gives x = -0.684 and y = 0.24; the sphere's front there is z = 0.038, and a
// lift of 0.08 brings it to about -0.042, since outwards is -Z. The point must lie within the
// head's radius, or the root has no real value; the whole face picture does, its farthest corners
// being about 2.4 from the centre against 2.8.
engine::Vec3 OnHead(face::Point point, const engine::Vec3& headFromFace, float lift) {
  const float x = (point.u - 0.5f) * face::kWidth, y = (0.5f - point.v) * face::kHeight;
  const float dx = x - headFromFace.x, dy = y - headFromFace.y;
  return {x, y, headFromFace.z - std::sqrt(kHeadRadius * kHeadRadius - dx * dx - dy * dy) - lift};
}

// Where an eye's centre lies on the head, from the face's origin, `lift` off the head.
engine::Vec3 EyeOnHead(float side, const engine::Vec3& headFromFace, float lift) {
  return OnHead(face::kEyes[side < 0 ? 0 : 1], headFromFace, lift);
}

// Hangs both open eyes on the head and adds the CatEyes component that hides them to the cat
// itself. Its animator does not exist yet at this point; BuildCat links it at its end.
void BuildEyes(engine::SceneObject& head, const engine::Vec3& faceAt, const engine::Vec3& headFromFace,
               engine::SceneObject& cat) {
  auto& eyes = cat.AddComponent<CatEyes>();
  const auto look = PictureMaterial("EyeOpen", "cat/eye-open", {{"iris", palette::EyeIris}});
  for (const float side : {-1.0f, 1.0f}) {
    // The half sizes are fractions of the face picture, so each eye is 0.9 wide and 1.08 high and
    // covers the lid drawn beneath it.
    engine::SceneObject& eye = Part(head, side < 0 ? "EyeLeft" : "EyeRight",
                                    engine::Mesh::Quad(2.0f * face::kEyeHalfWidth * face::kWidth,
                                                       2.0f * face::kEyeHalfHeight * face::kHeight),
                                    look, faceAt + EyeOnHead(side, headFromFace, 0.08f));
    // Turned a little outwards with the head's curve.
    eye.transform.SetLocalEulerAngles({0.0f, -side * 14.0f, 0.0f});
    (side < 0 ? eyes.left : eyes.right) = &eye;
  }
}

// The state names are a contract with CatEyes, which asks for "EyeClose", "EyeBlink" and
// "ExtendedlashBlink" by name; a renamed state would no longer shut the eyes.
std::shared_ptr<engine::AnimatorController> CatMoves() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {
      {"Idle", 2.0f, true},
      {"EyeBlink", 0.5f, false},
      {"EyeClose", 0.5f, false},  // held closed until the next state is played
      {"ExtendedlashBlink", 0.6f, false},
      {"FinishAnim", 2.0f, false},
  };
  controller->defaultState = "Idle";
  // These moves return to "Idle" once played through. "EyeClose" is left out on purpose of this
  // list's effect: with no way back it stays held.
  for (const char* move : {"EyeBlink", "ExtendedlashBlink", "FinishAnim"})
    controller->transitions.push_back({move, "Idle", {}, 1.0f});
  return controller;
}

}  // namespace

// The lit materials start white, so that the textures put on them later show in their own colours.
CatMaterials MakeCatMaterials() {
  CatMaterials m;
  m.face = Tinted("FaceMaterial", engine::Color::White);
  m.faceOverlay = engine::Material::Create(engine::Material::kSeeThrough, "FaceOverlayMaterial");
  m.faceDefaultOverlay = engine::Material::Create(engine::Material::kSeeThrough, "faceDefaultOverlayMaterial");
  m.body = Tinted("bodyMaterial", engine::Color::White);
  m.faceSkin = Tinted("faceMaterialSkin", engine::Color::White);
  m.dressTop = Tinted("DressTop", engine::Color::White);
  m.dressBottom = Tinted("Dressbottom", engine::Color::White);
  m.bow = Tinted("Bow", engine::Color::White);
  m.neckBand = Tinted("NecKBand", engine::Color::White);
  m.bowBand = Tinted("BowBand", engine::Color::White);
  return m;
}

// The result is measured from the face's origin, not the body's: something parented to the body
// needs the face's position added, as BuildCat does for the eyes.
engine::Vec3 PointOnFace(face::Point point, float lift) { return OnHead(point, kHeadAt - kFaceAt, lift); }

CatParts BuildCat(engine::SceneObject& parent, const CatMaterials& m) {
  CatParts parts;
  engine::SceneObject& cat = parent.CreateChild("Cat");
  parts.root = &cat;
  // A chibi cat: a pear-shaped body and a head wider than it, about half its height.
  engine::SceneObject& body = cat.CreateChild("CatBody");
  body.transform.SetLocalPosition({0, 4.0f, 0});
  parts.body = &body;
  Part(body, "Torso", engine::Mesh::Sphere(2.1f), m.body, {0, -0.8f, 0.4f}, {1.0f, 1.3f, 1.0f});
  for (const float side : {-1.0f, 1.0f}) {
    Part(body, side < 0 ? "PawLeft" : "PawRight", engine::Mesh::Sphere(0.75f, 16, 8), m.body, {side * 1.1f, -3.7f, -1.2f},
         {1.0f, 0.7f, 1.3f});
    Part(body, side < 0 ? "HindPawLeft" : "HindPawRight", engine::Mesh::Sphere(0.85f, 16, 8), m.body,
         {side * 1.6f, -3.6f, 0.9f}, {1.0f, 0.7f, 1.3f});
  }
  engine::SceneObject& tail = Part(body, "Tail", engine::Mesh::Capsule(0.45f, 4.6f, 12, 4), m.body, {1.2f, -1.6f, 2.6f});
  tail.transform.SetLocalEulerAngles({-40.0f, 0.0f, -30.0f});
  Part(tail, "TailTip", engine::Mesh::Sphere(0.55f, 12, 6), m.body, {-0.5f, 2.4f, 0.0f});

  // The head has no node of its own. Head, ears, face and lashes are children of the body, so
  // moving the body moves them all, and their positions count from its origin at height 4: the
  // head's centre lies 8.5 above the cat's.
  engine::SceneObject& head = body;
  const engine::Vec3 headAt = kHeadAt;
  Part(head, "Head", engine::Mesh::Sphere(kHeadRadius, 28, 14), m.body, headAt, {1.0f, 0.94f, 1.0f});
  const auto innerEar = Tinted("InnerEar", palette::InnerEar);
  for (const float side : {-1.0f, 1.0f}) {
    engine::SceneObject& ear = Part(head, side < 0 ? "EarLeft" : "EarRight", Ear(1.9f, 1.0f, 2.0f), m.body,
                                    headAt + engine::Vec3(side * 1.55f, 1.7f, 0.1f));
    // The inner ear is a child of the ear, so it leans outwards with it and needs no angle of its
    // own.
    ear.transform.SetLocalEulerAngles({0.0f, 0.0f, -side * 22.0f});
    Part(ear, "Inner", Ear(1.2f, 0.3f, 1.4f), innerEar, {0.0f, 0.15f, -0.42f});
  }

  // The face pictures lie on the front of the head, wrapped to it; the one that is
  // painted and the one shown between activities are the same shape in the same place.
  const engine::Vec3 faceAt = kFaceAt;
  const engine::Vec3 headFromFace = headAt - faceAt;
  // The lift keeps layers that share a shape from flickering through each other: 0.03 for the
  // painted face, 0.04 for the display face, 0.06 for pimples and lashes, 0.08 for the open eyes.
  // Keep that order when adding a layer.
  const auto facePatch = [&](float lift) { return FacePatch(face::kWidth, face::kHeight, headFromFace, kHeadRadius, lift); };
  parts.face = &Part(head, "FACE", facePatch(0.03f), m.face, faceAt);
  engine::SceneObject& display = head.CreateChild("FACE2");
  display.transform.SetLocalPosition(faceAt);
  auto& skinned = display.AddComponent<engine::SkinnedMeshRenderer>();
  skinned.SetSharedMesh(facePatch(0.04f));
  // The order counts: the skin is the first material and the see-through overlay the second, drawn
  // over the same mesh.
  skinned.SetSharedMaterials({m.faceSkin, m.faceOverlay});
  parts.displayFace = &display;

  engine::SceneObject& stencils = head.CreateChild("StencilFace");
  // Character 7 is the first after "Stencil", so 'L' puts the left piece at x = -0.9 and the other
  // at 0.9.
  for (const char* name : {"StencilLeft", "StencilRight"})
    Part(stencils, name, engine::Mesh::Quad(1.4f, 1.0f), m.faceSkin, {name[7] == 'L' ? -0.9f : 0.9f, 4.8f, -2.55f});
  stencils.SetActive(false);
  parts.stencilFace = &stencils;

  BuildEyes(head, faceAt, headFromFace, cat);

  // Both lashes share one look until an activity gives each its own.
  auto lash = engine::Material::Create(engine::Material::kSeeThrough, "Lash");
  lash->SetMainTexture(LashPicture("natural"));
  for (const float side : {-1.0f, 1.0f}) {
    engine::SceneObject& lashes = head.CreateChild(side < 0 ? "extendedLashLeft" : "extendedLashRight");
    // On the lid line, just behind the open eye, which hides the roots.
    lashes.transform.SetLocalPosition(faceAt + EyeOnHead(side, headFromFace, kLashLift));
    // The same 14 degree turn as the eye gets, so that the strip stays parallel to the eye in
    // front of it.
    lashes.transform.SetLocalEulerAngles({0.0f, -side * 14.0f, 0.0f});
    auto& strip = lashes.AddComponent<engine::SkinnedMeshRenderer>();
    strip.SetSharedMesh(LashStrip(side));
    strip.SetSharedMaterial(lash);
    (side < 0 ? parts.lashLeft : parts.lashRight) = &lashes;
  }
  parts.pimples = &Part(head, "pimples", facePatch(0.06f), PictureMaterial("Pimples", "cat/pimples"), faceAt);
  parts.pimples->SetActive(false);
  parts.hair = &Part(head, "ActiveHairs", engine::Mesh::Sphere(1.3f, 20, 10), Tinted("Hair", palette::Hex(0xE8894A)),
                     headAt + engine::Vec3(0, kHeadRadius * 0.86f, 0.4f), {1.2f, 0.55f, 1.1f});

  // The clothes follow the torso: a dress over it, a puffed skirt round the hips.
  engine::SceneObject& clothes = cat.CreateChild("TopBottomCostume");
  // Clothes hang on the cat, not on the body, so the body's height is added in: the torso's -0.8
  // under a body at 4.0 is 3.2 here. The radius of 2.16 against 2.1 keeps the cloth just outside
  // the torso at the sides.
  Part(clothes, "Top", engine::Mesh::Sphere(2.16f), m.dressTop, {0, 3.2f, 0.4f}, {1.0f, 1.22f, 1.0f});
  Part(clothes, "Bottom", engine::Mesh::Sphere(2.3f), m.dressBottom, {0, 1.7f, 0.4f}, {1.12f, 0.42f, 1.12f});
  parts.clothes = &clothes;

  auto& animator = cat.AddComponent<engine::Animator>();
  animator.SetController(CatMoves());
  parts.animator = &animator;
  // BuildEyes has already added the component, so the search finds it. Without this link the eyes
  // would blink by game time alone and ignore the animator's moves.
  if (auto* eyes = cat.GetComponent<CatEyes>()) eyes->animator = &animator;
  return parts;
}

// Dresses the shared materials in one fur tone and resets what lies over it, so a call in the
// middle of play also takes off the overlays and the chosen dress.
void WearFur(const CatMaterials& materials, int tone) {
  const auto faces = FaceTones();
  const auto bodies = BodyTones();
  // Out-of-range tones go to the nearest end: with four tones, -1 becomes 0 and 7 becomes 3. The
  // limit comes from the faces alone, so there must be at least one face and no fewer bodies than
  // faces.
  const size_t at = static_cast<size_t>(std::clamp(tone, 0, static_cast<int>(faces.size()) - 1));
  materials.face->SetMainTexture(faces[at]);
  materials.faceSkin->SetMainTexture(faces[at]);
  materials.body->SetMainTexture(bodies[at]);
  // Nothing drawn over the face yet, and the first dress of the wardrobe.
  materials.faceOverlay->SetMainTexture(Transparent());
  materials.faceDefaultOverlay->SetMainTexture(Transparent());
  materials.dressTop->SetMainTexture(Swatches("Top", 1).front());
  materials.dressBottom->SetMainTexture(Swatches("Bottom", 1).front());
}

}  // namespace art
