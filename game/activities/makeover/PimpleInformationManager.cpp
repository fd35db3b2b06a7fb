/*
 * Squeezes one pimple flat and then hides it. PopPimple starts the burst and a tween on loadValue;
 * each step passes that value to the blend shape through OnUpdateValue, and OnComplete puts the
 * bump away.
 */
#include "game/activities/makeover/PimpleInformationManager.h"

#include "engine/mesh_renderer.h"
#include "game/core/Attempt.h"
#include "game/core/SceneParts.h"
#include "kits/tween/value_tweens.h"

void PimpleInformationManager::PopPimple() {
  Attempt("The pimple's burst", [&] { pussParticles->Play(); });
  Attempt("Hiding the pimple's hint", [&] { indication->SetActive(false); });
  // Runs from the current loadValue at an even pace: starting at 0, the weight is 50 after 0.25 s
  // and 100 after 0.5 s.
  tween::Value(tween::Binding(*this), [this] { return loadValue; }, [this](const float& value) { loadValue = value; },
               kFlat, kSqueezeSeconds)
      .Curve(tween::Ease::Linear)
      .EachStep([this] { OnUpdateValue(loadValue); })
      .WhenComplete([this] { OnComplete(); });
}

void PimpleInformationManager::OnUpdateValue(float value) {
  Attempt("Squeezing the pimple", [&] {
    scene_parts::Needed<engine::SkinnedMeshRenderer>(pimple, "skinned mesh").SetBlendShapeWeight(0, value);
  });
}

void PimpleInformationManager::OnComplete() {
  Attempt("Putting the popped pimple away", [&] { pimple->SetActive(false); });
}
