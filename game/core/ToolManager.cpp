/*
 * Swaps the look of a hand tool for one of several models. The three Update methods differ in the
 * Kind they pass, which says which list to read, which active reference to set and how a skinned
 * tool gets its materials; Swap does the work for all of them. Wake publishes the component
 * through the static instance.
 */
#include "game/core/ToolManager.h"

#include <string>

#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"

engine::Ref<ToolManager> ToolManager::instance;

struct ToolManager::Kind {
  const char* name;
  // Pointers to members rather than to objects, so one static Kind serves whichever ToolManager
  // applies it with this->*.
  Objects ToolManager::*models;
  ObjectRef ToolManager::*active;
  // A skinned tool gets materials of the model's own rather than the shared ones.
  bool skinnedGetsOwnMaterials;
};

void ToolManager::Wake() { instance = this; }

void ToolManager::UpdateHairBrushTool(ObjectRef tool, int index) {
  static const Kind kind{"hair brush", &ToolManager::hairBrushMeshes, &ToolManager::activeHairBrushMesh, true};
  Swap(kind, tool, index);
}

void ToolManager::UpdateBlushTool(ObjectRef tool, int index) {
  static const Kind kind{"blush brush", &ToolManager::blushMeshes, &ToolManager::activeBlushMesh, false};
  Swap(kind, tool, index);
}

void ToolManager::UpdateScissorTool(ObjectRef tool, int index) {
  static const Kind kind{"scissor", &ToolManager::scissorMeshes, &ToolManager::activeScissorMesh, true};
  Swap(kind, tool, index);
}

void ToolManager::Swap(const Kind& kind, const ObjectRef& tool, int index) {
  const Objects& models = this->*kind.models;
  const auto fail = [&](const std::string& why) {
    engine::DebugLog::Error(std::string("The ") + kind.name + " model " + std::to_string(index) + " " + why +
                            "; the tool keeps its model");
  };
  // With three models, 0 to 2 pass; -1, 3 and an empty list end here before anything changes.
  if (index < 0 || static_cast<size_t>(index) >= models.size()) return fail("is not in the list");
  engine::SceneObject* model = models[static_cast<size_t>(index)].Get();
  auto* source = model ? model->GetComponent<engine::SurfaceRenderer>() : nullptr;
  if (!source) return fail("has nothing to draw");
  this->*kind.active = models[static_cast<size_t>(index)];
  engine::SceneObject* target = tool.Get();
  if (!target) return fail("was asked for a tool that is not there");
  // A plain renderer is tried first and takes shared materials whatever the Kind says; the flag
  // matters for skinned tools alone.
  if (auto* plain = target->GetComponent<engine::MeshRenderer>()) {
    plain->SetSharedMesh(source->SharedMesh());
    plain->SetSharedMaterials(source->SharedMaterials());
  } else if (auto* skinned = target->GetComponent<engine::SkinnedMeshRenderer>()) {
    skinned->SetSharedMesh(source->SharedMesh());
    skinned->SetSharedMaterials(kind.skinnedGetsOwnMaterials ? source->MaterialInstances()
                                                             : source->SharedMaterials());
  }
}
