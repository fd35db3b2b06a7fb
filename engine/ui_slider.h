#pragma once

#include "engine/ref.h"
#include "engine/ui_control.h"
#include "engine/ui_event.h"

namespace engine {

class RectBox;

// Which end of the slider's box holds the smallest value.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, set by pressing or dragging along the slider's
// box. The fill box stretches from the low end to the value and the handle box sits on it.
class Slider : public UiControl {
 public:
  UiEvent<float> onValueChanged;

  float Value() const { return value_; }
  // Clamped into the range (and rounded with whole numbers); a non-finite value is
  // refused with an error line. Listeners hear only real changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  // A range with its ends swapped or not finite is refused with an error line.
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  SliderDirection Direction() const { return direction_; }
  void SetDirection(SliderDirection direction);

  RectBox* FillBox() const { return fill_.Get(); }
  void SetFillBox(RectBox* fill);
  RectBox* HandleBox() const { return handle_.Get(); }
  void SetHandleBox(RectBox* handle);

  bool CatchesDrags() const override { return true; }

 protected:
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;

 private:
  float Fit(float value) const;
  void Apply(float value, bool notify);
  void FollowPointer(Vec2 position);
  void PlaceBoxes();

  float value_ = 0.0f;
  float min_ = 0.0f;
  float max_ = 1.0f;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectBox> fill_;
  Ref<RectBox> handle_;
};

}  // namespace engine
