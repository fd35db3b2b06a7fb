/*
 * Turns a touch position into a value, and the value into anchors for the fill and handle boxes. A
 * touch runs from FollowPointer through SetNormalizedValue and SetValue to Apply, which fits the
 * value, stores it and places the boxes before listeners hear of it. Changes of range, direction
 * or box place the boxes as well.
 */
#include "engine/ui_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/debug_log.h"
#include "engine/ui_rect.h"

namespace engine {

namespace {
bool Horizontal(SliderDirection direction) {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}

bool Reversed(SliderDirection direction) {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}
}  // namespace

// Rounding can step outside the range, hence the second clamp: in 0.5..3.5 the whole numbers run
// from 1 to 3, and 3.5 rounds to 4 and comes back to 3. In 0.2..0.8 low is 1 and high is 0, so the
// plain value stays.
float Slider::Fit(float value) const {
  const float clamped = std::clamp(value, min_, max_);
  const float low = std::ceil(min_);
  const float high = std::floor(max_);
  // A range with no whole number inside keeps the plain value rather than leave the range.
  if (!wholeNumbers_ || low > high) return clamped;
  return std::clamp(std::round(clamped), low, high);
}

void Slider::SetValue(float value) { Apply(value, true); }

void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::Apply(float value, bool notify) {
  if (!std::isfinite(value)) {
    DebugLog::Error("Slider: ignored a non-finite value for '" + Object().Path() + "'");
    return;
  }
  const float fitted = Fit(value);
  // Compared after fitting, so a drag within one whole-number step calls nobody.
  if (fitted == value_) return;
  value_ = fitted;
  PlaceBoxes();
  if (notify) onValueChanged.Invoke(*this, value_);
}

// A range of no width reads 0 instead of dividing by zero.
float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float normalized) {
  if (!std::isfinite(normalized)) {
    DebugLog::Error("Slider: ignored a non-finite value for '" + Object().Path() + "'");
    return;
  }
  SetValue(min_ + std::clamp(normalized, 0.0f, 1.0f) * (max_ - min_));
}

void Slider::SetRange(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max) || min > max) {
    DebugLog::Error("Slider: ignored the range " + std::to_string(min) + ".." + std::to_string(max) + " for '" +
                    Object().Path() + "'");
    return;
  }
  min_ = min;
  max_ = max;
  SetValue(value_);
  // Apply returns early when the value still fits, yet its share of the range may have changed: 5
  // is halfway in 0..10 but a quarter of the way in 0..20.
  PlaceBoxes();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  SetValue(value_);
}

void Slider::SetDirection(SliderDirection direction) {
  direction_ = direction;
  PlaceBoxes();
}

void Slider::SetFillBox(RectBox* fill) {
  fill_ = fill;
  PlaceBoxes();
}

void Slider::SetHandleBox(RectBox* handle) {
  handle_ = handle;
  PlaceBoxes();
}

// Writes only the anchors along the slider's axis and leaves those across it alone. At a quarter
// of the range, a reversed slider fills 0.75..1 and puts its handle at 0.75.
void Slider::PlaceBoxes() {
  const float t = NormalizedValue();
  const int axis = Horizontal(direction_) ? 0 : 1;
  if (RectBox* fill = fill_.Get()) {
    Vec2 min = fill->AnchorMin();
    Vec2 max = fill->AnchorMax();
    min[axis] = Reversed(direction_) ? 1.0f - t : 0.0f;
    max[axis] = Reversed(direction_) ? 1.0f : t;
    fill->SetAnchors(min, max);
  }
  if (RectBox* handle = handle_.Get()) {
    Vec2 min = handle->AnchorMin();
    Vec2 max = handle->AnchorMax();
    min[axis] = max[axis] = Reversed(direction_) ? 1.0f - t : t;
    handle->SetAnchors(min, max);
  }
}

void Slider::FollowPointer(Vec2 position) {
  if (!IsInteractable()) return;
  const ScreenRect rect = PlacementOf(Object()).rect;
  const bool horizontal = Horizontal(direction_);
  const float length = horizontal ? rect.width : rect.height;
  if (length <= 0.0f) return;
  const float along = horizontal ? (position.x - rect.x) / length : (position.y - rect.y) / length;
  const float t = std::clamp(along, 0.0f, 1.0f);
  // Positions are measured from the left or bottom, so reversed directions flip them: a touch a
  // quarter of the way up a TopToBottom slider gives 0.75.
  SetNormalizedValue(Reversed(direction_) ? 1.0f - t : t);
}

// The value jumps to the finger on the press itself, before any drag.
void Slider::OnPointerDown(const PointerEvent& event) {
  UiControl::OnPointerDown(event);
  FollowPointer(event.position);
}

void Slider::OnPointerDrag(const PointerEvent& event) { FollowPointer(event.position); }

}  // namespace engine
