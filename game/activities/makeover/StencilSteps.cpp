/*
 * Small operations on scene objects from which a stencil activity builds its stages, from the
 * opening click to the finished face. They keep no state of their own: what they change lives in
 * the objects passed in or behind the GameController, SoundManager and VibrationManager instances,
 * which must be there when a step runs.
 */
#include "game/activities/makeover/StencilSteps.h"

#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/SceneParts.h"
#include "game/core/SoundManager.h"
#include "game/core/VibrationManager.h"
#include "kits/paint/paintable.h"
#include "kits/paint/paintable_texture.h"

namespace stencil_steps {

void Show(const ObjectRef& object, bool shown) { object->SetActive(shown); }

void Click() {
  Attempt("The button sound", [] {
    SoundManager& sound = *SoundManager::instance;
    sound.PlaySingle(sound.btnsound);
  });
  Attempt("A pulse", [] { VibrationManager::instance->Vibrate(); });
}

void SwitchPainting(engine::SceneObject& surface, bool on) {
  auto* paintable = surface.GetComponent<paint::Paintable>();
  if (!paintable) throw engine::MissingObject(surface.Name() + " carries no paintable");
  paintable->SetEnabled(on);
  for (paint::PaintableTexture* texture : surface.GetComponents<paint::PaintableTexture>()) texture->SetEnabled(on);
}

// The reference does not keep the material alive, so use it at once and do not store it. A change
// made through it shows on whatever else draws with the same material.
engine::Material& SharedMaterial(const ObjectRef& object) {
  auto& renderer = scene_parts::Needed<engine::SurfaceRenderer>(object, "renderer");
  const auto material = renderer.SharedMaterial(0);
  if (!material) throw engine::MissingObject(object->Name() + " has no material");
  return *material;
}

void MoveAlongOwnZ(engine::SceneObject& object, float distance) {
  engine::Transform& transform = object.transform;
  // The rotation turns the offset into the parent's space: unturned, 0.007 adds to z; turned half
  // round the y axis, it takes 0.007 from z.
  transform.SetLocalPosition(transform.LocalPosition() + transform.LocalRotation() * engine::Vec3(0.0f, 0.0f, distance));
}

stencil_cut_out::TexturePtr CutOut(const stencil_cut_out::TexturePtr& sheet, const stencil_cut_out::TexturePtr& design,
                                   stencil_cut_out::Hole hole, const std::string& which, bool sayMismatch) {
  // A mismatch is only logged; the sheet is still built from the same textures.
  if (sayMismatch)
    if (auto why = stencil_cut_out::Mismatch(sheet, design, which)) engine::DebugLog::Error(*why);
  return stencil_cut_out::Build(sheet, design, hole);
}

void ShowFinalFace(const stencil_cut_out::TexturePtr& finalFace) {
  GameController& game = *GameController::instance;
  engine::Material& face = SharedMaterial(game.FACE2);
  face.SetMainColor(engine::Color::White);
  if (finalFace) face.SetMainTexture(finalFace);
  else engine::DebugLog::Error("The stencil set has no finished face; the face keeps its look");
  // The layers are hidden whether or not a finished face was given.
  for (const auto& child : game.FACE2->Children()) child->SetActive(false);
}

}  // namespace stencil_steps
