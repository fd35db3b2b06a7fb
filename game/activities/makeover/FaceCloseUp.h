#pragma once

#include "engine/math.h"

// Every face activity opens on the same close-up: the cat shuts its eyes and the salon's
// camera flies in 2 s to `position`, looking down at the face. A missing part is a line
// in the log and the rest still happens.
inline const engine::Vec3 kFaceCloseUp{-2.39f, 25.77f, 58.45f};
void CloseUpOnTheFace(const engine::Vec3& position = kFaceCloseUp);
