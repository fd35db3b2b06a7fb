#pragma once

#include <string>

#include "engine/material.h"
#include "engine/scene_object.h"
#include "game/activities/makeover/StencilCutOut.h"

// Steps the two stencil activities share.
namespace stencil_steps {

using ObjectRef = engine::Ref<engine::SceneObject>;

void Show(const ObjectRef& object, bool shown);
// The button sound and a pulse, with which each stage of a stencil begins.
void Click();
// Brushes reach a surface only while both of its painting components are on.
void SwitchPainting(engine::SceneObject& surface, bool on);
// The material a renderer draws slot 0 with, shared with whoever else holds it.
engine::Material& SharedMaterial(const ObjectRef& object);
void MoveAlongOwnZ(engine::SceneObject& object, float distance);
// The cut-out sheet of a stencil; a design that does not fit the sheet is said once, at
// the sheet's making, as `which`.
stencil_cut_out::TexturePtr CutOut(const stencil_cut_out::TexturePtr& sheet, const stencil_cut_out::TexturePtr& design,
                                   stencil_cut_out::Hole hole, const std::string& which, bool sayMismatch);
// The set's finished face on the display face, without its layers; the complete button
// follows a second later (the caller waits).
void ShowFinalFace(const stencil_cut_out::TexturePtr& finalFace);

}  // namespace stencil_steps
