#pragma once

#include "engine/camera.h"
#include "engine/particles.h"
#include "engine/math.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "game/scenes/activities/BackHairArt.h"
#include "game/scenes/activities/KeptHair.h"
#include "kits/paint/sphere_brush.h"

class GameController;

// The close-up of the back of the cat's head, on the front hair's stage (so the close-up
// camera sees it as it sees the fringe): the head from behind and, hanging over it, the
// flat hair planes the back-hair activities work on. Each plane shows its hair in slot 0
// under what the tools work on in slot 1, and sits exactly where the cat's back-hair
// holder keeps it after the activity.
namespace back_hair {

inline constexpr engine::Vec3 kPlaneAt{-3.5f, -1.6f, 8.2f};
inline constexpr float kPlaneSize = 7.5f;
// The close-up's picture of the back of the head, 6 units wide, hangs this far from the
// plane; the skull in it is a circle of 0.4 of its width about 0.58 of its height down.
inline constexpr engine::Vec3 kHeadPictureFromPlane{0.0f, 2.6f, 0.3f};
inline constexpr float kHeadPictureSize = 6.0f;
inline constexpr kept_hair::CloseUpHead kHead{{0.0f, kHeadPictureFromPlane.y - 0.08f * kHeadPictureSize},
                                              0.4f * kHeadPictureSize};

struct Stage {
  engine::SceneObject& stage;
  engine::Camera* closeUp;  // the main scene's close-up camera; none in a bare build
};

Stage BuildStage(engine::SceneObject& root, const art::BackHairArt& art);

// A hair plane of the stage, hidden, `nudge` off the others, whose brushes reach
// `paintedSlot` while its painting is on.
engine::SceneObject& HairPlane(engine::SceneObject& stage, const char* name, const art::BackHairArt::TexturePtr& hair,
                               const art::BackHairArt::TexturePtr& over, int paintedSlot = 1,
                               engine::Vec3 nudge = engine::Vec3(0.0f));

// A tool of the stage: waiting off the screen at `waiting`, kept in hand once taken,
// following the finger through the close-up camera inside the box around the hair.
engine::SceneObject& Tool(const Stage& stage, const char* name, engine::Vec3 waiting);
// The working end of a tool, at the hair's depth, with the sphere brush it paints with.
paint::SphereBrush& Tip(engine::SceneObject& tool, const char* name, float radius, engine::Vec3 waiting);

// The hair spray: the can with its colour label, the brush it sprays with and its cloud.
struct SprayCan {
  engine::SceneObject& can;
  engine::SceneObject& painter;
  engine::ParticleEffect& cloud;
};
SprayCan BuildSprayCan(const Stage& stage, const art::BackHairArt& art);

// The holder of the back hair kept on the cat between activities, made once per main
// scene: hidden, hanging behind the cat's head, with a renderer of its own (the braid and
// its colour layer) that stays off until a braid dresses it.
void EnsureHolder(engine::Scene& scene, GameController& game);

}  // namespace back_hair
