/*
 * Checks that a tool in the player's hand takes over the mesh and materials of the model chosen in
 * the shop, for both plain and skinned renderers. A table of member pointers lets one test run the
 * same steps against each listed swap method, its model list and its remembered choice. The second
 * test covers indexes outside the list and a tool that no longer exists.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/debug_log.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "game/core/ToolManager.h"
#include "tests/support/expected_errors.h"
#include "tests/support/main_scene_game.h"

namespace {

using testing_support::MainSceneGame;
using Swap = void (ToolManager::*)(ToolManager::ObjectRef, int);

// Ties a swap method to the model list it reads and the member in which it records its choice. The
// flag tells whether a skinned tool gets copies of the materials or shares the model's own.
struct Kind {
  const char* name;
  Swap swap;
  ToolManager::Objects ToolManager::*models;
  ToolManager::ObjectRef ToolManager::*active;
  bool skinnedGetsOwnMaterials;
};

const Kind kKinds[] = {
    {"hair brush", &ToolManager::UpdateHairBrushTool, &ToolManager::hairBrushMeshes, &ToolManager::activeHairBrushMesh,
     true},
    {"scissor", &ToolManager::UpdateScissorTool, &ToolManager::scissorMeshes, &ToolManager::activeScissorMesh, true},
    {"blush brush", &ToolManager::UpdateBlushTool, &ToolManager::blushMeshes, &ToolManager::activeBlushMesh, false},
};

// The renderer type is a parameter because the swap treats plain and skinned tools differently.
// The cube gives the tool a mesh of its own, so a replacement can be told from a tool left alone.
template <class R>
engine::SceneObject& Tool(MainSceneGame& play, const char* name) {
  engine::SceneObject& tool = play.game.World().CreateObject(name);
  tool.AddComponent<R>().SetSharedMesh(engine::Mesh::Cube());
  return tool;
}

TEST(ShopToolModelsTest, AToolTakesTheChosenModelsMeshAndMaterials) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    MainSceneGame play;
    play.Boot();
    ToolManager& tools = *ToolManager::instance;
    const auto& models = tools.*kind.models;
    // Model 2 is the highest index used below, so the list must hold at least three.
    ASSERT_GE(models.size(), 3u);
    const auto* source = models[2]->GetComponent<engine::SurfaceRenderer>();

    engine::SceneObject& plain = Tool<engine::MeshRenderer>(play, "PlainTool");
    (tools.*kind.swap)(&plain, 2);
    EXPECT_EQ(tools.*kind.active, models[2]);
    auto* drawn = plain.GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(drawn->SharedMesh(), source->SharedMesh());
    EXPECT_EQ(drawn->SharedMaterials(), source->SharedMaterials());

    engine::SceneObject& skinned = Tool<engine::SkinnedMeshRenderer>(play, "SkinnedTool");
    const auto shared = source->SharedMaterials();
    (tools.*kind.swap)(&skinned, 2);
    auto* bent = skinned.GetComponent<engine::SkinnedMeshRenderer>();
    EXPECT_EQ(bent->SharedMesh(), source->SharedMesh());
    if (kind.skinnedGetsOwnMaterials) {
      // A different material with the same texture means the tool got a copy, so later changes to
      // its material do not reach the shared one.
      EXPECT_NE(bent->SharedMaterial(0), shared[0]);
      EXPECT_EQ(bent->SharedMaterial(0)->MainTexture(), shared[0]->MainTexture());
    } else {
      EXPECT_EQ(bent->SharedMaterials(), shared);
    }

    // A tool with nothing to draw is left as it is, though the choice is remembered.
    engine::SceneObject& bare = play.game.World().CreateObject("BareTool");
    (tools.*kind.swap)(&bare, 1);
    // The choice is recorded even without a renderer to dress: it moves from model 2 to model 1,
    // and no renderer is added.
    EXPECT_EQ(tools.*kind.active, models[1]);
    EXPECT_EQ(bare.GetComponent<engine::SurfaceRenderer>(), nullptr);
  }
}

TEST(ShopToolModelsTest, AModelOutsideTheListLeavesTheToolAndTheChoiceAlone) {
  testing_support::ExpectErrorLines({
      "The hair brush model",
      "The scissor model 1 was asked for a tool that is not there; the tool keeps its model",
  });
  MainSceneGame play;
  play.Boot();
  ToolManager& tools = *ToolManager::instance;
  engine::SceneObject& tool = Tool<engine::MeshRenderer>(play, "PlainTool");
  const auto mesh = tool.GetComponent<engine::MeshRenderer>()->SharedMesh();
  // These lie just below the list, just past its end and far beyond it. Index 3 is refused, so
  // there are three hair brush models.
  for (int index : {-1, 3, 40}) {
    tools.UpdateHairBrushTool(&tool, index);
    EXPECT_EQ(tool.GetComponent<engine::MeshRenderer>()->SharedMesh(), mesh) << index;
    EXPECT_EQ(tools.activeHairBrushMesh, tools.hairBrushMeshes[0]) << index;
  }
  // One error for each of the three indexes, counted before the scissor call below logs another.
  EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 3u);
  tools.UpdateScissorTool({}, 1);  // a tool that is gone
  EXPECT_TRUE(engine::DebugLog::Contains(engine::LogLevel::Error, "not there"));
}

}  // namespace
