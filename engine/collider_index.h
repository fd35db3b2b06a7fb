#pragma once

#include <cstdint>
#include <vector>

#include "engine/collision_geometry.h"

namespace engine {

class Collider;

// Where every collider stands, worked out once after anything moved, and a tree of boxes
// over them, so that a ray visits only the colliders along its way instead of all of them.
class ColliderIndex {
 public:
  struct Entry {
    Collider* collider;
    Shape shape;
    BoundingSphere bounds;
  };

  // The colliders in their order of making; entries keep that order.
  void Rebuild(const std::vector<Collider*>& colliders);
  // The same colliders, some of them moved: their shapes read again and the boxes of the
  // tree grown or shrunk to fit, which is much cheaper than building it anew.
  void Refit();
  const std::vector<Entry>& Entries() const { return entries_; }

  // Calls visit(entry index) for each collider whose bounds, grown by `margin`, the segment
  // from `origin` along the unit `heading` up to `maxDistance` may touch. The order of the
  // calls is the tree's, not the colliders'.
  template <class F>
  void AlongRay(const Vec3& origin, const Vec3& heading, float margin, float maxDistance, F&& visit) const;

 private:
  struct Node {
    Vec3 low{0.0f};
    Vec3 high{0.0f};
    uint32_t first = 0;  // a leaf's first slot in order_; an inner node's second child
    uint32_t count = 0;  // 0 for an inner node, whose first child follows it
  };
  struct Segment {
    Vec3 origin;
    Vec3 inverse;
    bool still[3];
    float margin;
    float maxDistance;
  };

  uint32_t Build(uint32_t begin, uint32_t end);
  void ReadShapes();
  void Fit(Node& node, Vec3& centreLow, Vec3& centreHigh) const;
  static bool Crosses(const Segment& segment, const Node& node);

  std::vector<Entry> entries_;
  std::vector<uint32_t> order_;
  std::vector<Node> nodes_;
};

template <class F>
void ColliderIndex::AlongRay(const Vec3& origin, const Vec3& heading, float margin, float maxDistance,
                             F&& visit) const {
  if (nodes_.empty()) return;
  Segment segment{origin, Vec3(0.0f), {false, false, false}, margin, maxDistance};
  for (int axis = 0; axis < 3; ++axis) {
    segment.still[axis] = heading[axis] == 0.0f;
    segment.inverse[axis] = segment.still[axis] ? 0.0f : 1.0f / heading[axis];
  }
  // The tree is at most a few dozen levels deep for any count a scene holds.
  uint32_t pending[64];
  int top = 0;
  pending[top++] = 0;
  while (top > 0) {
    const Node& node = nodes_[pending[--top]];
    if (!Crosses(segment, node)) continue;
    if (node.count > 0) {
      for (uint32_t slot = node.first; slot < node.first + node.count; ++slot) visit(order_[slot]);
      continue;
    }
    const auto self = static_cast<uint32_t>(&node - nodes_.data());
    pending[top++] = node.first;
    pending[top++] = self + 1;
  }
}

}  // namespace engine
