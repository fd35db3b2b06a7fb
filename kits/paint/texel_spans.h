#pragma once

#include <vector>

#include "engine/math.h"
#include "kits/paint/stroke.h"
#include "kits/paint/surface_map.h"

namespace paint {

// Where a triangle's texels lie: texel (x, y) at origin + x * alongX + y * alongY, relative
// to the stroke's start, so that positions stay precise far from the world's origin.
struct TexelPlane {
  engine::Vec3 origin{0.0f};
  engine::Vec3 alongX{0.0f};
  engine::Vec3 alongY{0.0f};

  engine::Vec3 At(int x, int y) const {
    return origin + static_cast<float>(x) * alongX + static_cast<float>(y) * alongY;
  }
};

// A run of texels of one row, x0 to x1 inclusive, whose surface points lie in a stroke.
struct TexelSpan {
  int y = 0;
  int x0 = 0;
  int x1 = -1;
  int plane = 0;  // the index of its triangle's plane
};

struct TexelSpans {
  std::vector<TexelSpan> runs;
  std::vector<TexelPlane> planes;

  bool Empty() const { return runs.empty(); }
};

// Every span of a width x height texture on the sub-mesh's triangles that the stroke
// covers, for the mesh placed in the world by localToWorld. The work follows the texels
// covered, not the size of the texture: only triangles near the stroke are visited, and
// of those only the rows and runs that the stroke crosses. A texel on an edge shared by
// two triangles belongs to one of them.
void CollectSpans(const SurfaceMap& map, int subMesh, int width, int height, const engine::Mat4& localToWorld,
                  const Stroke& stroke, TexelSpans& spans);

}  // namespace paint
