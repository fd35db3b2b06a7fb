/*
 * Checks how a material keeps named properties and how renderers share it or take a private copy.
 * A slot holds the shared material until an instance is asked for; from then on it holds the copy,
 * and writes through that copy stay with the one renderer. Refused input leaves the old state in
 * place and adds an error line. The log is static state shared between tests, so it is cleared
 * before errors are counted.
 */
#include "engine/material.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

TEST(MaterialTest, PropertiesNeverSetReadNeutral) {
  const auto material = Material::Create();
  EXPECT_EQ(material->Shader(), Material::kLit);
  EXPECT_EQ(material->MainColor(), Color::White);
  EXPECT_EQ(material->MainTexture(), nullptr);
  EXPECT_EQ(material->GetFloat("_Glossiness"), 0.0f);
  EXPECT_EQ(material->GetVector("_RippleCenter"), Vec4(0.0f));
  EXPECT_EQ(material->GetTextureOffset("_MainTex"), Vec2(0.0f));
  // Scale reads as one where the other unset values read as zero, so an untouched texture keeps
  // its size instead of collapsing to a point.
  EXPECT_EQ(material->GetTextureScale("_MainTex"), Vec2(1.0f));
  EXPECT_FALSE(material->HasProperty("_MainTex")) << "reading must not create a property";
}

TEST(MaterialTest, PropertiesAreKeptByNameAndTheMainOnesHaveShortcuts) {
  const auto material = Material::Create(Material::kUnlit, "ripple");
  const auto face = Texture::Create(2, 2, "face");
  material->SetTexture("_RippleColor", face);
  material->SetVector("_RippleCenter", {1, 2, 3, 0});
  material->SetFloat("_RippleStartTime", 4.5f);
  material->SetColor("_Color", Color::Red);
  material->SetMainTexture(face);
  material->SetTextureOffset("_MainTex", {0.25f, 0.5f});
  material->SetTextureScale("_MainTex", {2.0f, 3.0f});

  EXPECT_EQ(material->GetTexture("_RippleColor"), face);
  EXPECT_EQ(material->GetVector("_RippleCenter"), Vec4(1, 2, 3, 0));
  EXPECT_EQ(material->GetFloat("_RippleStartTime"), 4.5f);
  EXPECT_EQ(material->MainColor(), Color::Red);
  EXPECT_EQ(material->GetTexture("_MainTex"), face);
  EXPECT_EQ(material->GetTextureOffset("_MainTex"), Vec2(0.25f, 0.5f));
  EXPECT_EQ(material->GetTextureScale("_MainTex"), Vec2(2.0f, 3.0f));

  // Clearing a texture keeps where it would be placed.
  material->SetTexture("_MainTex", nullptr);
  EXPECT_TRUE(material->HasProperty("_MainTex"));
  EXPECT_EQ(material->MainTexture(), nullptr);
  EXPECT_EQ(material->GetTextureScale("_MainTex"), Vec2(2.0f, 3.0f));
}

TEST(MaterialTest, NonFiniteValuesAreRefusedAndTheOldValueStays) {
  // Four texts cover five refusals, because a bad scale and a bad offset for _MainTex produce the
  // same line.
  testing_support::ExpectErrorLines({
      "Material \"fur\": ignored a non-finite value for _Color",
      "Material \"fur\": ignored a non-finite value for _Alpha",
      "Material \"fur\": ignored a non-finite value for _RippleCenter",
      "Material \"fur\": ignored a non-finite value for _MainTex",
  });
  DebugLog::Clear();
  const auto material = Material::Create(Material::kLit, "fur");
  material->SetMainColor(Color::Blue);
  material->SetFloat("_Alpha", 0.5f);
  // One bad component is enough to refuse the whole colour, so the blue set before stays complete
  // rather than being mixed with the new value.
  material->SetMainColor({kNan, 0, 0, 1});
  material->SetFloat("_Alpha", kNan);
  // Nothing was stored under this name before, so the refusal must also leave the property
  // uncreated, which HasProperty checks below.
  material->SetVector("_RippleCenter", {0, kNan, 0, 0});
  material->SetTextureScale("_MainTex", {kNan, 1});
  material->SetTextureOffset("_MainTex", {std::numeric_limits<float>::infinity(), 0});
  EXPECT_EQ(material->MainColor(), Color::Blue);
  EXPECT_EQ(material->GetFloat("_Alpha"), 0.5f);
  EXPECT_FALSE(material->HasProperty("_RippleCenter"));
  EXPECT_EQ(material->GetTextureScale("_MainTex"), Vec2(1.0f));
  // One line for each bad write: colour, float, vector, scale and offset. The two good writes
  // before them add none.
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 5u);
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "Material \"fur\": ignored a non-finite value for _Color"));
}

TEST(MaterialTest, SeeThroughWhenItsShaderSaysSoOrItsMainColourIsTranslucent) {
  const auto material = Material::Create();
  EXPECT_FALSE(material->IsSeeThrough());
  EXPECT_TRUE(material->IsLit());
  // The lit shader alone is opaque, as checked above; an alpha of 0.7, below one, is what turns
  // the material see-through.
  material->SetMainColor(Color::White.WithAlpha(0.7f));
  EXPECT_TRUE(material->IsSeeThrough());
  const auto layer = Material::Create(Material::kSeeThrough);
  EXPECT_TRUE(layer->IsSeeThrough());
  EXPECT_FALSE(layer->IsLit());
}

