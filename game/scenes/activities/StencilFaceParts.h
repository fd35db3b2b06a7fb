#pragma once

#include "game/core/GameController.h"

// The cat's parts that the stencils work on: the stencil face's two halves, which the
// face stencils lay their layers on, and the display face's eye patch, which the eye
// stencils copy. Both are copied while the game plays, so each keeps how it was built.
void BuildStencilFaceParts(GameController& game);

// The layers the stencils' brushes tell apart: the face's layers and the sheets.
inline constexpr int kStencilFaceLayer = 9;
inline constexpr int kStencilSheetLayer = 10;
