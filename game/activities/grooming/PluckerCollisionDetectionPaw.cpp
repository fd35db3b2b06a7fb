/*
 * Moves thorns from the paw to the tray by changing their parent. `activeNail` decides what a
 * touch means: while it is empty only a thorn counts, while it is set only the tray does. A pull
 * also shakes the activity camera, with JoltBack undoing the shake a moment later, and a drop asks
 * PawCleaningController to count again.
 */
#include "game/activities/grooming/PluckerCollisionDetectionPaw.h"

#include "engine/random.h"
#include "engine/settings_store.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "game/activities/grooming/PawCleaningController.h"
#include "game/activities/grooming/PluckerCollisionControllerPaw.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "kits/tween/sequence.h"
#include "kits/tween/transform_tweens.h"

namespace {

const engine::Vec3 kHeldAt{1.67f, 0.74f, 0.0f};

// Draws points in the square from -1 to 1 until one lies in the circle, which keeps the spread
// even. (0.8, 0.8) has a squared length of 1.28 and is drawn again; (0.6, 0.6) gives 0.72 and is
// taken.
engine::Vec2 InsideUnitCircle(engine::Random& random) {
  for (;;) {
    const engine::Vec2 point{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    if (glm::dot(point, point) <= 1.0f) return point;
  }
}

void Unclip(engine::SceneObject& thorn) {
  if (auto* picture = thorn.GetComponent<engine::SpriteRenderer>()) picture->SetMaskInteraction(engine::MaskInteraction::None);
}

}  // namespace

const engine::MessageTable& PluckerCollisionDetectionPaw::Messages() const {
  // The table lets PluckerSequence be called by its name, as a message.
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("PluckerSequence", &PluckerCollisionDetectionPaw::PluckerSequence),
  });
  return table;
}

void PluckerCollisionDetectionPaw::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& touched = other.Object();
  // Thorns carry the tag "Leeches" here, the same one the leech plucker looks for.
  if (touched.CompareTag("Leeches") && !activeNail) {
    Pull(other);
  } else if (touched.CompareTag("Tray") && activeNail) {
    activeNail->SetParent(&touched);
    if (pluckerAnimator) pluckerAnimator->Play("pluckerAnimationReverse");
    activeNail.Reset();
    Attempt("Counting the thorns", [] { PawCleaningController::instance->CheckNails(); });
  }
}

void PluckerCollisionDetectionPaw::Pull(engine::Collider& thornCollider) {
  engine::SceneObject& thorn = thornCollider.Object();
  if (indication) indication->SetActive(false);
  // With its collider off, the held thorn can't set off this trigger again.
  thornCollider.SetEnabled(false);
  Attempt("The view jolts", [&] { Jolt(); });
  thorn.SetParent(&Object());
  activeNail = &thorn;
  if (pluckerAnimator) pluckerAnimator->Play("pluckerAnimation", 0.0f);
  // This has to follow SetParent: the place is meant relative to the tip, not to the paw the thorn
  // came from.
  thorn.transform.SetLocalPosition(kHeldAt);
  Unclip(thorn);
  if (pluckSound && GetWorld().Settings().GetInt("Sound") == 0) pluckSound->Play();
}

void PluckerCollisionDetectionPaw::Jolt() {
  engine::Transform& view = GameController::instance->MainCamera2DActivity->transform;
  // A pull during another jolt must not take the jolted place for the camera's own.
  if (joltsUnderway_ == 0) originalPosition = view.Position();
  // The shake moves the view by at most 0.1 units, in x and y only.
  const engine::Vec2 shake = InsideUnitCircle(GetWorld().Rng()) * 0.1f;
  view.SetPosition(view.Position() + engine::Vec3(shake, 0.0f));
  ++joltsUnderway_;
  StartRoutine(JoltBack());
}

// Puts the camera back where it stood before the first of any overlapping jolts. With pulls at 0
// and 0.05 seconds, both ways back, at 0.1 and 0.15, set the same originalPosition, and the count
// is at zero again after the second.
engine::Routine PluckerCollisionDetectionPaw::JoltBack() {
  co_await engine::Seconds(0.1);
  --joltsUnderway_;
  Attempt("The view settles", [&] { GameController::instance->MainCamera2DActivity->transform.SetPosition(originalPosition); });
}

void PluckerCollisionDetectionPaw::PluckerSequence() {
  engine::SceneObject* tool = Object().Parent();
  if (!tool) return;
  engine::Transform& bob = tool->transform;
  const float y0 = bob.LocalPosition().y;
  tween::Sequence& sequence = tween::NewSequence(GetWorld());
  // Each target is counted from y0, not from the last one: with y0 at 2 the tool swings between
  // 2.1 and 1.9, over 1.3 seconds in all.
  for (const auto& [offset, seconds] : {std::pair{0.1f, 0.2f}, {-0.1f, 0.2f}, {0.1f, 0.2f}, {-0.1f, 0.2f}, {0.1f, 0.5f}})
    sequence.Then(tween::MoveLocal(bob, tween::Axis::Y, y0 + offset, seconds));
  engine::Ref<PluckerCollisionDetectionPaw> self = this;
  // The tool or its thorn may be gone by the time the bob ends, so each is looked up again here
  // before it is used.
  sequence.Call([self] {
    if (!self) return;
    if (engine::SceneObject* thorn = self->activeNail.Get()) {
      thorn->transform.SetLocalPosition(kHeldAt);
      Unclip(*thorn);
    }
    if (engine::SceneObject* holder = self->Object().Parent())
      if (auto* drag = holder->GetComponent<PluckerCollisionControllerPaw>()) drag->SetEnabled(true);
  });
}
