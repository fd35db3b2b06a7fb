#pragma once

#include <memory>
#include <string>

#include "engine/color.h"
#include "engine/material.h"
#include "engine/sprite_renderer.h"
#include "engine/ui_graphic.h"
#include "kits/tween/tween.h"

namespace tween {

// Colour and alpha of what is drawn: canvas images and labels, sprites in the world, and
// colour properties of materials. A fade moves the alpha alone, so a tint the game sets
// meanwhile survives it.
Tween& Tint(engine::UiGraphic& graphic, engine::Color to, float duration);
Tween& Fade(engine::UiGraphic& graphic, float alpha, float duration);
Tween& Tint(engine::SpriteRenderer& sprite, engine::Color to, float duration);
Tween& Fade(engine::SpriteRenderer& sprite, float alpha, float duration);

// A material has no life of its own: the tween keeps it, and stops with `owner` (the
// renderer or object that shows it; empty for none), through which it is also killed.
Tween& Tint(Binding owner, std::shared_ptr<engine::Material> material, engine::Color to, float duration,
            std::string property = std::string(engine::Material::kMainColor));
Tween& Fade(Binding owner, std::shared_ptr<engine::Material> material, float alpha, float duration,
            std::string property = std::string(engine::Material::kMainColor));

}  // namespace tween
