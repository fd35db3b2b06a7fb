/*
 * Builds colour and alpha tweens from pairs of small functions, one reading a property and one
 * writing it. Tint hands the pair to MakeValueTween as it is, while Fade sends it through
 * AlphaTween, which narrows it to the alpha.
 */
#include "kits/tween/colour_tweens.h"

#include <functional>
#include <utility>

#include "kits/tween/value_tweens.h"

namespace tween {

namespace {

using ColorGetter = std::function<engine::Color()>;
using ColorSetter = std::function<void(const engine::Color&)>;

// The alpha channel of a colour property; the other channels are read again at each
// write, so whoever changes them meanwhile keeps the change.
Tween& AlphaTween(Binding binding, ColorGetter get, ColorSetter set, float alpha, float duration) {
  // The getter is copied into both lambdas because the setter needs it too. If the game turns a
  // white image red during a fade, writing 0.5 gives red at half alpha.
  return MakeValueTween<float>(
      std::move(binding), [get] { return get().a; }, [get, set](const float& a) { set(get().WithAlpha(a)); }, alpha,
      duration);
}

ColorGetter GraphicColor(engine::UiGraphic& graphic) {
  // A plain pointer does not keep the graphic alive, so the tween using it has to be bound to that
  // same graphic.
  return [g = &graphic] { return g->color; };
}
ColorSetter SetGraphicColor(engine::UiGraphic& graphic) {
  return [g = &graphic](const engine::Color& c) { g->color = c; };
}

ColorGetter SpriteColor(engine::SpriteRenderer& sprite) {
  return [s = &sprite] { return s->GetColor(); };
}
ColorSetter SetSpriteColor(engine::SpriteRenderer& sprite) {
  return [s = &sprite](const engine::Color& c) { s->SetColor(c); };
}

ColorGetter MaterialColor(std::shared_ptr<engine::Material> material, std::string property) {
  // The closure holds its own share of the material and its own copy of the name, so it stays
  // valid after the caller's are gone.
  return [material = std::move(material), property = std::move(property)] { return material->GetColor(property); };
}
ColorSetter SetMaterialColor(std::shared_ptr<engine::Material> material, std::string property) {
  return [material = std::move(material), property = std::move(property)](const engine::Color& c) {
    material->SetColor(property, c);
  };
}

}  // namespace

Tween& Tint(engine::UiGraphic& graphic, engine::Color to, float duration) {
  return MakeValueTween<engine::Color>(graphic, GraphicColor(graphic), SetGraphicColor(graphic), to, duration);
}

Tween& Fade(engine::UiGraphic& graphic, float alpha, float duration) {
  return AlphaTween(graphic, GraphicColor(graphic), SetGraphicColor(graphic), alpha, duration);
}

Tween& Tint(engine::SpriteRenderer& sprite, engine::Color to, float duration) {
  // The sprite is passed first as the binding, so the tween ends with the sprite its functions
  // point to.
  return MakeValueTween<engine::Color>(sprite, SpriteColor(sprite), SetSpriteColor(sprite), to, duration);
}

Tween& Fade(engine::SpriteRenderer& sprite, float alpha, float duration) {
  return AlphaTween(sprite, SpriteColor(sprite), SetSpriteColor(sprite), alpha, duration);
}

Tween& Tint(Binding owner, std::shared_ptr<engine::Material> material, engine::Color to, float duration,
            std::string property) {
  // The material and name are copied, not moved, because the getter and the setter both need them
  // and the arguments may be evaluated in either order.
  return MakeValueTween<engine::Color>(std::move(owner), MaterialColor(material, property),
                                       SetMaterialColor(material, property), to, duration);
}

Tween& Fade(Binding owner, std::shared_ptr<engine::Material> material, float alpha, float duration,
            std::string property) {
  // An empty owner always counts as alive, so such a fade is not cut short by the destruction of
  // an object.
  return AlphaTween(std::move(owner), MaterialColor(material, property), SetMaterialColor(material, property), alpha,
                    duration);
}

}  // namespace tween
