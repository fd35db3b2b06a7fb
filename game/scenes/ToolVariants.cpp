/*
 * Fills the ToolManager with hidden models for the hair brush, the scissors and the blush brush.
 * Scissors and blush brushes are meshes made by Models, while hair brushes are drawn pictures made
 * by HairBrushPictures. Both hang their models under the manager's own object and give them the
 * game controller's skin material. The first model of each list becomes the active one.
 */
#include "game/scenes/ToolVariants.h"

#include <functional>
#include <string>

#include "engine/mesh_renderer.h"
#include "engine/scene_object.h"
#include "game/core/GameController.h"
#include "game/core/ToolManager.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ToolArt.h"
#include "game/scenes/art/ToolModels.h"

namespace {

using MeshMaker = std::function<std::shared_ptr<engine::Mesh>(int)>;

// The models are only sources to copy from, so they stay hidden.
ToolManager::Objects Models(engine::SceneObject& holder, const std::string& name, const MeshMaker& make,
                            const std::shared_ptr<engine::Material>& skin, engine::Color accentColor) {
  // One accent material serves all variants of the tool, so recolouring it changes them together.
  auto accent = engine::Material::Create(engine::Material::kLit, name + "Accent");
  accent->SetMainColor(accentColor);
  ToolManager::Objects models;
  for (int i = 0; i < art::kToolModelVariants; ++i) {
    engine::SceneObject& model = holder.CreateChild(name + std::to_string(i));
    auto& renderer = model.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMesh(make(i));
    // The order is the mesh's slot order: the skin in slot 0, the accent in slot 1. The skin is
    // the pointer passed in, not a copy, so a new texture set on it shows on all variants.
    renderer.SetSharedMaterials({skin, accent});
    model.SetActive(false);
    models.emplace_back(&model);
  }
  return models;
}

// Hair brushes are pictures, like the hair wash's styling brush that wears them.
ToolManager::Objects HairBrushPictures(engine::SceneObject& holder, const std::shared_ptr<engine::Material>& skin) {
  ToolManager::Objects models;
  int index = 0;
  for (std::string_view picture : art::kHairBrushPictures) {
    // The names count from 0 in the order of kHairBrushPictures, which is also the order of the
    // returned list.
    engine::SceneObject& model = art::DrawTool(holder, "HairBrushModel" + std::to_string(index++),
                                               art::ToolLook(picture, art::kHairBrushHeight, art::kHairBrushGrip)
                                                   .Skin(skin, art::palette::Candy));
    model.SetActive(false);
    models.emplace_back(&model);
  }
  return models;
}

}  // namespace

void BuildToolVariants(engine::Scene& scene, const GameController& game) {
  engine::SceneObject& holder = scene.CreateObject("ToolManager");
  auto& tools = holder.AddComponent<ToolManager>();
  // The game controller's materials must already be set here, since the models take the pointers
  // as they are now.
  tools.hairBrushMeshes = HairBrushPictures(holder, game.hairBrush);
  tools.scissorMeshes = Models(holder, "ScissorModel", art::ScissorModel, game.scissor, {0.8f, 0.82f, 0.86f, 1});
  tools.blushMeshes = Models(holder, "BlushModel", art::BlushBrushModel, game.paintBrush, {0.95f, 0.6f, 0.7f, 1});
  // A reference into the list, not another model. front() needs each list to hold at least one
  // entry.
  tools.activeHairBrushMesh = tools.hairBrushMeshes.front();
  tools.activeScissorMesh = tools.scissorMeshes.front();
  tools.activeBlushMesh = tools.blushMeshes.front();
}
