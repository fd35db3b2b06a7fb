#pragma once

#include "engine/scene_object.h"

class UIManager;

// The hand care's Done buttons, the swipe hint and the scrolling panel of nail pieces.
void BuildNailsCuttingPanels(engine::SceneObject& canvas, UIManager& ui);

namespace nails_cutting {
// The panel's items that hand out pieces without an ad.
inline constexpr int kFreePieces = 4;
}  // namespace nails_cutting
