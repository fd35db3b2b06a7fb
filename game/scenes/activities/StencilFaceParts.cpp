#include "game/scenes/activities/StencilFaceParts.h"

#include <memory>

#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "game/core/PartCopy.h"
#include "game/scenes/activities/StencilArt.h"
#include "kits/paint/paintable.h"
#include "kits/paint/paintable_texture.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Turned to face the viewer: their own +Z points out of the face, the way layers stack.
const Vec3 kOutOfTheFace{0.0f, 180.0f, 0.0f};
// Just out from the display face, so that a layer is never hidden in it.
constexpr float kLift = 0.01f;

struct Window {
  float u0, u1, v0, v1;
  bool remapV;  // the part's own picture covers the window's height
};

// The part of the display face's mesh whose triangles lie in the window, as seen from an
// object turned by kOutOfTheFace at the display face's place: the same shape wrapped on
// the head, a little out from it.
std::shared_ptr<engine::Mesh> PartOfFace(const engine::Mesh& face, const Window& window) {
  const auto& positions = face.Positions();
  const auto& normals = face.Normals();
  const auto& uvs = face.Uvs();
  std::vector<Vec3> partPositions, partNormals;
  std::vector<Vec2> partUvs;
  std::vector<int> triangles;
  std::vector<int> index(positions.size(), -1);
  const std::vector<int>& source = face.Triangles(0);
  for (size_t t = 0; t + 2 < source.size(); t += 3) {
    Vec2 middle{0.0f};
    for (size_t k = 0; k < 3; ++k) middle += uvs[static_cast<size_t>(source[t + k])] / 3.0f;
    if (middle.x < window.u0 || middle.x > window.u1 || middle.y < window.v0 || middle.y > window.v1) continue;
    for (size_t k = 0; k < 3; ++k) {
      const auto vertex = static_cast<size_t>(source[t + k]);
      if (index[vertex] < 0) {
        index[vertex] = static_cast<int>(partPositions.size());
        const Vec3 p = positions[vertex];
        partPositions.push_back({-p.x, p.y, -p.z + kLift});
        const Vec3 n = normals.empty() ? Vec3(0.0f, 0.0f, -1.0f) : normals[vertex];
        partNormals.push_back({-n.x, n.y, -n.z});
        Vec2 uv = uvs[vertex];
        if (window.remapV) uv.y = (uv.y - window.v0) / (window.v1 - window.v0);
        partUvs.push_back(uv);
      }
      triangles.push_back(index[vertex]);
    }
  }
  auto mesh = engine::Mesh::Create("FacePart");
  mesh->SetVertices(std::move(partPositions), std::move(partNormals), std::move(partUvs));
  mesh->SetTriangles(std::move(triangles));
  mesh->SetTwoSided(true);
  return mesh;
}

void Paintable(SceneObject& part) {
  part.AddComponent<paint::Paintable>().SetEnabled(false);
  part.AddComponent<paint::PaintableTexture>().SetEnabled(false);
}

// One half of the face; the left one (as the player sees it) shows the left of the picture.
void Half(SceneObject& part, const SceneObject& display, const engine::Mesh& face, bool left) {
  part.SetLayer(kStencilFaceLayer);
  part.transform.SetLocalPosition(display.transform.LocalPosition());
  part.transform.SetLocalEulerAngles(kOutOfTheFace);
  auto mesh = PartOfFace(face, {left ? 0.0f : 0.5f, left ? 0.5f : 1.0f, 0.0f, 1.0f, false});
  auto build = [mesh](SceneObject& copy) {
    copy.AddComponent<engine::MeshRenderer>().SetSharedMesh(mesh);
    Paintable(copy);
  };
  if (auto* renderer = part.GetComponent<engine::SurfaceRenderer>()) renderer->SetSharedMesh(mesh);
  else part.AddComponent<engine::MeshRenderer>().SetSharedMesh(mesh);
  Paintable(part);
  part.AddComponent<CopyablePart>().build = build;
}

void EyePatch(SceneObject& display, const engine::Mesh& face) {
  SceneObject& patch = display.CreateChild("EyePatch");
  patch.SetSiblingIndex(0);
  patch.transform.SetLocalEulerAngles(kOutOfTheFace);
  auto mesh = PartOfFace(face, {0.0f, 1.0f, stencil_art::kEyeBandTop, stencil_art::kEyeBandBottom, true});
  auto build = [mesh](SceneObject& copy) { copy.AddComponent<engine::SkinnedMeshRenderer>().SetSharedMesh(mesh); };
  build(patch);
  auto clear = engine::Material::Create(engine::Material::kSeeThrough, "EyePatch");
  clear->SetMainColor(engine::Color::Clear);
  patch.GetComponent<engine::SurfaceRenderer>()->SetSharedMaterial(clear);
  patch.AddComponent<CopyablePart>().build = build;
  // Only its copies show; the patch itself is the shape they are made from.
  patch.SetActive(false);
}

}  // namespace

void BuildStencilFaceParts(GameController& game) {
  SceneObject* stencils = game.StencilFace.Get();
  SceneObject* display = game.FACE2.Get();
  if (!stencils || !display || stencils->ChildCount() < 2) {
    engine::DebugLog::Error("The cat has no stencil face with two parts, or no display face, for the stencils");
    return;
  }
  const auto* shown = display->GetComponent<engine::SurfaceRenderer>();
  if (!shown || !shown->SharedMesh()) {
    engine::DebugLog::Error("The display face has no mesh to shape the stencils' parts on");
    return;
  }
  const engine::Mesh& face = *shown->SharedMesh();
  Half(*stencils->Children()[0], *display, face, true);
  Half(*stencils->Children()[1], *display, face, false);
  EyePatch(*display, face);
}
