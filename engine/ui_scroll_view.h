#pragma once

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui_event.h"
#include "engine/ui_pointer.h"
#include "engine/ui_rect.h"

namespace engine {

// A window (this object's box) onto a larger content box that a finger drags around. The
// content always covers the window along an axis it is larger on, so a list cannot be
// pulled away into empty space; along an axis it fits, it stays put.
class ScrollView : public PointerReceiver {
 public:
  static constexpr uint32_t kKind = kScrollViewKind;
  uint32_t Kinds() const override { return kKind; }

  UiEvent<Vec2> onValueChanged;
  bool horizontal = false;
  bool vertical = true;

  RectBox* Content() const { return content_.Get(); }
  void SetContent(RectBox* content) { content_ = content; }

  // 0 shows the left or bottom end, 1 the right or top end; an axis the content fits on
  // reads 0.
  Vec2 NormalizedPosition() const;
  // Clamped to 0..1 on both axes, whichever axes dragging may use; a non-finite position
  // is refused with an error line.
  void SetNormalizedPosition(Vec2 position);

  bool CatchesPresses() const override { return false; }
  bool CatchesDrags() const override { return true; }

 protected:
  void OnPointerDrag(const PointerEvent& event) override;

 private:
  void Shift(Vec2 pixels);

  Ref<RectBox> content_;
};

}  // namespace engine
