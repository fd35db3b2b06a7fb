/*
 * Gives a nail slot its piece in two stages. A collision with a piece tagged Player claims it, and
 * a pointer-up while HIT is true tweens it to the slot's local position and rotation in half a
 * second. Nail stays set afterwards, and NailCounter reads it to see whether the slot is filled.
 */
#include "game/activities/grooming/NailCollisionDetector.h"

#include <string>

#include "engine/debug_log.h"
#include "engine/world.h"
#include "game/activities/grooming/NailPrfTriggerCheck.h"
#include "game/core/Attempt.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "kits/tween/transform_tweens.h"

void NailCollisionDetector::OnCollisionEnter(const engine::Collision& contact) {
  engine::SceneObject& piece = contact.Object();
  if (!piece.CompareTag("Player")) return;
  auto* box = GetComponent<engine::BoxCollider>();
  if (Nail) {
    GetWorld().Destroy(piece);
    if (box) box->SetEnabled(false);
    return;
  }
  if (auto* check = piece.GetComponent<NailPrfTriggerCheck>()) check->isCollision = true;
  engine::DebugLog::Info(" collider tag changed ");
  // Without the Player tag the other slots ignore the piece, so one piece cannot fill two of them.
  piece.SetTag("Untagged");
  Nail = &piece;
  // From here on nothing else reaches the slot, so the piece keeps it even if the finger
  // carries it away before letting go.
  if (box) box->SetEnabled(false);
  HIT = true;
}

void NailCollisionDetector::OnCollisionExit(const engine::Collision& contact) {
  engine::DebugLog::Info(contact.Object().Name());
  HIT = false;
}

void NailCollisionDetector::Step() {
  // Nail stays set once the piece has settled, so HIT is what keeps a later pointer-up from
  // settling and counting it again.
  if (!GetWorld().Input().PointerUp() || !HIT || !Nail) return;
  Attempt("The nail settles", [&] {
    if (engine::SceneObject* hint = UIManager::instance->SwipeUpIndication.Get(); hint && hint->ActiveSelf())
      hint->SetActive(false);
    SoundManager::instance->PlaySingle(SoundManager::instance->NailAttach);
  });
  tween::MoveLocal(Nail->transform, position, 0.5f);
  tween::TurnLocal(Nail->transform, Rotation, 0.5f);
  ++counter;
  engine::DebugLog::Info(std::to_string(counter) + " no of nails placed ");
  HIT = false;
  engine::DebugLog::Info(" Got the nail");
}
