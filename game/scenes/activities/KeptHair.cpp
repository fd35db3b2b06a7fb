#include "game/scenes/activities/KeptHair.h"

#include "engine/debug_log.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "game/core/GameController.h"
#include "game/scenes/activities/HairOnHead.h"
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

// How far behind the head's centre the back of the cat's body reaches, in the head's own
// space; the head's radius without a body to go by.
float BackOfTheBody(const engine::SceneObject& head, float radius) {
  const engine::SceneObject* torso = head.Parent() ? head.Parent()->FindChild("Torso") : nullptr;
  const auto* surface = torso ? torso->GetComponent<engine::SurfaceRenderer>() : nullptr;
  if (!surface || !surface->SharedMesh()) return radius;
  const engine::Vec3 back{0.0f, 0.0f, surface->SharedMesh()->LocalBounds().max.z};
  return head.transform.InverseTransformPoint(torso->transform.TransformPoint(back)).z;
}

// The head's space is a ball about its origin, its face towards -Z; `front` faces the
// holder that way, the back's the other way. The bending it is given, or none without a head.
HairOnHead* Place(engine::SceneObject& holder, const GameController& game, CloseUpHead head, bool front) {
  engine::SceneObject* skull = HeadOf(game);
  const auto* surface = skull ? skull->GetComponent<engine::SurfaceRenderer>() : nullptr;
  const engine::Mesh* mesh = surface ? surface->SharedMesh().get() : nullptr;
  if (!mesh || head.radius <= 0.0f) {
    engine::DebugLog::Error("Kept hair: no cat's head to hang \"" + holder.Name() + "\" on; it stays where it is");
    return nullptr;
  }
  const float radius = mesh->LocalBounds().max.x;
  const float scale = radius / head.radius;
  holder.SetParent(skull, false);
  holder.transform.SetLocalEulerAngles({0.0f, front ? 0.0f : 180.0f, 0.0f});
  holder.transform.SetLocalScale(engine::Vec3(scale));
  const engine::Vec3 surfaceAt{0.0f, 0.0f, front ? -(radius + kLift) : radius + kLift};
  const float across = front ? 1.0f : -1.0f;
  holder.transform.SetLocalPosition(surfaceAt - engine::Vec3(across * head.centre.x, head.centre.y, 0.0f) * scale);
  auto& bend = holder.AddComponent<HairOnHead>();
  bend.headRadius = radius;
  bend.lift = kLift;
  bend.behind = !front;
  bend.heightAt = holder.transform.LocalPosition().y;
  bend.heightPerUnit = scale;
  return &bend;
}

}  // namespace

void HangBehindHead(engine::SceneObject& holder, const GameController& game, CloseUpHead head) {
  if (HairOnHead* bend = Place(holder, game, head, false)) bend->hangDepth = BackOfTheBody(*holder.Parent(), bend->headRadius);
}

void HangBeforeFace(engine::SceneObject& holder, const GameController& game, CloseUpHead head, CloseUpFringe fringe) {
  HairOnHead* bend = Place(holder, game, head, true);
  float eyeTop = 0.0f;
  // Without eyes to keep clear, the fringe keeps the close-up's proportions.
  if (!bend || fringe.hairTop <= fringe.eyeTop || !EyeTopOnHead(game, *holder.Parent(), eyeTop)) return;
  // The close-up's eye line comes to the cat's and the top of its hair to the head's top.
  bend->heightPerUnit = (bend->headRadius - eyeTop) / (fringe.hairTop - fringe.eyeTop);
  bend->heightAt = eyeTop - fringe.eyeTop * bend->heightPerUnit;
}

}  // namespace kept_hair
