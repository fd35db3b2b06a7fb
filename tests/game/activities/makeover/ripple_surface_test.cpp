/*
 * Checks that RippleSurface spreads a new picture over an old one as a growing disc, by reading
 * the material's main texture after some frames. The fixture builds a quad with a plain red and a
 * plain blue picture, so a texel tells which one it came from, and StartAt hands the material the
 * pictures, the centre and the start time. The surface is drawn as the game runs, so a test lets
 * time pass after StartAt before it samples. The last test uses gradients to compare a picture
 * grown over many frames with one drawn in a single frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "game/activities/makeover/RippleSurface.h"
#include "tests/support/test_world.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using TexturePtr = std::shared_ptr<engine::Texture>;

constexpr int kSide = 64;

// A 2 x 2 quad in the world carrying a ripple material from a red picture to a blue one.
class RippleSurfaceTest : public ::testing::Test {
 protected:
  RippleSurfaceTest() {
    engine::SceneObject& quad = game.World().CreateObject("Quad");
    quad.transform.SetPosition(kAt);
    auto& surface = quad.AddComponent<engine::MeshRenderer>();
    surface.SetSharedMesh(engine::Mesh::Quad(2.0f, 2.0f));
    material = RippleSurface::MakeMaterial("ripple");
    surface.SetSharedMaterial(material);
    ripple = &quad.AddComponent<RippleSurface>();
    // The mesh is kept so that AtCorner can look up its vertices and a second surface can share
    // it.
    mesh = surface.SharedMesh();
  }

  // The centre is a point in the world, not in the quad's space. The start time is the present
  // moment, so calling this again restarts the ripple from nothing.
  void StartAt(Vec3 centre) {
    material->SetTexture(RippleSurface::kBaseColor, red);
    material->SetTexture(RippleSurface::kRippleColor, blue);
    material->SetVector(RippleSurface::kRippleCenter, engine::Vec4(centre, 0.0f));
    material->SetFloat(RippleSurface::kRippleStartTime, static_cast<float>(game.World().Time().time));
  }
  // The picture drawn at the mesh's corner that lies at `local` in the quad's space.
  Color AtCorner(Vec3 local) const {
    // Finds the vertex by position and samples at its uv, so the tests need not know how the quad
    // is mapped. Nearest filtering keeps red and blue from blending. If no vertex matches, the
    // test fails and gets Clear, which is neither of the two colours.
    for (size_t i = 0; i < mesh->Positions().size(); ++i)
      if (glm::length(mesh->Positions()[i] - local) < 1e-4f) {
        const Vec2 uv = mesh->Uvs()[i];
        return material->MainTexture()->Sample(uv.x, uv.y, engine::FilterMode::Nearest);
      }
    ADD_FAILURE() << "no corner there";
    return Color::Clear;
  }
  // Only texels of exactly pure blue count, so a blended one at the ripple's edge does not. A
  // share of 1 therefore means that the whole picture is the new one.
  float BlueShare() const {
    const engine::Texture& shown = *material->MainTexture();
    int blueTexels = 0;
    for (const engine::Rgba8& texel : shown.Data()) blueTexels += texel == Color::Blue.ToRgba8();
    return static_cast<float>(blueTexels) / static_cast<float>(shown.Width() * shown.Height());
  }

  // The quad stands away from the origin, so a centre wrongly taken in its own space would put the
  // ripple in the wrong place.
  const Vec3 kAt{5.0f, 1.0f, 0.0f};
  testing_support::TestWorld game;
  std::shared_ptr<engine::Material> material;
  std::shared_ptr<engine::Mesh> mesh;
  RippleSurface* ripple = nullptr;
  TexturePtr red = engine::Texture::Solid(kSide, kSide, Color::Red);
  TexturePtr blue = engine::Texture::Solid(kSide, kSide, Color::Blue);
};

TEST_F(RippleSurfaceTest, TheNewPictureGrowsFromTheWorldPointUntilItCoversTheSurface) {
  game.Frames(1);
  EXPECT_FALSE(material->MainTexture()) << "with neither picture set the surface keeps its look";
  const Vec3 corner{-1.0f, -1.0f, 0.0f};
  StartAt(kAt + corner);
  game.Frames(1);
  EXPECT_EQ(material->MainTexture()->Width(), kSide);
  game.Seconds(0.4);  // the edge is 1 unit out
  EXPECT_EQ(AtCorner(corner), Color::Blue) << "the new picture shows where the ripple started";
  EXPECT_EQ(AtCorner({1.0f, 1.0f, 0.0f}), Color::Red) << "the old one far off";
  const float early = BlueShare();
  // A quarter disc of radius 1 has an area of pi / 4, and the square has 4, which gives pi / 16 or
  // about 0.196. The tolerance leaves room for the edge and for whole frames.
  EXPECT_NEAR(early, 3.14159f / 16.0f, 0.04f) << "a quarter disc of radius 1 on a 2 x 2 square";
  game.Seconds(0.4);
  EXPECT_GT(BlueShare(), early);
  // The far corner is 2.83 units from the start. At the pace of 1 unit in 0.4 seconds, the 1.8
  // seconds run by now carry the edge 4.5 units.
  game.Seconds(1.0);
  EXPECT_EQ(BlueShare(), 1.0f);
  // Covered, it is left as it is.
  const TexturePtr covered = material->MainTexture();
  const engine::Rgba8 first = covered->Data()[0];
  // The green texel is a marker: drawing the picture again would wipe it out, so finding it two
  // frames later shows that nothing was redrawn.
  covered->SetPixel(0, 0, Color::Green);
  game.Frames(2);
  EXPECT_EQ(material->MainTexture()->GetPixelColor(0, 0), Color::Green);
  covered->SetPixel(0, 0, first);
}

TEST_F(RippleSurfaceTest, BeforeItStartsTheOldPictureShowsAndALaterRippleRestartsSmall) {
  material->SetTexture(RippleSurface::kBaseColor, red);
  game.Frames(1);
  EXPECT_EQ(BlueShare(), 0.0f);
  EXPECT_EQ(AtCorner({1.0f, 1.0f, 0.0f}), Color::Red);
  StartAt(kAt);
  game.Seconds(2.0);
  EXPECT_EQ(BlueShare(), 1.0f);
  // A new ripple from the middle: blue grows again over red.
  StartAt(kAt);
  game.Frames(1);
  EXPECT_LT(BlueShare(), 0.05f);
}

// A picture whose every texel differs from its neighbours, so a texel drawn from the
// wrong place or the wrong picture shows.
TexturePtr Gradient(float blue) {
  // Red and green hold the texel's place and blue tells the two pictures apart. Texel 16, 32 of
  // the first picture is 0.25, 0.5, 0.
  TexturePtr picture = engine::Texture::Create(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      picture->SetPixel(x, y, Color(static_cast<float>(x) / kSide, static_cast<float>(y) / kSide, blue, 1.0f));
  return picture;
}

TEST_F(RippleSurfaceTest, AGrowingRippleDrawnFrameByFrameMatchesOneDrawnWholeAtTheSameMoment) {
  red = Gradient(0.0f);
  blue = Gradient(1.0f);
  engine::Transform& placed = game.World().ActiveScene().FindObject("Quad")->transform;
  // With the quad tilted, distances measured along the wrong axes would change the ripple's shape.
  placed.SetEulerAngles({30.0f, 20.0f, 0.0f});
  // The point is chosen in the quad's space and carried into the world. The 1 in the last place
  // makes the matrix apply the quad's position as well as its turn.
  StartAt(Vec3(placed.LocalToWorld() * engine::Vec4(-0.6f, 0.3f, 0.0f, 1.0f)));
  for (const double seconds : {0.1, 0.25, 0.3}) {
    game.Seconds(seconds);
    // A second surface starting now sees the same ripple at the same radius in its first frame.
    engine::SceneObject& twin = game.World().CreateObject("Twin");
    twin.transform.SetPosition(kAt);
    twin.transform.SetEulerAngles({30.0f, 20.0f, 0.0f});
    auto& surface = twin.AddComponent<engine::MeshRenderer>();
    surface.SetSharedMesh(mesh);
    auto twinMaterial = RippleSurface::MakeMaterial("twin");
    twinMaterial->SetTexture(RippleSurface::kBaseColor, red);
    twinMaterial->SetTexture(RippleSurface::kRippleColor, blue);
    twinMaterial->SetVector(RippleSurface::kRippleCenter, material->GetVector(RippleSurface::kRippleCenter));
    // Sharing the start time as well as the centre gives both ripples the same radius, though this
    // surface has only just been made.
    twinMaterial->SetFloat(RippleSurface::kRippleStartTime, material->GetFloat(RippleSurface::kRippleStartTime));
    surface.SetSharedMaterial(twinMaterial);
    twin.AddComponent<RippleSurface>();
    // One frame updates both surfaces, so they are compared at the same moment: one built up over
    // many frames, the other with no earlier frame to lean on.
    game.Frames(1);
    const auto grown = material->MainTexture(), whole = twinMaterial->MainTexture();
    ASSERT_TRUE(grown && whole);
    const auto same = [&](const TexturePtr& a, const TexturePtr& b) {
      return std::equal(a->Data().begin(), a->Data().end(), b->Data().begin());
    };
    EXPECT_FALSE(same(grown, red) || same(grown, blue)) << "the ripple is under way";
    EXPECT_TRUE(same(grown, whole))
        << "after " << seconds << " s more";
    // Each round needs a twin that has never been drawn before, so this one goes.
    game.World().Destroy(twin);
  }
}

}  // namespace
