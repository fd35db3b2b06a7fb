/*
 * Builds the pieces that stencil templates share: tools that follow the finger, particle effects,
 * paintable sheets, the brush that paints them, and the clips and poses of a sheet that slides on
 * and peels off. FaceInWorld and SkinNow read the live game controller and fall back when it is
 * absent. Tools, surfaces and brushes are handed out inactive, so the caller has to switch them
 * on. The sheet's clips and its poses are separate tables joined by state name.
 */
#include "game/scenes/activities/StencilTemplateParts.h"

#include "engine/audio.h"
#include "engine/mesh_renderer.h"
#include "game/core/GameController.h"
#include "game/scenes/activities/StencilFaceParts.h"
#include "kits/paint/paintable.h"
#include "kits/paint/paintable_texture.h"
#include "kits/paint/sphere_brush.h"
#include "kits/touch/finger_updater.h"
#include "kits/touch/manual_translator.h"
#include "kits/touch/selectable.h"

namespace stencil_parts {

namespace {
const engine::Vec3 kFaceWithoutScene{-2.4f, 23.0f, 49.0f};
}

engine::Vec3 FaceInWorld() {
  GameController* game = GameController::instance.Get();
  // Without a controller or its display face there is nothing to measure, so a fixed world
  // position stands in.
  if (!game || !game->FACE2) return kFaceWithoutScene;
  // The face is wrapped on the head: its middle stands out the most, along the face's -Z.
  const engine::SceneObject& face = *game->FACE2;
  const auto* shown = face.GetComponent<engine::SurfaceRenderer>();
  // The face looks along its -Z, so the smallest z of the mesh bounds is its foremost point. With
  // no renderer or mesh the depth is 0, which gives the face's own origin.
  const float front = shown && shown->SharedMesh() ? shown->SharedMesh()->LocalBounds().min.z : 0.0f;
  return face.transform.TransformPoint({0.0f, 0.0f, front});
}

std::shared_ptr<engine::Texture> SkinNow() {
  GameController* game = GameController::instance.Get();
  // With three face pictures the indices 0 to 2 pass; -1 or 3 gives a null texture, which callers
  // must be ready for.
  if (!game || game->skinToneIndex < 0 || game->skinToneIndex >= static_cast<int>(game->faceTexture.size())) return nullptr;
  return game->faceTexture[static_cast<size_t>(game->skinToneIndex)];
}

MaterialPtr SeeThrough(const std::string& name) { return engine::Material::Create(engine::Material::kSeeThrough, name); }

MaterialPtr Lit(const std::string& name, engine::Color colour) {
  auto material = engine::Material::Create(engine::Material::kLit, name);
  material->SetMainColor(colour);
  return material;
}

engine::SceneObject& Tool(engine::SceneObject& root, const char* name, engine::Vec3 at) {
  engine::SceneObject& tool = root.CreateChild(name);
  tool.transform.SetLocalPosition(at);
  tool.AddComponent<touch::Selectable>();
  tool.AddComponent<touch::FingerUpdater>();
  tool.AddComponent<touch::ManualTranslator>();
  tool.SetActive(false);
  return tool;
}

engine::ParticleEffect& Effect(engine::SceneObject& parent, const char* name, engine::Vec3 at, engine::Color colour,
                               bool loop) {
  engine::SceneObject& object = parent.CreateChild(name);
  object.transform.SetLocalPosition(at);
  // Towards the face, which lies behind the tools.
  object.transform.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  auto& effect = object.AddComponent<engine::ParticleEffect>();
  // The effect stays quiet until something plays it. A looping one emits steadily at rate 45 with
  // no burst; a one-shot has rate 0 and lets out 12 particles together.
  effect.playOnWake = false;
  effect.loop = loop;
  effect.duration = loop ? 1.0f : 0.5f;
  effect.emissionRate = loop ? 45.0f : 0.0f;
  effect.burstCount = loop ? 0 : 12;
  effect.startLifetime = 0.5f;
  effect.startSpeed = 2.0f;
  effect.startSize = 0.18f;
  effect.spreadAngle = 20.0f;
  effect.startColor = colour;
  return effect;
}

engine::SceneObject& PaintedSurface(engine::SceneObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                                    engine::Vec3 at) {
  engine::SceneObject& surface = parent.CreateChild(name);
  // The sheet brush's mask picks out this layer, so a surface on another layer would take no paint
  // from it.
  surface.SetLayer(kStencilSheetLayer);
  surface.transform.SetLocalPosition(at);
  auto& renderer = surface.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMesh(std::move(mesh));
  renderer.SetSharedMaterial(SeeThrough(std::string(name) + "Sheet"));
  // Two switches hold painting back: both paint components are disabled and the object is
  // inactive. Activating the object alone does not enable them.
  surface.AddComponent<paint::Paintable>().SetEnabled(false);
  surface.AddComponent<paint::PaintableTexture>().SetEnabled(false);
  surface.SetActive(false);
  return surface;
}

engine::SceneObject& SheetColourBrush(engine::SceneObject& tool, const char* name, engine::Vec3 reach, float radius) {
  engine::SceneObject& tip = tool.CreateChild(name);
  tip.transform.SetLocalPosition(reach);
  auto& brush = tip.AddComponent<paint::SphereBrush>();
  brush.radius = radius;
  // The mask is a set of bits, one for each layer, hence the shift; the layer number itself would
  // select the wrong layers.
  brush.layers = 1u << kStencilSheetLayer;
  // The last four numbers weight the channels: red, green and blue are written, while alpha at 0
  // keeps the sheet's own transparency, and so its holes.
  brush.blendMode = {paint::BlendKind::AlphaBlend, engine::Color::White, nullptr, {1.0f, 1.0f, 1.0f, 0.0f}};
  tip.SetActive(false);
  return tip;
}

std::shared_ptr<engine::AnimatorController> PeelingSheetClips() {
  auto clips = std::make_shared<engine::AnimatorController>();
  clips->states = {
      {"Waiting", 0.0f, false},
      {"stickerIN", 1.0f, false, 1.0f, {{1.0f, "FaceStickerIn"}}},
      {"FaceSticker", 2.0f, false, 1.0f, {{1.2f, "FaceStickerOut"}, {1.8f, "FaceStencilFinisher"}}},
  };
  clips->defaultState = "Waiting";
  return clips;
}

// State names and times must agree with PeelingSheetClips. The slide ends at 1.0, when
// "FaceStickerIn" fires, and the peel's last key at 1.2 is the moment of "FaceStickerOut".
// "FaceSticker" starts from the pose where "stickerIN" ends, so the sheet does not jump.
void PeelingSheetMoves(PoseTrack& track) {
  const engine::Vec3 waiting{9.0f, 0.0f, 0.0f}, onFace{0.0f}, flat{0.0f};
  track.SetKeys("Waiting", {{0.0f, waiting, flat}});
  track.SetKeys("stickerIN", {{0.0f, waiting, flat}, {1.0f, onFace, flat}});
  track.SetKeys("FaceSticker", {{0.0f, onFace, flat},
                                {0.8f, {-1.5f, 0.8f, 0.3f}, {0.0f, 0.0f, -12.0f}},
                                {1.2f, {-9.0f, 2.5f, 0.6f}, {0.0f, 0.0f, -30.0f}}});
}

void OwnAudio(engine::SceneObject& root, const char* clip) {
  auto& own = root.AddComponent<engine::AudioSource>();
  own.clip = engine::AudioClip::Make(clip, 1.2f);
}

}  // namespace stencil_parts
