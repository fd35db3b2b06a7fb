/*
 * Draws tools with art::DrawTool and reads one pixel of the handle to see which skin the picture
 * wears. The picture is given a material rather than a texture, so the tests swap the material's
 * main texture, run a frame and expect the new colour. A null skin gives the fallback colour, and
 * a picture that has taken over another model's mesh and materials still follows the skin.
 */
#include <gtest/gtest.h>

#include "engine/mesh_renderer.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ToolArt.h"
#include "tests/support/test_world.h"

namespace {

using engine::Rgba8;
using engine::Texture;
using testing_support::TestWorld;

// The middle of the hair brush's handle, where only the skin shows.
constexpr int kHandleX = 60, kHandleY = 190;

struct ToolRig {
  TestWorld game;
  std::shared_ptr<engine::Material> skin = engine::Material::Create(engine::Material::kLit, "hairBrush");
  engine::SceneObject& stage = game.World().ActiveScene().CreateObject("Stage");
  engine::SceneObject& tool = stage.CreateChild("Tool");

  // Every pixel of the skin has the same colour, so the expected result does not depend on which
  // part of it is sampled.
  ToolRig() { skin->SetMainTexture(Texture::Solid(4, 4, art::palette::Grass)); }

  static const Texture& Shown(engine::SceneObject& picture) {
    return *picture.GetComponent<engine::SurfaceRenderer>()->SharedMaterial(0)->MainTexture();
  }
  static Rgba8 Handle(engine::SceneObject& picture) {
    const Texture& shown = Shown(picture);
    // The handle's position is given on a 128 by 256 grid and scaled to the texture's real size.
    // In a 256 by 512 texture, (60, 190) becomes (120, 380).
    return shown.GetPixel(kHandleX * shown.Width() / 128, kHandleY * shown.Height() / 256);
  }
};

TEST(ToolArtTest, TheBodyWearsTheSkinAndFollowsItWhenItChanges) {
  ToolRig rig;
  engine::SceneObject& picture =
      art::DrawTool(rig.tool, "Brush", art::ToolLook("tools/hairbrush", 2.4f).Skin(rig.skin, art::palette::Candy));
  rig.game.Frames(1);
  EXPECT_EQ(ToolRig::Handle(picture), art::palette::Grass.ToRgba8());
  // The outline is ink whatever the skin.
  EXPECT_EQ(ToolRig::Shown(picture).GetPixel(ToolRig::Shown(picture).Width() / 2, 2).a, 0);

  rig.skin->SetMainTexture(Texture::Solid(4, 4, art::palette::Grape));
  rig.game.Frames(1);
  EXPECT_EQ(ToolRig::Handle(picture), art::palette::Grape.ToRgba8());
  EXPECT_EQ(picture.GetComponent<SkinnedToolPicture>()->SkinShown(), rig.skin->MainTexture());
}

TEST(ToolArtTest, WithoutASkinTheBodyIsTheFallbackColour) {
  ToolRig rig;
  engine::SceneObject& picture =
      art::DrawTool(rig.tool, "Brush", art::ToolLook("tools/hairbrush", 2.4f).Skin(nullptr, art::palette::Candy));
  rig.game.Frames(1);
  EXPECT_EQ(ToolRig::Handle(picture), art::palette::Candy.ToRgba8());
}

TEST(ToolArtTest, APickedModelsPictureKeepsToTheSkinOnTheTool) {
  ToolRig rig;
  engine::SceneObject& picture =
      art::DrawTool(rig.tool, "Brush", art::ToolLook("tools/hairbrush", 2.4f).Skin(rig.skin, art::palette::Candy));
  engine::SceneObject& model =
      art::DrawTool(rig.stage, "Comb", art::ToolLook("tools/comb", 2.4f).Skin(rig.skin, art::palette::Candy));
  // The model only lends its mesh and materials, so it is put away before the frame that is
  // checked.
  model.SetActive(false);
  // As the tool manager hands a model over: its mesh and materials onto the tool.
  auto& renderer = *picture.GetComponent<engine::MeshRenderer>();
  const auto& source = *model.GetComponent<engine::MeshRenderer>();
  renderer.SetSharedMesh(source.SharedMesh());
  renderer.SetSharedMaterials(source.SharedMaterials());
  // The skin changes after the hand-over. Neither picture was drawn in Coral before, so finding it
  // on the tool proves that the picture was updated afterwards.
  rig.skin->SetMainTexture(Texture::Solid(4, 4, art::palette::Coral));
  rig.game.Frames(1);
  EXPECT_EQ(ToolRig::Handle(picture), art::palette::Coral.ToRgba8());
}

}  // namespace
