#include "kits/touch/manual_translator.h"

#include "kits/touch/view_camera.h"

namespace touch {

void ManualTranslator::Translate(const std::vector<const Finger*>& fingers) {
  if (fingers.empty()) return;
  const engine::Camera& view = ViewCamera(camera, GetWorld());
  engine::Transform& transform = GetTransform();
  const float depth = view.WorldToScreenPoint(transform.Position()).z;
  engine::Vec3 moved(0.0f);
  for (const Finger* finger : fingers) moved += finger->WorldDelta(view, depth);
  transform.SetPosition(transform.Position() + moved / static_cast<float>(fingers.size()));
}

}  // namespace touch
