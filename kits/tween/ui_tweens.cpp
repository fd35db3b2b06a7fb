/*
 * Builds tweens for canvas boxes and panels by handing MakeValueTween a getter and a setter, with
 * the animated component itself as the binding.
 */
#include "kits/tween/ui_tweens.h"

#include "kits/tween/value_tweens.h"

namespace tween {

Tween& MoveAnchored(engine::RectBox& box, engine::Vec2 to, float duration) {
  // The accessors outlive this call, so they capture a plain pointer by value.
  engine::RectBox* b = &box;
  return MakeValueTween<engine::Vec2>(
      box, [b] { return b->AnchoredPosition(); }, [b](const engine::Vec2& v) { b->SetAnchoredPosition(v); }, to,
      duration);
}

Tween& Resize(engine::RectBox& box, engine::Vec2 sizeDelta, float duration) {
  engine::RectBox* b = &box;
  return MakeValueTween<engine::Vec2>(
      box, [b] { return b->SizeDelta(); }, [b](const engine::Vec2& v) { b->SetSizeDelta(v); }, sizeDelta, duration);
}

Tween& Fade(engine::UiGroup& group, float alpha, float duration) {
  engine::UiGroup* g = &group;
  return MakeValueTween<float>(
      group, [g] { return g->Alpha(); }, [g](const float& a) { g->SetAlpha(a); }, alpha, duration);
}

}  // namespace tween
