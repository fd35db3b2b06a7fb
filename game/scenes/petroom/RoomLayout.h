#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/material.h"
#include "engine/scene_object.h"
#include "engine/texture.h"

// The pet room in 3D, laid out so that each category's camera view frames its slot: the
// back wall stands at z = -36, the floor at y = -14, the decor on either side near the
// wall, the window above the middle and the cat on the floor in front.
namespace petroom {

// One choice of a slot as a player sees it: a name, its picture on its thumbnail button.
struct DecorChoice {
  std::string name;
  std::shared_ptr<engine::Texture> thumbnail;
};

struct ObjectSlot {
  std::vector<engine::Ref<engine::SceneObject>> items;
  std::vector<DecorChoice> choices;
};

struct TextureSlot {
  std::vector<std::shared_ptr<engine::Texture>> textures;
  std::shared_ptr<engine::Material> material;
  std::vector<DecorChoice> choices;
};

struct Room {
  ObjectSlot rightDecor, leftDecor, windows;
  TextureSlot walls, floors;
};

// Builds the room under `root`; every decor item starts hidden, for the controller shows
// the stored one.
Room BuildRoom(engine::SceneObject& root);

}  // namespace petroom
