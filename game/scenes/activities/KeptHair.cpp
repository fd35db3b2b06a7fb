#include "game/scenes/activities/KeptHair.h"

#include "engine/debug_log.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "game/core/GameController.h"
#include "game/scenes/activities/FringeOnHead.h"
#include "game/scenes/art/CatEyes.h"

namespace kept_hair {

namespace {

// Off the head's surface: over the face pictures and the open eyes' edges.
constexpr float kLift = 0.12f;

engine::SceneObject* HeadOf(const GameController& game) {
  engine::SceneObject* body = game.CatBody.Get();
  return body ? body->FindChild("Head") : nullptr;
}

// How high the tops of the cat's open eyes are, in the head's own space; none without eyes.
bool EyeTopOnHead(const GameController& game, const engine::SceneObject& head, float& top) {
  const engine::SceneObject* cat = game.Cat.Get();
  const CatEyes* eyes = cat ? cat->GetComponent<CatEyes>() : nullptr;
  const engine::SceneObject* eye = eyes ? eyes->left.Get() : nullptr;
  const auto* picture = eye ? eye->GetComponent<engine::SurfaceRenderer>() : nullptr;
  if (!picture || !picture->SharedMesh()) return false;
  const engine::Vec3 edge{0.0f, picture->SharedMesh()->LocalBounds().max.y, 0.0f};
  top = head.transform.InverseTransformPoint(eye->transform.TransformPoint(edge)).y;
  return true;
}

// The head's space is a ball about its origin, its face towards -Z; `front` faces the
// holder that way, the back's the other way. Its radius, or 0 without a head.
float Place(engine::SceneObject& holder, const GameController& game, CloseUpHead head, bool front) {
  engine::SceneObject* skull = HeadOf(game);
  const auto* surface = skull ? skull->GetComponent<engine::SurfaceRenderer>() : nullptr;
  const engine::Mesh* mesh = surface ? surface->SharedMesh().get() : nullptr;
  if (!mesh || head.radius <= 0.0f) {
    engine::DebugLog::Error("Kept hair: no cat's head to hang \"" + holder.Name() + "\" on; it stays where it is");
    return 0.0f;
  }
  const float radius = mesh->LocalBounds().max.x;
  const float scale = radius / head.radius;
  holder.SetParent(skull, false);
  holder.transform.SetLocalEulerAngles({0.0f, front ? 0.0f : 180.0f, 0.0f});
  holder.transform.SetLocalScale(engine::Vec3(scale));
  const engine::Vec3 surfaceAt{0.0f, 0.0f, front ? -(radius + kLift) : radius + kLift};
  const float across = front ? 1.0f : -1.0f;
  holder.transform.SetLocalPosition(surfaceAt - engine::Vec3(across * head.centre.x, head.centre.y, 0.0f) * scale);
  return radius;
}

}  // namespace

void HangBehindHead(engine::SceneObject& holder, const GameController& game, CloseUpHead head) {
  Place(holder, game, head, false);
}

void HangBeforeFace(engine::SceneObject& holder, const GameController& game, CloseUpHead head, CloseUpFringe fringe) {
  const float radius = Place(holder, game, head, true);
  if (radius <= 0.0f) return;
  auto& bend = holder.AddComponent<FringeOnHead>();
  bend.headRadius = radius;
  bend.lift = kLift;
  bend.headTop = radius;
  bend.closeUpHairTop = fringe.hairTop;
  bend.closeUpEyeTop = fringe.eyeTop;
  // Without eyes to keep clear, the fringe keeps the close-up's proportions.
  const float scale = holder.transform.LocalScale().x;
  if (!EyeTopOnHead(game, *holder.Parent(), bend.eyeTop)) bend.eyeTop = (fringe.eyeTop - head.centre.y) * scale;
}

}  // namespace kept_hair