// Two tools wearing the same skin material, as the salon's tools do.
class MaterialSlotTest : public ::testing::Test {
 protected:
  // Runs after the members below are initialised, so both renderers already exist. The log is
  // cleared last, which keeps anything logged during setup out of the tests' counts.
  void SetUp() override {
    skin->SetMainTexture(Texture::Create(1, 1, "skin0"));
    brush.SetSharedMesh(Mesh::Cube());
    brush.SetSharedMaterial(skin);
    comb.SetSharedMesh(Mesh::Cube());
    // The comb gets its slot through the list call and then has the placeholder in slot 0 replaced
    // by the skin, so both ways of filling a slot lead to the same shared material.
    comb.SetSharedMaterials({Material::Create(Material::kLit, "placeholder")});
    comb.SetSharedMaterial(skin);
    DebugLog::Clear();
  }

  // Must stay the first member: the renderers below are references into this world, and members
  // are initialised in the order they are declared.
  testing_support::TestWorld game;
  std::shared_ptr<Material> skin = Material::Create(Material::kLit, "paintBrush");
  MeshRenderer& brush = game.World().CreateObject("Brush").AddComponent<MeshRenderer>();
  SkinnedMeshRenderer& comb = game.World().CreateObject("Comb").AddComponent<SkinnedMeshRenderer>();
};

TEST_F(MaterialSlotTest, WritingThroughAnInstanceChangesOnlyThatRenderer) {
  const auto own = brush.MaterialInstance(0);
  ASSERT_NE(own, skin);
  EXPECT_EQ(own->Name(), "paintBrush (Instance)");
  // The pointers are equal, so the copy refers to the same texture object; only the material
  // itself is duplicated.
  EXPECT_EQ(own->MainTexture(), skin->MainTexture()) << "the copy starts as the shared one looks";
  own->SetMainColor(Color::Red);
  // This swaps the texture the copy points to and does not write into the shared texture, which is
  // why the skin still shows skin0 below.
  own->SetMainTexture(Texture::Create(1, 1, "mine"));

  EXPECT_EQ(skin->MainColor(), Color::White);
  EXPECT_EQ(skin->MainTexture()->Name(), "skin0");
  EXPECT_EQ(comb.SharedMaterial(0), skin);
  EXPECT_EQ(brush.SharedMaterial(0), own) << "the slot now holds and draws the copy";
  EXPECT_EQ(brush.MaterialInstance(0), own) << "the copy is made once";
  EXPECT_TRUE(brush.OwnsMaterial(0));
  EXPECT_FALSE(comb.OwnsMaterial(0));
}

TEST_F(MaterialSlotTest, AChangeToTheSharedMaterialShowsOnEveryRendererStillHoldingIt) {
  // The returned copy is ignored; the call matters because it detaches the brush from the skin
  // before the skin changes. The comb makes no such call and so follows the change.
  brush.MaterialInstance(0);
  const auto nextSkin = Texture::Create(1, 1, "skin1");
  skin->SetMainTexture(nextSkin);
  EXPECT_EQ(comb.SharedMaterial()->MainTexture(), nextSkin);
  EXPECT_NE(brush.SharedMaterial()->MainTexture(), nextSkin) << "the copy was taken before the change";
}

TEST_F(MaterialSlotTest, GivingASlotAnotherMaterialEndsTheCopyButGivingItsOwnCopyBackKeepsIt) {
  auto own = brush.MaterialInstances();
  ASSERT_EQ(own.size(), 1u);
  own[0]->SetMainColor(Color::Green);
  own.push_back(skin);
  // Slot 0 receives the very copy it already owns, so ownership carries over. Slot 1 is new and
  // receives the shared skin, so it is not owned. Losing ownership of slot 0 here would make the
  // next MaterialInstance call copy the copy.
  brush.SetSharedMaterials(own);  // read, change, write back with a second layer
  EXPECT_TRUE(brush.OwnsMaterial(0));
  EXPECT_FALSE(brush.OwnsMaterial(1));
  EXPECT_EQ(brush.MaterialInstance(0), own[0]);

  const auto face = Material::Create(Material::kLit, "FaceMaterial");
  // A different material in slot 0 ends ownership, so the next request makes a fresh copy, this
  // time of face, as its name shows.
  brush.SetSharedMaterial(face);
  EXPECT_FALSE(brush.OwnsMaterial(0));
  const auto faceCopy = brush.MaterialInstance(0);
  EXPECT_NE(faceCopy, face);
  EXPECT_EQ(faceCopy->Name(), "FaceMaterial (Instance)");
}

TEST_F(MaterialSlotTest, SlotsOutOfRangeOrEmptyAreLoggedAndGiveNothing) {
  testing_support::ExpectErrorLines({
      "Brush (MeshRenderer): read of material slot 1, which is outside 0..0",
      "Brush (MeshRenderer): copy of material slot -1, which is outside 0..0",
      "Brush (MeshRenderer): change of material slot 3, which is outside 0..0",
      "Comb (SkinnedMeshRenderer): material slot 0 holds no material to copy",
  });
  // The brush has one slot, so 0 is its only valid index; 1, -1 and 3 test a read, a copy and a
  // change outside that range.
  EXPECT_EQ(brush.SharedMaterial(1), nullptr);
  EXPECT_EQ(brush.MaterialInstance(-1), nullptr);
  // A write past the end is refused and does not add slots, so the count stays at 1.
  brush.SetSharedMaterial(3, skin);
  EXPECT_EQ(brush.MaterialCount(), 1);
  comb.SetSharedMaterials({nullptr});
  EXPECT_EQ(comb.MaterialInstance(0), nullptr);
  // The list form passes an empty slot through as null without logging. That keeps the total at
  // four: three bad indices on the brush and the single-slot copy on the comb.
  EXPECT_EQ(comb.MaterialInstances(), std::vector<std::shared_ptr<Material>>{nullptr});
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 4u);
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "Brush (MeshRenderer): read of material slot 1, which is outside 0..0"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "Comb (SkinnedMeshRenderer): material slot 0 holds no material"));
}

}  // namespace
}  // namespace engine
