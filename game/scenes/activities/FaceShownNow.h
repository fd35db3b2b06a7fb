#pragma once

#include <memory>

#include "engine/texture.h"

// The picture the cat's display face wears now; empty when there is no salon to ask.
// An activity that lays a whole new face picture starts from it.
std::shared_ptr<engine::Texture> FaceShownNow();
