#pragma once

#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/particles.h"
#include "engine/scene_object.h"
#include "game/scenes/PoseTrack.h"

// What the two stencil templates build alike.
namespace stencil_parts {

using MaterialPtr = std::shared_ptr<engine::Material>;

// Where the middle of the display face stands out the most: the scene's, or where the cat
// stands for a template's own copy.
engine::Vec3 FaceInWorld();
// The face picture of the fur the cat wears now; empty without the main scene.
std::shared_ptr<engine::Texture> SkinNow();
MaterialPtr SeeThrough(const std::string& name);
MaterialPtr Lit(const std::string& name, engine::Color colour);
// A tool the player moves: it follows the finger while the activity holds it selected.
engine::SceneObject& Tool(engine::SceneObject& root, const char* name, engine::Vec3 at);
engine::ParticleEffect& Effect(engine::SceneObject& parent, const char* name, engine::Vec3 at, engine::Color colour,
                               bool loop);
// A sheet surface the brushes paint; shown and switched on by the activity.
engine::SceneObject& PaintedSurface(engine::SceneObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                                    engine::Vec3 at);
// A brush at the tool's working end that colours the sheets' plastic and leaves their
// holes clear; switched on by the activity.
engine::SceneObject& SheetColourBrush(engine::SceneObject& tool, const char* name, engine::Vec3 reach, float radius);
// A sheet laid over the face and peeled off it: it waits off the player's left, slides
// onto the face in a second ("stickerIN", then the "FaceStickerIn" event) and, peeled,
// lifts off towards the right ("FaceSticker", with "FaceStickerOut" and then
// "FaceStencilFinisher" on the way).
std::shared_ptr<engine::AnimatorController> PeelingSheetClips();
void PeelingSheetMoves(PoseTrack& track);
// The sound an activity opens with.
void OwnAudio(engine::SceneObject& root, const char* clip);

}  // namespace stencil_parts
