#include "game/activities/grooming/ParticleCollisionController.h"

#include <algorithm>

#include "game/activities/grooming/HairCleaningController.h"
#include "game/core/Attempt.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "kits/touch/selectable.h"
#include "kits/tween/transform_tweens.h"

namespace {
// The last bubbles need no popping: they go with the rest once the hair is washed.
constexpr int kBubblesLeftOver = 40;
}  // namespace

void ParticleCollisionController::OnTriggerEnter(engine::Collider& other) {
  HairCleaningController& wash = *HairCleaningController::instance;
  engine::SceneObject& bubble = other.Object();
  if (!bubble.CompareTag("Pop") || !wash.removeractive) return;
  Attempt("Pop feedback", [] {
    SoundManager::instance->PlaySingle(SoundManager::instance->EyeBubbles);
    VibrationManager::instance->Vibrate();
  });
  if (auto* box = bubble.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  tween::Scale(bubble.transform, 0.0f, 0.5f);
  // A wash with no more bubbles than those left over still ends, on its first pop.
  const int needed = std::max(1, static_cast<int>(wash.Bubbles.size()) - kBubblesLeftOver);
  if (++wash.popCounter < needed) return;
  wash.removeractive = false;
  Attempt("Sending the remover away", [&] {
    if (auto* selectable = wash.MainRemover->GetComponent<touch::Selectable>()) selectable->Deselect();
    tween::MoveLocal(wash.MainRemover->transform, tween::Axis::X, -0.5f, 1.0f);
    wash.PopParticles->Stop();
  });
  wash.Done();
}
