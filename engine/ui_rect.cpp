/*
 * Lays out boxes, deriving each screen rectangle from the parent's. Place does this for one box
 * when the parent placement is known; PlacementOf recurses up to the root canvas and applies Place
 * on the way back down. Anchors are fractions of the parent, positions and size deltas are canvas
 * units and rectangles are screen pixels, so unitScale converts between the last two. Placements
 * are not cached, so each lookup walks up the tree again.
 */
#include "engine/ui_rect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/debug_log.h"
#include "engine/ui_canvas.h"
#include "engine/world.h"

namespace engine {

bool RectContains(const ScreenRect& rect, Vec2 point) {
  // The low edges are inside and the high edges outside, so a point on the shared border of two
  // touching boxes belongs to one of them, and an empty rectangle contains nothing.
  return point.x >= rect.x && point.y >= rect.y && point.x < rect.x + rect.width && point.y < rect.y + rect.height;
}

ScreenRect RectIntersection(const ScreenRect& a, const ScreenRect& b) {
  const float x = std::max(a.x, b.x);
  const float y = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width);
  const float top = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not overlap give a size of zero rather than a negative one.
  return {x, y, std::max(0.0f, right - x), std::max(0.0f, top - y)};
}

bool RectBox::Accept(Vec2 value, const char* what) const {
  if (std::isfinite(value.x) && std::isfinite(value.y)) return true;
  DebugLog::Error(std::string("RectBox: ignored a non-finite ") + what + " for '" + Object().Path() + "'");
  return false;
}

void RectBox::SetAnchorMin(Vec2 anchor) {
  if (Accept(anchor, "anchor")) anchorMin_ = anchor;
}

void RectBox::SetAnchorMax(Vec2 anchor) {
  if (Accept(anchor, "anchor")) anchorMax_ = anchor;
}

void RectBox::SetAnchors(Vec2 min, Vec2 max) {
  // Both are checked before either is stored, so one bad anchor leaves the old pair whole.
  if (!Accept(min, "anchor") || !Accept(max, "anchor")) return;
  anchorMin_ = min;
  anchorMax_ = max;
}

void RectBox::SetPivot(Vec2 pivot) {
  if (Accept(pivot, "pivot")) pivot_ = pivot;
}

void RectBox::SetAnchoredPosition(Vec2 position) {
  if (Accept(position, "position")) anchoredPosition_ = position;
}

void RectBox::SetSizeDelta(Vec2 delta) {
  if (Accept(delta, "size")) sizeDelta_ = delta;
}

namespace {
UiPlacement ParentPlacementOf(const SceneObject& object) {
  if (object.Parent()) return PlacementOf(*object.Parent());
  const Device& device = object.GetWorld().Platform();
  return {{0.0f, 0.0f, static_cast<float>(device.ScreenWidth()), static_cast<float>(device.ScreenHeight())}, Vec2(1.0f)};
}

Vec2 ParentUnits(const SceneObject& object) {
  const UiPlacement parent = ParentPlacementOf(object);
  return {parent.unitScale.x > 0.0f ? parent.rect.width / parent.unitScale.x : 0.0f,
          parent.unitScale.y > 0.0f ? parent.rect.height / parent.unitScale.y : 0.0f};
}
}  // namespace

void RectBox::SetSize(Vec2 size) {
  if (!Accept(size, "size")) return;
  // The anchors already supply part of the size: in a parent 400 units wide, with anchors at 0 and
  // 0.5, asking for 300 stores a delta of 100.
  sizeDelta_ = size - (anchorMax_ - anchorMin_) * ParentUnits(Object());
}

Vec2 RectBox::Size() const { return glm::max(sizeDelta_ + (anchorMax_ - anchorMin_) * ParentUnits(Object()), Vec2(0.0f)); }

UiPlacement RectBox::Place(const UiPlacement& parent) const {
  const Vec2 origin{parent.rect.x, parent.rect.y};
  const Vec2 extent{parent.rect.width, parent.rect.height};
  const Vec2 regionMin = origin + anchorMin_ * extent;
  const Vec2 regionSize = (anchorMax_ - anchorMin_) * extent;
  const Vec2 pivotPoint = regionMin + regionSize * pivot_ + anchoredPosition_ * parent.unitScale;
  // Mirroring is the renderer's business; layout only takes the magnitude of the scale.
  const Vec3 localScale = glm::abs(GetTransform().LocalScale());
  const Vec2 scale{localScale.x, localScale.y};
  // A box squeezed past nothing has no area rather than a negative one.
  const Vec2 size = glm::max(regionSize + sizeDelta_ * parent.unitScale, Vec2(0.0f)) * scale;
  // The scale works about the pivot: with a pivot of 0.5, a 100 pixel box at scale 2 grows by 50
  // on each side.
  const Vec2 min = pivotPoint - size * pivot_;
  return {{min.x, min.y, size.x, size.y}, parent.unitScale * scale};
}

UiPlacement RectBox::Placement() const { return PlacementOf(Object()); }

UiPlacement PlacementOf(const SceneObject& object) {
  // A root canvas ends the recursion, and a box on the same object is ignored. A nested canvas
  // falls through and is placed like a plain object.
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRoot()) return canvas->Placement();
  const UiPlacement parent = ParentPlacementOf(object);
  if (const RectBox* box = object.GetComponent<RectBox>()) return box->Place(parent);
  return parent;
}

}  // namespace engine
