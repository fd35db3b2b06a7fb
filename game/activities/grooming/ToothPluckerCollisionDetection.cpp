/*
 * Lets the plucker take and drop teeth by trigger, in two passes: four old teeth go to the tray,
 * then four new ones into the sockets. `toothPlacing` tells the passes apart, `activeTooth` is the
 * tooth being held, and `count` serves both passes. Each fourth tooth is reported to
 * ToothCleaningController.
 */
#include "game/activities/grooming/ToothPluckerCollisionDetection.h"

#include "engine/settings_store.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "game/activities/grooming/ToothCleaningController.h"
#include "game/core/Attempt.h"

namespace {

// A negative order keeps the sprite's present one: Take passes -1, AtSocket passes 3.
void ToLayer(engine::SceneObject& tooth, const char* layer, int order) {
  if (auto* sprite = tooth.GetComponent<engine::SpriteRenderer>()) {
    sprite->SetSortingLayerName(layer);
    if (order >= 0) sprite->SetSortingOrder(order);
  }
}

}  // namespace

void ToothPluckerCollisionDetection::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& touched = other.Object();
  if (touched.CompareTag("ReplaceTeeth")) {
    AtSocket(other);
  } else if (touched.CompareTag("Tray") && activeTooth && !toothPlacing) {
    // Only pulled teeth go on this tray: while placing, a new tooth brought onto the tray
    // on its way out stays in the plucker, so every socket is filled in the end.
    AtTray(touched);
  } else if (touched.CompareTag("Tooth") && !activeTooth) {
    // Stays off after placing too, so a tooth set in its socket is not plucked out again.
    other.SetEnabled(false);
    activeTooth = &touched;
    Take(touched);
  }
}

void ToothPluckerCollisionDetection::AtSocket(engine::Collider& socketCollider) {
  engine::SceneObject& socket = socketCollider.Object();
  if (!toothPlacing && !activeTooth) {
    // A socket ready for pulling has the tooth as child 0 and a second child to hide.
    if (socket.ChildCount() < 2) return;
    socketCollider.SetEnabled(false);
    PlayPluck();
    engine::SceneObject& tooth = *socket.Child(0);
    activeTooth = &tooth;
    socket.Child(1)->SetActive(false);
    Take(tooth);
    return;
  }
  // A tooth brought to a socket of another name stays in the plucker.
  if (!toothPlacing || !activeTooth || activeTooth->Name() != socket.Name()) return;
  socketCollider.SetEnabled(false);
  PlayPluck();
  engine::SceneObject& tooth = *activeTooth;
  tooth.SetParent(&socket);
  // In a socket with no other child this hides the new tooth itself; the next line shows it again.
  if (socket.ChildCount() > 0) socket.Child(0)->SetActive(false);
  tooth.SetActive(true);
  tooth.transform.SetLocalPosition(engine::Vec3(0.0f));
  tooth.transform.SetLocalScale(engine::Vec3(1.0f));
  tooth.transform.SetLocalEulerAngles(engine::Vec3(0.0f));
  ToLayer(tooth, "Default", 3);
  if (pluckerAnimator) pluckerAnimator->Play("Idle");
  ++count;
  if (count == 4) Attempt("The last tooth is in", [] { ToothCleaningController::instance->ActivityEnd(); });
  activeTooth.Reset();
}

void ToothPluckerCollisionDetection::AtTray(engine::SceneObject& tray) {
  activeTooth->SetParent(&tray);
  if (pluckerAnimator) pluckerAnimator->Play("Idle");
  activeTooth.Reset();
  ++count;
  if (count != 4) return;
  Attempt("The new teeth", [&] {
    ToothCleaningController& teeth = *ToothCleaningController::instance;
    teeth.TrayOut();
    // Pulling switched these colliders off; without them no new tooth could reach its socket.
    for (const auto& socket : replaceableTeeth)
      if (auto* box = socket ? socket->GetComponent<engine::BoxCollider>() : nullptr) box->SetEnabled(true);
    count = 0;
    toothPlacing = true;
    teeth.TeethTrayIn();
  });
}

void ToothPluckerCollisionDetection::Take(engine::SceneObject& tooth) {
  tooth.SetParent(&Object(), false);
  tooth.transform.SetLocalPosition(engine::Vec3(0.0f));
  tooth.transform.SetLocalScale(engine::Vec3(1.0f));
  ToLayer(tooth, "Tool", -1);
  if (pluckerAnimator) pluckerAnimator->Play("ToothPluckerAnimation");
}

void ToothPluckerCollisionDetection::PlayPluck() {
  // The sound plays only while the setting is 0.
  if (pluckSound && GetWorld().Settings().GetInt("Sound") == 0) pluckSound->Play();
}
