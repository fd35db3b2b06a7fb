/*
 * Performs the rubbing stroke for the automatic player. Points given in the face's texture
 * coordinates are turned into world points, then into screen points, and the finger glides through
 * them in one unbroken press.
 */
#include "game/activities/makeover/EyePaintingGestures.h"

#include "engine/camera.h"
#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "game/activities/makeover/EyePaintingLayerBase.h"
#include "game/core/GameController.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Rows over the eyes, in the face's texture coordinates, wide enough for every pattern.
constexpr float kRows[] = {0.3f, 0.42f, 0.54f};
constexpr float kLeftEdge = 0.15f, kRightEdge = 0.85f;
constexpr int kStepsAcross = 12;

// On to the point in even steps, one frame each.
void Glide(PlayerHand& hand, Vec2 to, int steps) {
  // Taken once, before the first move, so the steps stay even: with 4 steps the finger is at 0.25,
  // 0.5, 0.75 and 1 of the way.
  const Vec2 from = hand.Position();
  for (int i = 1; i <= steps; ++i) hand.MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
}

}  // namespace

Vec3 PointOnFace(const engine::SceneObject& face, float u, float v) {
  const auto* renderer = face.GetComponent<engine::SurfaceRenderer>();
  const engine::Bounds bounds = renderer && renderer->SharedMesh() ? renderer->SharedMesh()->LocalBounds() : engine::Bounds{};
  const Vec3 size = bounds.Size();
  // v is measured down from the top edge: for bounds from -1 to 1, (0.5, 0.3) gives x = 0 and y =
  // 1 - 0.6 = 0.4.
  return face.transform.TransformPoint({bounds.min.x + u * size.x, bounds.max.y - v * size.y, 0.0f});
}

void RubAcrossTheEyes(PlayerHand& hand, const EyePaintingLayerBase& activity) {
  const engine::Camera* camera = engine::Camera::Main(hand.World());
  GameController* game = GameController::instance.Get();
  // Checked before the finger goes down, so giving up leaves no press held.
  if (!camera || !game || !game->FACE || !activity.PAINT) {
    engine::DebugLog::Error("Autoplay: there is no face or brush to rub with");
    return;
  }
  auto onScreen = [&](Vec3 world) { return Vec2(camera->WorldToScreenPoint(world)); };
  hand.Down(onScreen(activity.PAINT->transform.Position()));
  bool rightwards = true;
  for (float v : kRows) {
    // The direction alternates, so each later row starts at the edge where the last one ended.
    const float from = rightwards ? kLeftEdge : kRightEdge, to = rightwards ? kRightEdge : kLeftEdge;
    Glide(hand, onScreen(PointOnFace(*game->FACE, from, v)), kStepsAcross / 2);
    Glide(hand, onScreen(PointOnFace(*game->FACE, to, v)), kStepsAcross);
    rightwards = !rightwards;
  }
  hand.Up();
}
