/*
 * Carries leeches to the tray one at a time, with `activeLeech` as the switch between taking and
 * dropping. Each drop makes LeechesActivtyController count what is left.
 */
#include "game/activities/grooming/PluckerDetection.h"

#include "engine/sprite_renderer.h"
#include "game/activities/grooming/LeechesActivtyController.h"
#include "game/activities/grooming/LeechesLinks.h"
#include "game/core/Attempt.h"
#include "game/core/SoundManager.h"

void PluckerDetection::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& touched = other.Object();
  if (touched.CompareTag("Leeches") && !activeLeech) {
    // A leech without a LeechPickLink, or whose canPick is false, is passed over and stays where
    // it is.
    const auto* leech = touched.GetComponent<LeechPickLink>();
    if (leech && leech->canPick) Take(other);
  } else if (touched.CompareTag("Tray") && activeLeech) {
    activeLeech->SetParent(&touched);
    if (pluckerAnimator) pluckerAnimator->Play("pluckerAnimationReverse");
    // The tip is emptied before the count, so it can take the next leech even if counting fails.
    activeLeech.Reset();
    Attempt("Counting the leeches", [] { LeechesActivtyController::instance->CheckLeeches(); });
  }
}

void PluckerDetection::Take(engine::Collider& leechCollider) {
  engine::SceneObject& leech = leechCollider.Object();
  Attempt("The leech sound", [] { SoundManager::instance->PlaySingle(SoundManager::instance->lechiSound); });
  leechCollider.SetEnabled(false);
  leech.SetParent(&Object());
  // Set after the change of parent, since the place is relative to the tip.
  leech.transform.SetLocalPosition({1.67f, 0.74f, 0.0f});
  if (auto* picture = leech.GetComponent<engine::SpriteRenderer>()) picture->SetMaskInteraction(engine::MaskInteraction::None);
  if (pluckerAnimator) pluckerAnimator->Play("pluckerAnimation");
  activeLeech = &leech;
  if (indication) indication->SetActive(false);
}
