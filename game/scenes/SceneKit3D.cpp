/*
 * Builds the parts of a 3D scene in code: materials, mesh parts, particle effects and tools moved
 * by touch. Picture and CutOut get their material from Plain and add a texture; the result can
 * then go to Shape as one of a mesh's materials. Shape, Effect and Tool create a child under the
 * object they are given, place it in that parent's local space and return a reference for further
 * setup. The functions keep no state between calls.
 */
#include "game/scenes/SceneKit3D.h"

#include "engine/colliders.h"
#include "engine/mesh_renderer.h"
#include "kits/touch/finger_updater.h"
#include "kits/touch/local_position_constraint.h"
#include "kits/touch/manual_translator.h"
#include "kits/touch/selectable.h"

namespace scenekit {

MaterialPtr Plain(const std::string& name, engine::Color colour, std::string_view shader) {
  auto material = engine::Material::Create(shader, name);
  material->SetMainColor(colour);
  return material;
}

MaterialPtr Picture(const std::string& name, std::shared_ptr<engine::Texture> texture) {
  auto material = Plain(name, engine::Color::White, engine::Material::kUnlit);
  material->SetMainTexture(std::move(texture));
  return material;
}

MaterialPtr CutOut(const std::string& name, std::shared_ptr<engine::Texture> texture) {
  auto material = Plain(name, engine::Color::White, engine::Material::kSeeThrough);
  material->SetMainTexture(std::move(texture));
  return material;
}

engine::SceneObject& Shape(engine::SceneObject& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                           std::vector<MaterialPtr> materials, engine::Vec3 at) {
  engine::SceneObject& part = parent.CreateChild(name);
  part.transform.SetLocalPosition(at);
  auto& renderer = part.AddComponent<engine::MeshRenderer>();
  // The mesh arrives as a shared pointer, so a caller that keeps its own copy can give one mesh to
  // several parts.
  renderer.SetSharedMesh(std::move(mesh));
  renderer.SetSharedMaterials(std::move(materials));
  return part;
}

EffectLook EffectLook::Stream(engine::Color colour) {
  EffectLook look;
  look.colour = colour;
  look.loop = true;
  look.duration = 1.0f;
  look.emissionRate = 30.0f;
  // The default burst is 30, so it has to be cleared for a stream to come from the emission rate
  // alone.
  look.burst = 0;
  return look;
}

// Sets the colour and nothing else: a puff is EffectLook's defaults, a burst of 30 with no steady
// emission and no loop. Changing those defaults changes the puffs too.
EffectLook EffectLook::Puff(engine::Color colour) {
  EffectLook look;
  look.colour = colour;
  return look;
}

EffectLook EffectLook::Celebration(engine::Color colour, int burst) {
  EffectLook look;
  look.colour = colour;
  look.duration = 2.0f;
  // Keeps particles coming after the burst for the effect's duration; loop stays false, so the
  // show ends by itself.
  look.emissionRate = 10.0f;
  look.burst = burst;
  look.size = 0.4f;
  look.speed = 5.0f;
  look.lifetime = 1.5f;
  look.playOnWake = true;
  return look;
}

engine::ParticleEffect& Effect(engine::SceneObject& parent, const std::string& name, engine::Vec3 at,
                               const EffectLook& look) {
  engine::SceneObject& object = parent.CreateChild(name);
  object.transform.SetLocalPosition(at);
  auto& effect = object.AddComponent<engine::ParticleEffect>();
  effect.playOnWake = look.playOnWake;
  effect.loop = look.loop;
  effect.duration = look.duration;
  effect.emissionRate = look.emissionRate;
  effect.burstCount = look.burst;
  effect.startColor = look.colour;
  effect.startSize = look.size;
  effect.startSpeed = look.speed;
  effect.startLifetime = look.lifetime;
  effect.spreadAngle = look.spread;
  return effect;
}

engine::SceneObject& Tool(engine::SceneObject& stage, const std::string& name, const ToolStage& setup) {
  engine::SceneObject& tool = stage.CreateChild(name);
  tool.transform.SetLocalPosition(setup.rest);
  tool.transform.SetLocalEulerAngles(setup.restEuler);
  // The two flags are opposites: keepsSelection true gives deselectOnUp false, and the tool stays
  // in hand when the finger lifts.
  tool.AddComponent<touch::Selectable>().deselectOnUp = !setup.keepsSelection;
  tool.AddComponent<touch::FingerUpdater>();
  tool.AddComponent<touch::ManualTranslator>().camera = setup.view;
  // A zero vector stands for no pick box, and the tool then gets no collider here. One non-zero
  // component is enough to add it.
  if (setup.pickBox != engine::Vec3(0.0f)) tool.AddComponent<engine::BoxCollider>().SetSize(setup.pickBox);
  auto& box = tool.AddComponent<touch::LocalPositionConstraint>();
  auto range = [](const ClampBox::Range& r) { return touch::LocalPositionConstraint::Range{r.limited, r.min, r.max}; };
  box.x = range(setup.clamp.x);
  box.y = range(setup.clamp.y);
  box.z = range(setup.clamp.z);
  // The constraint and the object are switched separately: activating the tool later does not turn
  // its clamp on, so whoever brings it out has to enable both.
  box.SetEnabled(false);
  tool.SetActive(false);
  return tool;
}

}  // namespace scenekit
