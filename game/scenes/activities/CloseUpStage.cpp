/*
 * Provides the flat stage on which 2D close-ups are played, and the pictures, tools and colliders
 * placed on it. Stage reads the activity camera's pose and sizes itself to fill that view, so
 * everything else can be placed in stage units whatever the camera's position or lens. Tools made
 * by DragTool get a trigger from Tip, which meets the solid boxes that Touchable puts on objects.
 */
#include "game/scenes/activities/CloseUpStage.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/mesh.h"
#include "game/activities/grooming/EffectPicture.h"
#include "game/core/GameController.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/art/Palette.h"

namespace closeup {

namespace {

using engine::SceneObject;
using engine::Vec3;

// How far in front of the activity camera the stage hangs, in the salon's units: nearer
// than the cat, so the salon's own colliders stay out of the tools' way.
constexpr float kDepth = 20.0f;
// Pictures are drawn at the size they show on a 540 x 960 screen.
constexpr float kPixelsPerUnit = 960.0f / kHeight;

// These defaults are the fallback view; ActivityView replaces them with whatever the scene can
// supply.
struct Pose {
  Vec3 position{0.1f, 22.0f, 90.9f};
  engine::Quat rotation = engine::QuatFromEuler({0.0f, 180.0f, 0.0f});
  float fieldOfView = 40.0f;
};

// Where the activity camera is; the salon's own pose when the template is built alone.
Pose ActivityView() {
  Pose pose;
  GameController* game = GameController::instance.Get();
  SceneObject* camera = game ? game->MainCamera2DActivity.Get() : nullptr;
  if (!camera) return pose;
  pose.position = camera->transform.Position();
  pose.rotation = camera->transform.Rotation();
  // A camera object without a Camera component still gives its position and rotation, and the
  // field of view stays at 40 degrees.
  if (const auto* lens = camera->GetComponent<engine::Camera>()) pose.fieldOfView = lens->FieldOfView();
  return pose;
}

}  // namespace

SceneObject& Stage(SceneObject& root, engine::Color wall) {
  const Pose view = ActivityView();
  // Half the height the camera sees at kDepth. For 40 degrees that is 20 * tan(20°), about 7.28,
  // so the scale comes to 14.56 / 42.67, about 0.34 world units per stage unit.
  const float halfHeight = kDepth * std::tan(glm::radians(view.fieldOfView * 0.5f));
  const float scale = halfHeight * 2.0f / kHeight;
  SceneObject& stage = root.CreateChild("Stage");
  stage.transform.SetRotation(view.rotation);
  // Rotation and position are set in world space but the scale is local, so the root must be
  // unscaled for the stage to fill the view.
  stage.transform.SetLocalScale(Vec3(scale));
  // The middle of the screen is at (0, kHeight / 2) on the stage.
  stage.transform.SetPosition(view.position + view.rotation * Vec3(0.0f, -halfHeight, kDepth));
  // The wall stands 3 units behind the pictures, where the view is a little larger, and at 72
  // units wide it still covers screens much wider than the stage's 24.
  scenekit::Shape(stage, "Wall", engine::Mesh::Quad(kHalfWidth * 6.0f, kHeight * 2.0f),
                  {scenekit::Plain("CloseUpWall", wall, engine::Material::kUnlit)}, {0.0f, kHeight * 0.5f, 3.0f});
  return stage;
}

std::shared_ptr<engine::Sprite> Drawing(std::string_view drawing, float height, const art::Recolour& colours,
                                        engine::Vec2 pivot) {
  // A height of 8 gives 180 pixels at 22.5 per unit. Very small drawings are raised to 4 pixels a
  // side so that the texture is never empty.
  const int pixelsHigh = std::max(4, static_cast<int>(std::lround(height * kPixelsPerUnit)));
  const int pixelsWide = std::max(4, static_cast<int>(std::lround(height * kPixelsPerUnit * art::VectorAspect(drawing))));
  // The ratio comes from the rounded pixel count, so the sprite stands exactly `height` units tall
  // even after rounding or the 4-pixel minimum. The height must not be zero.
  auto sprite = engine::Sprite::FromTexture(art::VectorTexture(drawing, pixelsWide, pixelsHigh, colours), pivot,
                                            static_cast<float>(pixelsHigh) / height);
  sprite->SetName(std::string(drawing));
  return sprite;
}

engine::SpriteRenderer& Picture(SceneObject& parent, const std::string& name, std::string_view drawing, float height,
                                Vec3 at, int order, const art::Recolour& colours, engine::Vec2 pivot) {
  // The picture gets a child object of its own, leaving the parent's transform free for whatever
  // moves it.
  SceneObject& object = parent.CreateChild(name);
  object.transform.SetLocalPosition(at);
  auto& picture = object.AddComponent<engine::SpriteRenderer>();
  picture.SetSprite(Drawing(drawing, height, colours, pivot));
  picture.SetSortingOrder(order);
  return picture;
}

SceneObject& DragTool(SceneObject& stage, const std::string& name, const char* tag, std::string_view drawing,
                      float height, Vec3 at, const art::Recolour& colours) {
  SceneObject& tool = stage.CreateChild(name);
  tool.SetTag(tag);
  tool.transform.SetLocalPosition(at);
  engine::SpriteRenderer& picture = Picture(tool, name + "Picture", drawing, height, Vec3(0.0f), 0, colours);
  picture.SetSortingLayerName("Tool");
  const float width = height * art::VectorAspect(drawing);
  // The collider sits on the tagged tool itself, not on the picture's child, so a pick finds the
  // tag and the object to move together.
  tool.AddComponent<engine::BoxCollider>().SetSize({width, height, 4.0f});
  tool.SetActive(false);
  return tool;
}

SceneObject& Tip(SceneObject& tool, const std::string& name, float up, float radius) {
  SceneObject& tip = tool.CreateChild(name);
  tip.transform.SetLocalPosition({0.0f, up, 0.0f});
  auto& reach = tip.AddComponent<engine::SphereCollider>();
  reach.SetRadius(radius);
  // As a trigger the tip reports contact without pushing what it touches.
  reach.SetTrigger(true);
  return tip;
}

void Touchable(SceneObject& object, const char* tag, engine::Vec2 size) {
  object.SetTag(tag);
  // The box is 4 units deep, so a tip still meets it when the two lie at slightly different depths
  // on the stage.
  object.AddComponent<engine::BoxCollider>().SetSize({size.x, size.y, 4.0f});
}

engine::ParticleEffect& Sparkle(SceneObject& parent, const std::string& name, Vec3 at) {
  engine::ParticleEffect& effect =
      scenekit::Effect(parent, name, at, scenekit::EffectLook::Puff(art::palette::Sunshine));
  // The star is a child of the effect's object, so it moves with it, and its high order in the
  // Tool layer puts it over the tool pictures, which have order 0.
  engine::SpriteRenderer& star = Picture(effect.Object(), name + "Star", "ui/sparkle", 8.0f, Vec3(0.0f), 20);
  star.SetSortingLayerName("Tool");
  effect.Object().AddComponent<EffectPicture>().picture = &star;
  return effect;
}

}  // namespace closeup
