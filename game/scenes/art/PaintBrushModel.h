#pragma once

#include <memory>

#include "engine/mesh.h"

namespace art {

// The eye-painting brush: a handle (sub-mesh 0, drawn with the paint brush's shop skin)
// on a tuft of bristles (sub-mesh 1) whose tip is at the origin, the handle rising up
// along +Y. Blend shape 0 bends the bristles sideways, fully at 100.
std::shared_ptr<engine::Mesh> PaintBrushModel();

}  // namespace art
