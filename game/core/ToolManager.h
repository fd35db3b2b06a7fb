#pragma once

#include <vector>

#include "engine/component.h"

// The tool models a player can pick in the activities that offer a choice: giving a tool
// a model copies the model's mesh and materials onto the tool's renderer.
class ToolManager : public engine::Component {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using Objects = std::vector<ObjectRef>;

  static engine::Ref<ToolManager> instance;
  Objects blushMeshes, hairBrushMeshes, scissorMeshes;
  ObjectRef activeBlushMesh, activeHairBrushMesh, activeScissorMesh;

  void UpdateHairBrushTool(ObjectRef tool, int index);
  void UpdateBlushTool(ObjectRef tool, int index);
  void UpdateScissorTool(ObjectRef tool, int index);

 protected:
  void Wake() override;

 private:
  // Where one kind of tool keeps its models; the three kinds share the swap.
  struct Kind;
  void Swap(const Kind& kind, const ObjectRef& tool, int index);
};
