#pragma once

#include <vector>

#include "engine/math.h"
#include "kits/paint/stroke.h"
#include "kits/paint/surface_map.h"

namespace paint {

// A run of texels of one row, x0 to x1 inclusive, whose surface points lie in a stroke.
// Positions are relative to the stroke's start, so they stay precise far from the origin.
struct TexelSpan {
  int y = 0;
  int x0 = 0;
  int x1 = -1;
  engine::Vec3 first{0.0f};  // the surface point of texel x0
  engine::Vec3 step{0.0f};   // from one texel's surface point to the next one's
};

// Every span of a width x height texture on the sub-mesh's triangles that the stroke
// covers, for the mesh placed in the world by localToWorld. The work follows the texels
// covered, not the size of the texture: only triangles near the stroke are visited, and
// of those only the rows and runs that the stroke crosses. A texel on an edge shared by
// two triangles belongs to one of them.
void CollectSpans(const SurfaceMap& map, int subMesh, int width, int height, const engine::Mat4& localToWorld,
                  const Stroke& stroke, std::vector<TexelSpan>& spans);

}  // namespace paint
