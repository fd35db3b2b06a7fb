/*
 * Registers the template that sets up the pimple removal: its controller, its sound and a hidden
 * face mask. The mask object holds the place in front of the face, its child sheet carries the
 * animator and the pose track, and the picture hangs under the sheet and so follows its moves.
 */
#include "game/scenes/activities/PimpleRemovingTemplate.h"

#include "engine/animator.h"
#include "game/activities/makeover/PimpleRemovingController.h"
#include "game/core/AnimationController.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/activities/StencilArt.h"
#include "game/scenes/activities/StencilTemplateParts.h"
#include "game/scenes/art/CatFaceLayout.h"
#include "game/scenes/art/VectorArt.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// In front of the pimples, which stand out from the skin.
constexpr float kMaskOut = 0.35f;

void BuildMask(SceneObject& root, PimpleRemovingController& activity) {
  SceneObject& mask = root.CreateChild("faceMask");
  // A world place is used as a local position, so the mask meets the face only while the root
  // stands at the world's origin.
  mask.transform.SetLocalPosition(stencil_parts::FaceInWorld() + Vec3(0.0f, 0.0f, kMaskOut));
  SceneObject& sheet = mask.CreateChild("FaceMaskSheet");
  auto& animator = sheet.AddComponent<engine::Animator>();
  animator.SetController(stencil_parts::PeelingSheetClips());
  activity.stickeranim = &animator;
  sheet.AddComponent<AnimationController>();
  stencil_parts::PeelingSheetMoves(sheet.AddComponent<PoseTrack>());
  const auto look = scenekit::CutOut("FaceMask", art::VectorTexture("cat/face-mask", 360, 300));
  scenekit::Shape(sheet, "MaskPicture",
                  stencil_art::FacingQuad(art::face::kWidth * 1.05f, art::face::kHeight * 1.05f, 0, 1, 0, 1), {look});
  mask.SetActive(false);
  activity.faceMask = &mask;
}

}  // namespace

void RegisterPimpleRemovingTemplate(engine::World& world, std::function<void(PimpleRemovingController&)> adjust) {
  world.Templates().Register("PimpleRemovingController", [adjust](SceneObject& root) {
    auto& activity = root.AddComponent<PimpleRemovingController>();
    stencil_parts::OwnAudio(root, "FaceMaskSoothe");
    BuildMask(root, activity);
    // Runs last, when the mask and the animator are already set, so the caller can change any of
    // them; an empty function is skipped.
    if (adjust) adjust(activity);
  });
}
