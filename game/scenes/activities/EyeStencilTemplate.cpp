#include "game/scenes/activities/EyeStencilTemplate.h"

#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "game/activities/makeover/StencilsExtendedController.h"
#include "game/core/GameController.h"
#include "game/core/PartCopy.h"
#include "game/scenes/PoseTrack.h"
#include "game/scenes/art/CatFaceLayout.h"
#include "game/scenes/activities/StencilArt.h"
#include "game/scenes/activities/StencilTemplateParts.h"
#include "game/scenes/art/PaintBrushModel.h"
#include "kits/paint/paintable.h"
#include "kits/paint/paintable_texture.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;
using namespace stencil_parts;

const Vec3 kBrushRest{-2.81f, 0.072f, 2.87f};
constexpr float kSheetOnFace = -1.082f;
constexpr float kSheetWaiting = -10.0f;
// The brush rests below the eyes, a little in front of the face.
constexpr float kBrushBelowFace = 2.4f;
constexpr float kBrushOut = 0.8f;
constexpr float kSheetOut = 0.03f;
// The sheet sits this far to the player's right in its parent, which brings the brush's
// resting place in from the edge of the screen.
constexpr float kSheetInParent = -0.6f;
constexpr float kReachOut = 0.02f;
constexpr float kFaceWidth = art::face::kWidth, kFaceHeight = art::face::kHeight;
constexpr float kTipLength = 1.0f;

// Held still at the start until the finger runs it; the sheet is off once it has lifted
// away, and the next one may come at the end.
std::shared_ptr<engine::AnimatorController> PeelClip() {
  auto clips = std::make_shared<engine::AnimatorController>();
  clips->states = {
      {"Idle", 0.0f, false},
      {"StickerAnimation", 2.0f, false, 1.0f, {{1.2f, "StickerAutomater"}, {1.9f, "finisher"}}},
  };
  clips->defaultState = "Idle";
  return clips;
}

// The bristles bend one way (shape 0) or the other (shape 1).
std::shared_ptr<engine::Mesh> TwoWayBrush() {
  auto mesh = art::PaintBrushModel();
  if (const engine::BlendShape* bend = mesh->GetBlendShape(0)) {
    std::vector<Vec3> back = bend->positionOffsets;
    for (Vec3& offset : back) offset = -offset;
    mesh->AddBlendShape("BendBack", std::move(back));
  }
  return mesh;
}

std::shared_ptr<engine::Material> BrushSkin() {
  if (GameController* game = GameController::instance.Get())
    if (game->paintBrush) return game->paintBrush;
  return Lit("paintBrush", Color::White);
}

void BuildBrush(SceneObject& root, StencilsExtendedController& activity, Vec3 reach) {
  SceneObject& brush = Tool(root, "painter", kBrushRest);
  activity.painter = &brush;
  SceneObject& model = brush.CreateChild("Brush");
  // The handle leans out of the face towards the camera, as a hand holds it.
  model.transform.SetLocalPosition(reach - Vec3(0.0f, kTipLength * 0.2f, 0.0f));
  model.transform.SetLocalEulerAngles({35.0f, 0.0f, 25.0f});
  auto& skinned = model.AddComponent<engine::SkinnedMeshRenderer>();
  skinned.SetSharedMesh(TwoWayBrush());
  // A tip of its own: the shop's brush skin is shared by every brush in the game.
  activity.brushTipMaterial = Lit("brushTipMaterial", Color::White);
  skinned.SetSharedMaterials({BrushSkin(), activity.brushTipMaterial});

  activity.paintspherepainter = &SheetColourBrush(brush, "paintspherepainter", reach, 0.35f);
  activity.Trailparticle = &Effect(brush, "Trailparticle", reach, Color(1.0f, 1.0f, 1.0f, 0.8f), false);
}

void BuildSheet(SceneObject& root, StencilsExtendedController& activity, Vec3 onFace, engine::Animator& peeling) {
  SceneObject& parent = root.CreateChild("stickerparent");
  parent.transform.SetLocalPosition({kSheetWaiting, onFace.y, onFace.z});
  activity.stickerparent = &parent;
  const float band = (stencil_art::kEyeBandBottom - stencil_art::kEyeBandTop) * kFaceHeight;
  auto mesh = stencil_art::FacingQuad(kFaceWidth, band, 0.0f, 1.0f, 0.0f, 1.0f);

  SceneObject& sheet = parent.CreateChild("sticker");
  sheet.transform.SetLocalPosition({kSheetInParent, 0.0f, 0.0f});
  auto& skinned = sheet.AddComponent<engine::SkinnedMeshRenderer>();
  skinned.SetSharedMesh(mesh);
  skinned.SetSharedMaterial(SeeThrough("sticker"));
  PoseTrack& peel = sheet.AddComponent<PoseTrack>();
  peel.animator = &peeling;
  const Vec3 inPlace{kSheetInParent, 0.0f, 0.0f};
  peel.SetKeys("StickerAnimation", {{0.0f, inPlace, Vec3(0.0f)},
                                    {0.8f, inPlace + Vec3(-1.2f, 0.6f, 0.3f), {0.0f, 0.0f, -15.0f}},
                                    {1.2f, inPlace + Vec3(-7.0f, 2.0f, 0.5f), {0.0f, 0.0f, -30.0f}}});
  sheet.SetActive(false);
  activity.sticker = &sheet;

  SceneObject& surface = PaintedSurface(parent, "PaintableSticker", mesh, {kSheetInParent, 0.0f, 0.004f});
  surface.AddComponent<CopyablePart>().build = [mesh](SceneObject& copy) {
    copy.AddComponent<engine::MeshRenderer>().SetSharedMesh(mesh);
    copy.AddComponent<paint::Paintable>();
    copy.AddComponent<paint::PaintableTexture>();
  };
  activity.PaintableSticker = &surface;
  parent.SetActive(false);
}

}  // namespace

void RegisterEyeStencilTemplate(engine::World& world, std::function<void(StencilsExtendedController&)> adjust) {
  world.Templates().Register("StencilsExtendedController", [adjust](SceneObject& root) {
    const Vec3 face = FaceInWorld();
    const float bandMiddle = (0.5f - (stencil_art::kEyeBandTop + stencil_art::kEyeBandBottom) * 0.5f) * kFaceHeight;
    const Vec3 eyes = face + Vec3(0.0f, bandMiddle, kSheetOut);
    // Placed so that the sheet, slid to its spot, lies over the eyes.
    const Vec3 rootAt{eyes.x - kSheetOnFace - kSheetInParent, face.y - kBrushBelowFace - kBrushRest.y, face.z + kBrushOut - kBrushRest.z};
    root.transform.SetLocalPosition(rootAt);
    auto& activity = root.AddComponent<StencilsExtendedController>();
    OwnAudio(root, "StencilSheetRustle");
    auto& peel = root.AddComponent<engine::Animator>();
    peel.SetController(PeelClip());
    peel.SetEnabled(false);
    activity.stickeranim = &peel;
    activity.Layer1 = stencil_art::EyeSets(SkinNow());
    activity.t2 = stencil_art::EyeSheet();
    activity.prevlayerGameobject = 0.005f;
    activity.TransperentMat = SeeThrough("TransperentMat");
    const Vec3 brushAt = rootAt + kBrushRest;
    BuildBrush(root, activity, {0.0f, 0.9f, face.z + kReachOut - brushAt.z});
    BuildSheet(root, activity, eyes - rootAt, peel);
    if (adjust) adjust(activity);
  });
}
