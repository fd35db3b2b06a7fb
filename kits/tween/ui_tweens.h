#pragma once

#include "engine/math.h"
#include "engine/ui_group.h"
#include "engine/ui_rect.h"
#include "kits/tween/tween.h"

namespace tween {

// Layout of a canvas box, in canvas units: where its pivot sits from its anchors, and the
// size it adds to the anchored region.
Tween& MoveAnchored(engine::RectBox& box, engine::Vec2 to, float duration);
Tween& Resize(engine::RectBox& box, engine::Vec2 sizeDelta, float duration);
// The alpha of a whole panel.
Tween& Fade(engine::UiGroup& group, float alpha, float duration);

}  // namespace tween
