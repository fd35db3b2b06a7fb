/*
 * Scrolls by changing the content box's anchored position; no scroll position is stored. Drags and
 * SetNormalizedPosition both end in Shift, which measures window and content in screen pixels,
 * limits the move on each axis, converts it to units and then tells the listeners.
 */
#include "engine/ui_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/debug_log.h"
#include "engine/ui_rect.h"

namespace engine {

namespace {
struct Span {
  float start;
  float length;
};

Span SpanOf(const ScreenRect& rect, int axis) { return axis == 0 ? Span{rect.x, rect.width} : Span{rect.y, rect.height}; }

// How far the content start may lie below the window start (a non-positive number), or 0
// when the content fits.
float Slack(Span window, Span content) { return std::min(0.0f, window.length - content.length); }
}  // namespace

Vec2 ScrollView::NormalizedPosition() const {
  const RectBox* content = content_.Get();
  if (!content) return Vec2(0.0f);
  const ScreenRect window = PlacementOf(Object()).rect;
  const ScreenRect inner = content->ScreenRectangle();
  Vec2 position{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    const Span w = SpanOf(window, axis);
    const Span c = SpanOf(inner, axis);
    const float slack = Slack(w, c);
    // Both numbers are zero or negative within the limits, so the quotient is positive: a window
    // of 100 and content of 300 give a slack of -200, and content starting 50 below the window
    // start reads 0.25.
    if (slack < 0.0f) position[axis] = std::clamp((c.start - w.start) / slack, 0.0f, 1.0f);
  }
  return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
    DebugLog::Error("ScrollView: ignored a non-finite position for '" + Object().Path() + "'");
    return;
  }
  const RectBox* content = content_.Get();
  if (!content) return;
  const ScreenRect window = PlacementOf(Object()).rect;
  const ScreenRect inner = content->ScreenRectangle();
  Vec2 shift{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    const Span w = SpanOf(window, axis);
    const Span c = SpanOf(inner, axis);
    // The wanted start less the present one. On an axis the content fits, Shift ignores the
    // result.
    shift[axis] = w.start + std::clamp(position[axis], 0.0f, 1.0f) * Slack(w, c) - c.start;
  }
  Shift(shift);
}

void ScrollView::OnPointerDrag(const PointerEvent& event) {
  Shift({horizontal ? event.delta.x : 0.0f, vertical ? event.delta.y : 0.0f});
}

void ScrollView::Shift(Vec2 pixels) {
  RectBox* content = content_.Get();
  if (!content) return;
  const ScreenRect window = PlacementOf(Object()).rect;
  const ScreenRect inner = content->ScreenRectangle();
  Vec2 moved{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    const Span w = SpanOf(window, axis);
    const Span c = SpanOf(inner, axis);
    const float slack = Slack(w, c);
    // Without this skip the clamp would snap fitting content to the window start.
    if (slack == 0.0f) continue;
    // With a slack of -200 and the window at 0, content at -190 dragged by -30 stops at -200, a
    // move of -10.
    const float target = std::clamp(c.start + pixels[axis], w.start + slack, w.start);
    moved[axis] = target - c.start;
  }
  // Pulling against an end moves nothing, so listeners are not called.
  if (moved == Vec2(0.0f)) return;
  // The anchored position is in the units of the content's parent, so that parent's scale converts
  // the pixels: 30 pixels at a scale of 1.5 are 20 units.
  const Vec2 unitScale = content->Object().Parent() ? PlacementOf(*content->Object().Parent()).unitScale : Vec2(1.0f);
  if (unitScale.x <= 0.0f || unitScale.y <= 0.0f) return;
  content->SetAnchoredPosition(content->AnchoredPosition() + moved / unitScale);
  onValueChanged.Invoke(*this, NormalizedPosition());
}

}  // namespace engine
