#pragma once

#include "engine/ref.h"
#include "engine/scene_object.h"

class UIManager;

// The dress-up's categories in the order the player goes through them: the index of a
// page in `UIManager.Categories`, of its tab and of its done button.
namespace dress {

enum Category { Tops, Bottoms, Costumes, Shoes, Glasses, NeckBands, Hair, kCategories };

// The button that takes the player on from a category: Next, or for the hair Apply.
engine::Ref<engine::SceneObject>& NextButton(UIManager& ui, int category);

}  // namespace dress
