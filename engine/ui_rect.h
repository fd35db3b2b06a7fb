#pragma once

#include "engine/component.h"
#include "engine/device.h"
#include "engine/math.h"

namespace engine {

// True when the point lies inside; the left and bottom edges are inside, the right and top
// edges outside, so two boxes that share an edge never both catch a touch on it.
bool RectContains(const ScreenRect& rect, Vec2 point);
// The part two rectangles share; no area when they do not meet.
ScreenRect RectIntersection(const ScreenRect& a, const ScreenRect& b);

// Where a box sits on the screen and how many pixels one of its children's units covers
// (the canvas scale times every local scale on the way down).
struct UiPlacement {
  ScreenRect rect;
  Vec2 unitScale{1.0f};
};

// A box laid out inside its parent's box: the anchors pick a region of the parent (0..1 of
// its width and height), the pivot is the point of the box that the anchored position
// moves, and the size delta is what the box adds to the anchored region. Positions and
// sizes are in canvas units; the transform's local scale grows the box about its pivot
// (its rotation is left to whoever draws the box). Screen rectangles are pixels with the
// origin at the bottom left.
class RectBox : public Component {
 public:
  static constexpr uint32_t kKind = kRectBoxKind;
  uint32_t Kinds() const override { return kKind; }

  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  Vec2 SizeDelta() const { return sizeDelta_; }

  // Non-finite values are refused with an error line and the box keeps its old layout.
  void SetAnchorMin(Vec2 anchor);
  void SetAnchorMax(Vec2 anchor);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot);
  void SetAnchoredPosition(Vec2 position);
  void SetSizeDelta(Vec2 delta);
  // The size in units, whatever the anchors: with stretched anchors it changes the delta.
  void SetSize(Vec2 size);
  Vec2 Size() const;

  // This box inside a given parent placement; the rest of the engine lays boxes out
  // through this one function.
  UiPlacement Place(const UiPlacement& parent) const;
  UiPlacement Placement() const;
  ScreenRect ScreenRectangle() const { return Placement().rect; }

 private:
  bool Accept(Vec2 value, const char* what) const;

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchoredPosition_{0.0f};
  Vec2 sizeDelta_{100.0f};
};

// The placement an object gives its children: a root canvas covers the screen, a box is
// laid out inside its parent's placement, and any other object passes its parent's on.
// Outside every canvas the whole screen is the parent, one unit a pixel.
UiPlacement PlacementOf(const SceneObject& object);

}  // namespace engine
