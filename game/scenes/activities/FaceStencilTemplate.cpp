/*
 * Registers a builder that assembles the face stencil activity around the place where the face
 * stands when it runs. It places the root from the face, adds the controller with its pictures and
 * materials, then has BuildCan and BuildSheet create the children and store pointers to them in
 * the controller. Both take offsets worked out from the same face and can points, so a change to
 * the root's placement must be carried into them too.
 */
#include "game/scenes/activities/FaceStencilTemplate.h"

#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "game/activities/makeover/FaceStencilController.h"
#include "game/core/AnimationController.h"
#include "game/scenes/art/CatFaceLayout.h"
#include "game/scenes/activities/StencilArt.h"
#include "game/scenes/activities/StencilFaceParts.h"
#include "game/scenes/activities/StencilTemplateParts.h"
#include "kits/paint/sphere_brush.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;
using namespace stencil_parts;

const Vec3 kCanRest{-3.4f, -3.51f, 2.87f};
constexpr float kCanGone = -14.3f;
// The can rests below the face and to the player's left of it, a little in front.
const Vec3 kCanRestFromFace{2.4f, -2.6f, 1.2f};
// The sheet lies just out from the face; the can's brushes reach to the face's depth.
constexpr float kSheetOut = 0.03f;
constexpr float kReachOut = 0.02f;
constexpr float kNozzleHeight = 1.2f;
constexpr float kCanHeight = 2.6f;
constexpr float kFaceWidth = art::face::kWidth, kFaceHeight = art::face::kHeight;

void BuildCan(SceneObject& root, FaceStencilController& activity, Vec3 reach) {
  // The can starts at its resting height and depth but 10.9 units to the player's right of its
  // rest (-3.4 against -14.3), since +X is the player's left.
  SceneObject& can = Tool(root, "painter", {kCanGone, kCanRest.y, kCanRest.z});
  activity.painter = &can;
  // A picture of the can facing the player; its label is the stencil's own.
  SceneObject& body = can.CreateChild("CanBody");
  auto& shell = body.AddComponent<engine::MeshRenderer>();
  shell.SetSharedMesh(stencil_art::FacingQuad(kCanHeight * 0.5f, kCanHeight, 0.0f, 1.0f, 0.0f, 1.0f));
  shell.SetSharedMaterial(SeeThrough("SprayCanLabel"));
  engine::ParticleEffect& cloud = Effect(body, "SprayParticles", {0.0f, kNozzleHeight, -0.3f}, Color::White, true);
  activity.SprayParticles = &cloud;

  SceneObject& reveal = can.CreateChild("paintspherepainter");
  reveal.transform.SetLocalPosition(reach);
  auto& design = reveal.AddComponent<paint::SphereBrush>();
  design.radius = 0.52f;
  // A mask with one bit set, so this brush acts on the stencil face's layer alone.
  design.layers = 1u << kStencilFaceLayer;
  reveal.SetActive(false);
  activity.paintspherepainter = &reveal;

  activity.MaskPainter = &SheetColourBrush(can, "MaskPainter", reach, 0.6f);
  activity.Trailparticle = &Effect(can, "Trailparticle", reach, Color(1.0f, 1.0f, 1.0f, 0.7f), false);
}

void BuildSheet(SceneObject& root, FaceStencilController& activity, Vec3 onFace) {
  SceneObject& parent = root.CreateChild("stickerparent");
  parent.transform.SetLocalPosition(onFace);
  activity.stickerparent = &parent;
  SceneObject& sheet = parent.CreateChild("StencilSheet");
  auto& animator = sheet.AddComponent<engine::Animator>();
  animator.SetController(PeelingSheetClips());
  activity.stickeranim = &animator;
  sheet.AddComponent<AnimationController>();
  PeelingSheetMoves(sheet.AddComponent<PoseTrack>());

  // Each half is half a face wide, so centring them a quarter width either side of the middle
  // makes them meet at x = 0. Their u ranges, 0 to 0.5 and 0.5 to 1, join there too.
  const float half = kFaceWidth * 0.25f;
  auto halfMesh = [](bool left) {
    return stencil_art::FacingQuad(kFaceWidth * 0.5f, kFaceHeight, left ? 0.0f : 0.5f, left ? 0.5f : 1.0f, 0.0f, 1.0f);
  };
  // Seen from the front, the left half lies at +X.
  for (bool left : {true, false}) {
    SceneObject& mesh = sheet.CreateChild(left ? "sticker" : "sticker2");
    mesh.transform.SetLocalPosition({left ? half : -half, 0.0f, 0.0f});
    auto& skinned = mesh.AddComponent<engine::SkinnedMeshRenderer>();
    skinned.SetSharedMesh(halfMesh(left));
    skinned.SetSharedMaterial(SeeThrough(left ? "sticker" : "sticker2"));
    (left ? activity.sticker : activity.sticker2) = &mesh;
  }
  // One left and right pair for each of the two rounds, left first, so index 0 is the left half in
  // both lists. The surfaces sit 0.004 nearer the player than the sheet, which keeps them from
  // lying in the same plane.
  for (int round : {1, 2}) {
    auto& surfaces = round == 1 ? activity.PaintableSticker : activity.PaintableSticker2;
    for (bool left : {true, false}) {
      const std::string name = std::string(round == 1 ? "PaintableSticker" : "PaintableSticker2") + (left ? "L" : "R");
      surfaces.emplace_back(&PaintedSurface(sheet, name.c_str(), halfMesh(left), {left ? half : -half, 0.0f, 0.004f}));
    }
  }
  parent.SetActive(false);
}

}  // namespace

void RegisterFaceStencilTemplate(engine::World& world, std::function<void(FaceStencilController&)> adjust) {
  world.Templates().Register("FaceStencilController", [adjust](SceneObject& root) {
    const Vec3 face = FaceInWorld();
    const Vec3 canAt = face + kCanRestFromFace;
    // Subtracting the rest position makes the local point kCanRest fall exactly on canAt, so the
    // can is at its place by the face when it reaches that point.
    root.transform.SetLocalPosition(canAt - kCanRest);
    auto& activity = root.AddComponent<FaceStencilController>();
    OwnAudio(root, "StencilSheetRustle");
    activity.Layer1 = stencil_art::FaceSets(SkinNow());
    activity.t2 = stencil_art::FaceSheet();
    activity.prevlayerGameobject = 0.003f;
    activity.transprentmat1 = SeeThrough("transprentmat1");
    activity.transprentmat2 = SeeThrough("transprentmat2");
    // The brushes hang from the can but must work at the face's depth. With the can 1.2 in front,
    // z comes to 0.02 - 1.2 = -1.18.
    BuildCan(root, activity, {0.0f, kNozzleHeight, face.z + kReachOut - canAt.z});
    // Taking the root's position away turns the sheet's place into a local one. The face's own
    // position cancels out, leaving about (-5.8, -0.91, 1.7) wherever the face is.
    BuildSheet(root, activity, face + Vec3(0.0f, 0.0f, kSheetOut) - (canAt - kCanRest));
    if (adjust) adjust(activity);
  });
}
