#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/scene_object.h"
#include "engine/texture.h"

// The steps the front-hair activities of the close-up share: a flat hair plane with
// rough hair over the neat one is put in front of the face, worked on, turned straight
// and kept on the cat's front-hair holder for the rest of the level. Each step throws
// engine::MissingObject for a missing part, so the caller's `Attempt` skips just it.
namespace front_hair {

using ObjectRef = engine::Ref<engine::SceneObject>;
using TexturePtr = std::shared_ptr<engine::Texture>;

// The plane's layer in `slot`: 0 the hair, 1 what lies over it.
std::shared_ptr<engine::Material> Layer(const ObjectRef& plane, int slot);
// The close-up camera on, the salon's off.
void UseCloseUp();
// The holder hidden and the plane an earlier activity left on it destroyed.
void ClearKeptHair(engine::Component& activity);
// Both layers fully shown: `normal` under `rough`.
void ShowRough(const ObjectRef& plane, const TexturePtr& normal, const TexturePtr& rough);
// The cat's 3D hair hidden while the flat one is worked on.
void HideSalonHair();
// Brushes reach the plane only while its painting components are on.
void SwitchPainting(const ObjectRef& plane, bool on);
// Both layers show the finished hair.
void ShowFinished(const ObjectRef& plane, const TexturePtr& finished);
// The plane moves onto the holder, which shows it from now on.
void KeepOnCat(const ObjectRef& plane);
// "D_{0}_A_{1}_Completed" for the running activity, then the level's ad break; each on its own.
void ReportCompleted();

}  // namespace front_hair
