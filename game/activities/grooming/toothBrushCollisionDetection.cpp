/*
 * Answers each brushed spot with a sound, foam and a short scale tween, and tells the tooth
 * cleaning when the base class finds the count reached.
 */
#include "game/activities/grooming/toothBrushCollisionDetection.h"

#include <string>

#include "engine/debug_log.h"
#include "game/activities/grooming/ToothCleaningLink.h"
#include "kits/tween/transform_tweens.h"

void toothBrushCollisionDetection::Touched(engine::SceneObject& bubble) {
  if (bubbleSound && SoundOn()) bubbleSound->Play();
  ShowFoam(bubble);
  // OutBack overshoots 0.18 a little before settling on it, which makes the foam pop.
  tween::Scale(bubble.transform, 0.18f, 0.5f).Curve(tween::Ease::OutBack);
  engine::DebugLog::Info("bubble count  :" + std::to_string(bubbleCount + 1));
}

void toothBrushCollisionDetection::Reached() {
  isActive = true;
  if (ToothCleaningLink* teeth = ToothCleaningLink::live.Get()) teeth->ToothPasteDone();
}
