#include "game/core/OwnSceneLoader.h"

#include "engine/world.h"

void OwnSceneLoader::Load() { GetWorld().Scenes().Load(scene_); }
