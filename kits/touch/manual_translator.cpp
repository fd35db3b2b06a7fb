/*
 * Shifts an object by the mean world motion of its fingers, or, for a lone mouse press not met
 * before, jumps it to the pointer. The press's serial is remembered, so the jump happens once.
 */
#include "kits/touch/manual_translator.h"

#include "engine/scene_object.h"
#include "kits/touch/view_camera.h"

namespace touch {

void ManualTranslator::Translate(const std::vector<const Finger*>& fingers) {
  if (fingers.empty()) return;
  const engine::Camera& view = ViewCamera(camera, GetWorld());
  engine::Transform& transform = GetTransform();
  const float depth = view.WorldToScreenPoint(transform.Position()).z;
  if (fingers.size() == 1 && fingers.front()->mouse && fingers.front()->serial != carriedBy_) {
    const Finger& pointer = *fingers.front();
    carriedBy_ = pointer.serial;
    const engine::Vec3 end = tip ? tip->transform.Position() : transform.Position();
    const float endDepth = view.WorldToScreenPoint(end).z;
    // The whole object moves by the tip's gap to the pointer: a tip at x 2 and a pointer at 5
    // shift it by 3.
    transform.SetPosition(transform.Position() + pointer.WorldPosition(view, endDepth) - end);
    return;
  }
  engine::Vec3 moved(0.0f);
  for (const Finger* finger : fingers) moved += finger->WorldDelta(view, depth);
  transform.SetPosition(transform.Position() + moved / static_cast<float>(fingers.size()));
}

}  // namespace touch
