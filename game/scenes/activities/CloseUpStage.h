#pragma once

#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/math.h"
#include "engine/particles.h"
#include "engine/scene_object.h"
#include "engine/sprite_renderer.h"
#include "game/scenes/art/VectorArt.h"

// What the 2D close-ups seen through the activity camera share (the mouth, the paws):
// a stage that hangs in front of that camera, pictures drawn flat on it, and tools that
// the drag controllers move. On the stage, +X is to the right of the screen and +Y up;
// the screen shows X from -12 to 12 and Y from 0 to about 42.7 (a phone held upright).
namespace closeup {

inline constexpr float kHalfWidth = 12.0f;
inline constexpr float kHeight = kHalfWidth * 2.0f * 16.0f / 9.0f;

// The stage, a child of the activity's root, with a wall of `wall` behind everything so
// that the salon never shows round the close-up.
engine::SceneObject& Stage(engine::SceneObject& root, engine::Color wall);

// A picture from the game's drawings, `height` stage units tall, on the stage's plane.
engine::SpriteRenderer& Picture(engine::SceneObject& parent, const std::string& name, std::string_view drawing,
                                float height, engine::Vec3 at, int order, const art::Recolour& colours = {},
                                engine::Vec2 pivot = {0.5f, 0.5f});
// The same drawing as a sprite, for lists of pictures swapped in at run time.
std::shared_ptr<engine::Sprite> Drawing(std::string_view drawing, float height, const art::Recolour& colours = {},
                                        engine::Vec2 pivot = {0.5f, 0.5f});

// A tool the drag controllers pick by `tag`: its picture on the "Tool" layer, centred on
// its grip, and a pick box round all of it. It waits inactive at `at`.
engine::SceneObject& DragTool(engine::SceneObject& stage, const std::string& name, const char* tag,
                              std::string_view drawing, float height, engine::Vec3 at,
                              const art::Recolour& colours = {});
// The tool's working end, `up` above its grip: a trigger of `radius` that meets what it touches.
engine::SceneObject& Tip(engine::SceneObject& tool, const std::string& name, float up, float radius);

// A solid box on a picture, so that a tool's tip can meet it.
void Touchable(engine::SceneObject& object, const char* tag, engine::Vec2 size);

// A short sparkle, with a star picture that shows while it plays (the pictures of the
// close-up are drawn over any particle).
engine::ParticleEffect& Sparkle(engine::SceneObject& parent, const std::string& name, engine::Vec3 at);

}  // namespace closeup
