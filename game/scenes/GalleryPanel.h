#pragma once

#include "engine/scene_object.h"
#include "game/core/GalleryController.h"
#include "game/core/UIManager.h"

// The title's gallery: its button, and the panel of twelve framed pictures, one a day in
// day order (`UIManager.GalleryObj`, hidden until the days played show them), with a
// close button.
void BuildGalleryPanel(engine::SceneObject& canvas, engine::SceneObject& title, UIManager& ui, engine::SceneObject& uiObject,
                       GalleryController& gallery);
