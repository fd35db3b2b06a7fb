/*
 * Turns the brush's contacts with tagged locks into blend-shape weights on the cat's hair mesh. A
 * trigger picks the side by tag, and LayFlat tweens that side's shape to its current target and
 * then lowers the target for the next hit. Apart from that, a timer started with the component
 * offers the Done button, however much was brushed.
 */
#include "game/activities/makeover/HairColliderController.h"

#include <algorithm>
#include <string>

#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/SceneParts.h"
#include "game/core/UIManager.h"
#include "kits/tween/value_tweens.h"

namespace {

constexpr double kDoneAfter = 5.0;

engine::SkinnedMeshRenderer& Locks() {
  return scene_parts::Needed<engine::SkinnedMeshRenderer>(&scene_parts::FirstChild(GameController::instance->ActiveHairs),
                                                          "skinned mesh");
}

}  // namespace

const engine::MessageTable& HairColliderController::Messages() const {
  // CallLater in Start finds buttonEnabler by this name, so the two strings must match.
  static const engine::MessageTable table(&Component::Messages(),
                                          {engine::Message("buttonEnabler", &HairColliderController::buttonEnabler)});
  return table;
}

void HairColliderController::Start() {
  if (totalColliderEachSide <= 0)
    engine::DebugLog::Error(Describe() + ": totalColliderEachSide is " + std::to_string(totalColliderEachSide) +
                            "; brushing will leave the hair as it is");
  CallLater("buttonEnabler", kDoneAfter);
}

void HairColliderController::buttonEnabler() {
  Attempt("Offering Done", [] { UIManager::instance->HairStraighteningDone->SetActive(true); });
}

void HairColliderController::OnTriggerEnter(engine::Collider& other) {
  const std::string& tag = other.Object().Tag();
  if (tag == "HairLeft") LeftHairs();
  else if (tag == "HairRight") RightHairs();
  else return;
  // Each lock counts once.
  if (auto* lock = other.Object().GetComponent<engine::BoxCollider>()) lock->SetEnabled(false);
}

void HairColliderController::LeftHairs() { LayFlat(kLeftShape, leftBlend); }

void HairColliderController::RightHairs() { LayFlat(kRightShape, rightBlend); }

void HairColliderController::LayFlat(int shape, float& target) {
  if (totalColliderEachSide <= 0) return;
  Attempt("Laying the hair flat", [&] {
    engine::SkinnedMeshRenderer& locks = Locks();
    blendShapeWeight = locks.GetBlendShapeWeight(shape);
    // The tween runs on after this call, so it holds a Ref and checks it at each step instead of
    // relying on the mesh still being there.
    engine::Ref<engine::SkinnedMeshRenderer> mesh = &locks;
    tween::Value(
        *this, [this] { return blendShapeWeight; },
        [this, mesh, shape](float weight) {
          blendShapeWeight = weight;
          if (mesh) mesh->SetBlendShapeWeight(shape, weight);
        },
        target, blendInSpeed)
        .Curve(ease);
  });
  // With a count of 4 the hits aim for 100, 75, 50 and 25, and the target stops at 0. This stands
  // outside the attempt, so a hit still counts when the mesh was missing. The check at the top
  // keeps the divisor positive.
  target = std::max(0.0f, target - 100.0f / static_cast<float>(totalColliderEachSide));
}
