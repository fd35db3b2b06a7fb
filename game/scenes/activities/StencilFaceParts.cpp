#include "game/scenes/activities/StencilFaceParts.h"

#include <memory>

#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "game/core/PartCopy.h"
#include "game/scenes/activities/StencilArt.h"
#include "kits/paint/paintable.h"
#include "kits/paint/paintable_texture.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// The display face's size and place on the head; its picture covers it whole.
constexpr float kFaceWidth = 3.6f, kFaceHeight = 3.0f;
const Vec3 kFaceOnHead{0.0f, 4.4f, -2.5f};
// Turned to face the viewer: their own +Z points out of the face, the way layers stack.
const Vec3 kOutOfTheFace{0.0f, 180.0f, 0.0f};

void Paintable(SceneObject& part) {
  part.AddComponent<paint::Paintable>().SetEnabled(false);
  part.AddComponent<paint::PaintableTexture>().SetEnabled(false);
}

// One half of the face; the left one (as the player sees it) shows the left of the picture.
void Half(SceneObject& part, bool left) {
  part.SetLayer(kStencilFaceLayer);
  part.transform.SetLocalPosition(kFaceOnHead + Vec3(left ? -kFaceWidth * 0.25f : kFaceWidth * 0.25f, 0.0f, 0.0f));
  part.transform.SetLocalEulerAngles(kOutOfTheFace);
  auto mesh = stencil_art::FacingQuad(kFaceWidth * 0.5f, kFaceHeight, left ? 0.0f : 0.5f, left ? 0.5f : 1.0f, 0.0f, 1.0f);
  auto build = [mesh](SceneObject& copy) {
    copy.AddComponent<engine::MeshRenderer>().SetSharedMesh(mesh);
    Paintable(copy);
  };
  if (auto* renderer = part.GetComponent<engine::SurfaceRenderer>()) renderer->SetSharedMesh(mesh);
  else part.AddComponent<engine::MeshRenderer>().SetSharedMesh(mesh);
  Paintable(part);
  part.AddComponent<CopyablePart>().build = build;
}

void EyePatch(SceneObject& face) {
  SceneObject& patch = face.CreateChild("EyePatch");
  patch.SetSiblingIndex(0);
  const float top = stencil_art::kEyeBandTop, bottom = stencil_art::kEyeBandBottom;
  patch.transform.SetLocalPosition({0.0f, (0.5f - (top + bottom) * 0.5f) * kFaceHeight, 0.0f});
  patch.transform.SetLocalEulerAngles(kOutOfTheFace);
  auto mesh = stencil_art::FacingQuad(kFaceWidth, (bottom - top) * kFaceHeight, 0.0f, 1.0f, 0.0f, 1.0f);
  auto build = [mesh](SceneObject& copy) { copy.AddComponent<engine::SkinnedMeshRenderer>().SetSharedMesh(mesh); };
  build(patch);
  auto clear = engine::Material::Create(engine::Material::kSeeThrough, "EyePatch");
  clear->SetMainColor(engine::Color::Clear);
  patch.GetComponent<engine::SurfaceRenderer>()->SetSharedMaterial(clear);
  patch.AddComponent<CopyablePart>().build = build;
  // Only its copies show; the patch itself is the shape they are made from.
  patch.SetActive(false);
}

}  // namespace

void BuildStencilFaceParts(GameController& game) {
  SceneObject* stencils = game.StencilFace.Get();
  SceneObject* display = game.FACE2.Get();
  if (!stencils || !display || stencils->ChildCount() < 2) {
    engine::DebugLog::Error("The cat has no stencil face with two parts, or no display face, for the stencils");
    return;
  }
  Half(*stencils->Children()[0], true);
  Half(*stencils->Children()[1], false);
  EyePatch(*display);
}
