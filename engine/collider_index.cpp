/*
 * Keeps a tree of boxes over the colliders so that a ray can skip whole groups of them. A rebuild
 * reads each collider's shape, then halves a list of entry indices again and again while the
 * entries themselves stay in place. A refit keeps that grouping and only recomputes shapes and
 * boxes, so the collider pointers from the last rebuild must still be valid.
 */
#include "engine/collider_index.h"

#include <algorithm>
#include <cmath>

#include "engine/colliders.h"

namespace engine {

namespace {
constexpr uint32_t kLeafSize = 4;

// Bounds are widened a little so that rounding in the box test never drops a collider the
// exact test would have hit.
float Slack(const Vec3& low, const Vec3& high) {
  // Float rounding grows with distance from the origin, so the slack does too: a box reaching to
  // 100 gets 0.0001 + 0.001 = 0.0011.
  const Vec3 reach = glm::max(glm::abs(low), glm::abs(high));
  return 1e-4f + 1e-5f * std::max({reach.x, reach.y, reach.z});
}
}  // namespace

void ColliderIndex::Rebuild(const std::vector<Collider*>& colliders) {
  entries_.resize(colliders.size());
  for (size_t i = 0; i < colliders.size(); ++i) entries_[i].collider = colliders[i];
  ReadShapes();
  order_.resize(entries_.size());
  for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
  nodes_.clear();
  // Only ranges of more than four entries are split, so each half holds at least two and the nodes
  // never outgrow this reservation.
  nodes_.reserve(entries_.size() * 2);
  if (!entries_.empty()) Build(0, static_cast<uint32_t>(order_.size()));
}

void ColliderIndex::Refit() {
  ReadShapes();
  // Children follow their parent in the list, so walking it backwards fits them first.
  for (size_t at = nodes_.size(); at-- > 0;) {
    Node& node = nodes_[at];
    if (node.count > 0) {
      Vec3 centreLow, centreHigh;
      Fit(node, centreLow, centreHigh);
      continue;
    }
    const Node& first = nodes_[at + 1];
    const Node& second = nodes_[node.first];
    node.low = glm::min(first.low, second.low);
    node.high = glm::max(first.high, second.high);
  }
}

void ColliderIndex::ReadShapes() {
  for (Entry& entry : entries_) {
    entry.shape = entry.collider->WorldShape();
    entry.bounds = Enclose(entry.shape);
  }
}

void ColliderIndex::Fit(Node& node, Vec3& centreLow, Vec3& centreHigh) const {
  Vec3 low(INFINITY), high(-INFINITY);
  centreLow = Vec3(INFINITY);
  centreHigh = Vec3(-INFINITY);
  for (uint32_t slot = node.first; slot < node.first + node.count; ++slot) {
    const BoundingSphere& bounds = entries_[order_[slot]].bounds;
    low = glm::min(low, bounds.centre - Vec3(bounds.radius));
    high = glm::max(high, bounds.centre + Vec3(bounds.radius));
    centreLow = glm::min(centreLow, bounds.centre);
    centreHigh = glm::max(centreHigh, bounds.centre);
  }
  const float slack = Slack(low, high);
  node.low = low - Vec3(slack);
  node.high = high + Vec3(slack);
}

uint32_t ColliderIndex::Build(uint32_t begin, uint32_t end) {
  const auto at = static_cast<uint32_t>(nodes_.size());
  nodes_.push_back(Node{Vec3(0.0f), Vec3(0.0f), begin, end - begin});
  Vec3 centreLow, centreHigh;
  Fit(nodes_[at], centreLow, centreHigh);
  const Vec3 spread = centreHigh - centreLow;
  // A leaf when small, or when every centre is the same point (or not a number at all).
  if (end - begin <= kLeafSize || !(std::max({spread.x, spread.y, spread.z}) > 0.0f)) return at;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  const uint32_t middle = begin + (end - begin) / 2;
  // Only which half an entry falls in matters, so a partial sort is enough. Splitting by count,
  // ten into five and five, keeps the tree shallow enough for the fixed stack in AlongRay.
  std::nth_element(order_.begin() + begin, order_.begin() + middle, order_.begin() + end, [&](uint32_t a, uint32_t b) {
    return entries_[a].bounds.centre[axis] < entries_[b].bounds.centre[axis];
  });
  Build(begin, middle);
  const uint32_t second = Build(middle, end);
  // Until here the node was a leaf. Its first child needs no link, since it was built straight
  // after it.
  nodes_[at].count = 0;
  nodes_[at].first = second;
  return at;
}

bool ColliderIndex::Crosses(const Segment& segment, const Node& node) {
  // The stretch of the ray inside every slab so far; starting at 0 rules out boxes behind the
  // origin.
  float enter = 0.0f;
  float leave = segment.maxDistance;
  for (int axis = 0; axis < 3; ++axis) {
    const float low = node.low[axis] - segment.margin;
    const float high = node.high[axis] + segment.margin;
    if (segment.still[axis]) {
      if (segment.origin[axis] < low || segment.origin[axis] > high) return false;
      continue;
    }
    // With low 2, high 4, origin 0 and heading 0.5 the inverse is 2, so the slab spans distances 4
    // to 8; a maxDistance of 3 misses it.
    float near = (low - segment.origin[axis]) * segment.inverse[axis];
    float far = (high - segment.origin[axis]) * segment.inverse[axis];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace engine
