#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera.h"
#include "engine/color.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/mesh.h"
#include "engine/particles.h"
#include "engine/scene_object.h"
#include "engine/texture.h"

// What the 3D builders share: shapes with their materials, effects, and tools that the
// touch kit moves. Colours come from `art::palette`; a template should read as layout.
namespace scenekit {

using MaterialPtr = std::shared_ptr<engine::Material>;

// A flat colour, lit unless told otherwise.
MaterialPtr Plain(const std::string& name, engine::Color colour, std::string_view shader = engine::Material::kLit);
// A picture, unlit, so it shows exactly as drawn.
MaterialPtr Picture(const std::string& name, std::shared_ptr<engine::Texture> texture);
// A picture whose clear parts let what is behind it show: a sheet with holes, a marker.
MaterialPtr CutOut(const std::string& name, std::shared_ptr<engine::Texture> texture);

// A child that draws the mesh with the materials, one per slot.
engine::SceneObject& Shape(engine::SceneObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                           std::vector<MaterialPtr> materials, engine::Vec3 at = engine::Vec3(0.0f));

// How a particle effect looks and plays.
struct EffectLook {
  engine::Color colour = engine::Color::White;
  bool loop = false;
  float duration = 0.6f;
  float emissionRate = 0.0f;
  int burst = 30;
  float size = 0.25f;
  float speed = 2.0f;
  float lifetime = 0.6f;
  float spread = 25.0f;  // degrees from the effect's forward axis
  bool playOnWake = false;

  // Flows while a tool works: water, spray, hot air.
  static EffectLook Stream(engine::Color colour);
  // One puff when played: a phase's sparkle.
  static EffectLook Puff(engine::Color colour);
  // A big burst each time its object is switched on: the salon's end-of-activity stars, confetti.
  static EffectLook Celebration(engine::Color colour, int burst);
};

engine::ParticleEffect& Effect(engine::SceneObject& parent, const std::string& name, engine::Vec3 at,
                               const EffectLook& look);

// The box a dragged tool keeps to, per axis of its local position; an axis left out is free.
struct ClampBox {
  struct Range {
    bool limited = false;
    float min = 0.0f;
    float max = 0.0f;
  };
  Range x, y, z;
};

// Where a tool waits and how it is handled.
struct ToolStage {
  engine::Vec3 rest{0.0f};
  engine::Vec3 restEuler{0.0f};
  // The box a finger picks the tool by, around its grip; none when only the activity
  // picks it up.
  engine::Vec3 pickBox{0.0f};
  ClampBox clamp;
  // Kept in hand when the finger lifts (taken once for a whole phase), or taken with every touch.
  bool keepsSelection = false;
  // The camera whose view the tool follows the finger in.
  engine::Camera* view = nullptr;
};

// A tool the touch kit moves: it follows the finger by its motion while selected and
// stays in its clamp box while its constraint is on (off at first, as is the tool).
engine::SceneObject& Tool(engine::SceneObject& stage, const std::string& name, const ToolStage& setup);

}  // namespace scenekit
