#pragma once

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "game/scenes/activities/FrontHairArt.h"
#include "game/scenes/activities/KeptHair.h"
#include "kits/paint/blend_mode.h"

class GameController;

// The close-up shared by the front-hair activities: the cat's head facing the close-up
// camera and a flat hair plane over its forehead. The plane shows the neat fringe in
// slot 0 under the shaggy strands in slot 1, which the tools' brushes wipe away; it is
// placed exactly where the cat's front-hair holder keeps it after the activity.
//
// Laid out like the hair wash's stage: +X to the right, +Y up, +Z away from the camera.
namespace front_hair {

inline constexpr engine::Vec3 kPlaneAt{-3.5f, -0.5f, 8.0f};
inline constexpr float kPlaneSize = 6.5f;
// The close-up's picture of the head ("cat/closeup-head", drawn 100 to a unit) hangs
// this far from the plane, a unit wider than it. The head in it is an oval 3.45 units
// across whose middle is a quarter of a unit below the picture's; the eyes' tops are 0.35
// above the picture's middle. The hair pictures (`art::InHair`) reach up to 0.04 of the
// plane from its top.
inline constexpr engine::Vec3 kHeadPictureFromPlane{0.0f, -0.8f, 0.3f};
inline constexpr kept_hair::CloseUpHead kHead{{0.0f, kHeadPictureFromPlane.y - 0.25f}, 3.45f};
inline constexpr kept_hair::CloseUpFringe kFringe{(0.5f - 0.04f) * kPlaneSize, kHeadPictureFromPlane.y - 0.35f};

struct Stage {
  engine::SceneObject& stage;
  engine::SceneObject& plane;
  engine::Camera* closeUp;  // the main scene's close-up camera; none in a bare build
};

Stage BuildStage(engine::SceneObject& root, const art::FrontHairArt& art);
// Puts a stage where the close-up camera sees the fringe's; the back hair's stage shares it.
void PlaceStage(engine::Transform& stage);

// What a tool's brush does to the shaggy layer: its texels turn clear.
paint::BlendMode WipeStrands();

// The holder of the front hair kept on the cat between activities, made once per main
// scene, hanging on the cat's head.
void EnsureHolder(engine::Scene& scene, GameController& game);

}  // namespace front_hair
