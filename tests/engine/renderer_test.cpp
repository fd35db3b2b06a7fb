/*
 * Draws small scenes into a 40 x 40 frame and reads pixels back to check what the renderer did
 * with them. The fixture sets up the screen and an orthographic camera; a test adds surfaces,
 * sprites, particles or UI, calls Render, and then asks for single pixels or for the box and count
 * of a colour. The pixel helpers read the frame drawn last, so a change to the scene shows only
 * after another Render. Expected positions follow from two pixels to a unit, and expected blends
 * are worked out by hand or with BlendOver. Tests that provoke an error announce its text
 * beforehand.
 */
#include "engine/renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "engine/particles.h"
#include "engine/png_file.h"
#include "engine/sprite_renderer.h"
#include "engine/ui_controls.h"
#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// The fixture's clear colour. It differs from the colours the tests draw with, so a sky pixel
// means that nothing was drawn there.
constexpr Rgba8 kSky{20, 40, 60, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};

// Compares all four channels, alpha included. The default tolerance of 1 absorbs rounding: half of
// 255 is 127.5 and may come out as 127 or 128.
void ExpectPixel(Rgba8 actual, Rgba8 expected, const std::string& where, int tolerance = 1) {
  const auto near = [&](uint8_t a, uint8_t b) { return std::abs(int{a} - int{b}) <= tolerance; };
  EXPECT_TRUE(near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
              near(actual.a, expected.a))
      << where << ": got (" << int{actual.r} << ", " << int{actual.g} << ", " << int{actual.b} << ", "
      << int{actual.a} << "), wanted (" << int{expected.r} << ", " << int{expected.g} << ", " << int{expected.b}
      << ", " << int{expected.a} << ")";
}

// Red, green / blue, white: one colour per quarter, to see which way round a picture is.
std::shared_ptr<Texture> Quarters() {
  // Row 0 is the top row of the picture, so red and green are the upper two texels.
  auto texture = Texture::Create(2, 2, "quarters");
  texture->SetPixel(0, 0, kRed);
  texture->SetPixel(1, 0, kGreen);
  texture->SetPixel(0, 1, kBlue);
  texture->SetPixel(1, 1, kWhite);
  return texture;
}

std::shared_ptr<Material> Unlit(const Color& color) {
  auto material = Material::Create(Material::kUnlit);
  material->SetMainColor(color);
  return material;
}

// A 40 x 40 screen seen by an orthographic camera at z = -10 looking along +Z, two pixels
// to a unit: world (x, y) lands on pixel column 20 + 2x and row 20 - 2y.
class RendererTest : public ::testing::Test {
 protected:
  static constexpr int kSize = 40;

  RendererTest() {
    // An orthographic size of 10 is half the view's height, so 20 units fill 40 pixels: the two
    // pixels to a unit that the tests count with.
    world().Platform().SetScreenSize(kSize, kSize);
    SceneObject& eye = world().CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform.SetPosition({0, 0, -10});
    camera = &eye.AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(10);
    camera->SetClearColor(Color::FromRgba8(kSky));
    // Empties the log so that tests counting errors start from zero.
    DebugLog::Clear();
  }

  World& world() { return game.World(); }
  Renderer& renderer() { return world().Module<Renderer>(); }

  // Returns the renderer's own frame, not a copy, so what the reference shows changes with the
  // next Render.
  const Texture& Render() {
    renderer().Render();
    return renderer().Frame();
  }
  Rgba8 Pixel(int x, int y) { return renderer().Frame().GetPixel(x, y); }
  // The pixel a world point is drawn on, found through the camera as game code finds it.
  Rgba8 PixelOf(const Vec3& point) {
    // Screen points count y up from the bottom while rows count down from the top, hence kSize -
    // y. World (0, -3.5) has screen y 20 - 7 = 13 and so lands on row 27.
    const Vec3 screen = camera->WorldToScreenPoint(point);
    return Pixel(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(kSize - screen.y)));
  }

  // Mesh and material may be null; both are passed on as they are, which the test of incomplete
  // surfaces relies on. The renderer type is a parameter so that skinned meshes can be set up the
  // same way.
  template <class R = MeshRenderer>
  R& Surface(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
             const Vec3& position = Vec3{0.0f}) {
    SceneObject& object = world().CreateObject(name);
    object.transform.SetPosition(position);
    R& surface = object.AddComponent<R>();
    surface.SetSharedMesh(std::move(mesh));
    surface.SetSharedMaterial(std::move(material));
    return surface;
  }

  SpriteRenderer& SpriteAt(const std::string& name, std::shared_ptr<Sprite> sprite, const Vec3& position) {
    SceneObject& object = world().CreateObject(name);
    object.transform.SetPosition(position);
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite(std::move(sprite));
    return renderer;
  }

  // The smallest box holding every pixel of a colour, and how many there are.
  struct Coverage {
    // Starts inside out, left and top past the screen and right and bottom before it, so the first
    // matching pixel sets all four edges. When nothing matches, the count stays 0 and the edges
    // keep these values.
    int left = kSize, top = kSize, right = -1, bottom = -1, count = 0;
  };
  // Matches exactly, without ExpectPixel's tolerance, so a pixel that is even slightly blended is
  // not counted.
  Coverage Covered(Rgba8 color) {
    return Covered([color](Rgba8 pixel) { return pixel == color; });
  }
  template <class Test>
  Coverage Covered(Test test) {
    Coverage c;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        if (!test(Pixel(x, y))) continue;
        // The values are in the order of Coverage's fields. The whole list is worked out from the
        // old box before it replaces it.
        c = {std::min(c.left, x), std::min(c.top, y), std::max(c.right, x), std::max(c.bottom, y), c.count + 1};
      }
    }
    return c;
  }

  testing_support::TestWorld game;
  Camera* camera = nullptr;
};

// ---- clearing and cameras -----------------------------------------------------------------

TEST_F(RendererTest, AnEmptySceneIsTheCameraClearColourAlwaysOpaque) {
  // The clear colour is a quarter opaque here, yet the count below compares with kSky, whose alpha
  // is 255. A frame that kept the camera's alpha would match nowhere.
  camera->SetClearColor(Color::FromRgba8(kSky).WithAlpha(0.25f));
  const Texture& frame = Render();
  EXPECT_EQ(frame.Width(), kSize);
  EXPECT_EQ(frame.Height(), kSize);
  EXPECT_EQ(Covered(kSky).count, kSize * kSize);
  EXPECT_EQ(renderer().Stats().cameras, 1);

  camera->SetEnabled(false);
  Render();
  EXPECT_EQ(Covered(kBlack).count, kSize * kSize) << "without a camera the frame is black";
}

TEST_F(RendererTest, LaterCamerasDrawOverTheFirstWithTheirOwnDepth) {
  Surface("Backdrop", Mesh::Quad(16, 16), Unlit(Color::Blue));
  // Far outside the first camera's view, which reaches only 10 units to each side, so red can get
  // into the picture only through the second camera.
  Surface("Far away", Mesh::Quad(4, 4), Unlit(Color::Red), {100, 0, 0});
  SceneObject& second = world().CreateObject("Close-up camera");
  second.transform.SetPosition({100, 0, -10});
  Camera& closeUp = second.AddComponent<Camera>();
  closeUp.SetOrthographic(true);
  closeUp.SetOrthographicSize(10);
  closeUp.SetDepth(1);
  // Green is a trap: it should appear nowhere, because the second camera must leave the colours
  // already drawn in place. The sky and backdrop pixels checked below would turn green if it
  // cleared them.
  closeUp.SetClearColor(Color::Green);

  Render();
  // Both quads are 10 units from their own camera. Without fresh depth for the second camera, the
  // backdrop's depth would compete with the red quad's here.
  ExpectPixel(Pixel(20, 20), kRed, "the close-up camera's quad, at the same depth as the backdrop");
  // The red quad is 8 pixels wide, columns 16 to 23, so column 26 lies beside it but still on the
  // backdrop, which spans columns 4 to 35.
  ExpectPixel(Pixel(20 + 6, 20), kBlue, "the first camera's backdrop");
  ExpectPixel(Pixel(1, 1), kSky, "the first camera's clear colour");
  EXPECT_EQ(renderer().Stats().cameras, 2);

  closeUp.SetEnabled(false);
  Render();
  ExpectPixel(Pixel(20, 20), kBlue, "close-up camera off");
}

TEST_F(RendererTest, TheFrameFollowsTheScreenSize) {
  // The fixture has already set 40 x 40, so this is a change of size the next Render has to pick
  // up. Pixel (23, 11) is the last one of the new frame.
  world().Platform().SetScreenSize(24, 12);
  EXPECT_EQ(Render().Width(), 24);
  EXPECT_EQ(renderer().Frame().Height(), 12);
  EXPECT_EQ(renderer().Frame().GetPixel(23, 11), kSky);
}

// ---- surfaces -----------------------------------------------------------------------------

struct DepthCase {
  const char* name;
  bool orthographic;
  bool nearFirst;
};

class DepthTest : public RendererTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(DepthTest, TheNearerQuadHidesTheFartherWhateverTheOrderTheyWereMade) {
  camera->SetOrthographic(GetParam().orthographic);
  // The red quad is 8 units from the camera and the blue one 10. Making it before or after the
  // blue one shows that depth decides, not the order of creation.
  const auto makeNear = [&] { Surface("Red", Mesh::Quad(4, 4), Unlit(Color::Red), {0, 0, -2}); };
  if (GetParam().nearFirst) makeNear();
  Surface("Blue", Mesh::Quad(8, 8), Unlit(Color::Blue));
  if (!GetParam().nearFirst) makeNear();

  Render();
  ExpectPixel(PixelOf({0, 0, 0}), kRed, "centre");
  // Must miss the red quad in both projections. In perspective its edge at x = 2, 8 units away,
  // covers the blue plane out to 2 * 10 / 8 = 2.5, so 3 is still clear of it and inside blue's 4.
  ExpectPixel(PixelOf({3, 0, 0}), kBlue, "beside the red quad");
  ExpectPixel(PixelOf({0, -3.5f, 0}), kBlue, "below the red quad");
  ExpectPixel(Pixel(1, 1), kSky, "corner");
  EXPECT_EQ(renderer().Stats().surfaces, 2);
}

// A solid surface's half-clear texels (a soft rim) blend over what lies behind them, even
// when that is made after it and drawn after it.
TEST_P(DepthTest, AHalfClearSolidQuadBlendsOverTheFartherWhateverTheOrderTheyWereMade) {
  camera->SetOrthographic(GetParam().orthographic);
  auto halfClear = Material::Create(Material::kUnlit);
  // 128 / 255 comes out as an alpha byte of exactly 128, the value given to BlendOver below.
  halfClear->SetMainTexture(Texture::Solid(2, 2, Color::Red.WithAlpha(128.0f / 255.0f)));
  const auto makeNear = [&] { Surface("Rim", Mesh::Quad(4, 4), halfClear, {0, 0, -2}); };
  if (GetParam().nearFirst) makeNear();
  Surface("Blue", Mesh::Quad(8, 8), Unlit(Color::Blue));
  if (!GetParam().nearFirst) makeNear();

  Render();
  // The near-first cases are the hard ones: a rim blended as soon as it was met would mix with the
  // sky, and its depth would then keep the blue quad out.
  ExpectPixel(PixelOf({0, 0, 0}), BlendOver(kBlue, Rgba8{255, 0, 0, 128}), "centre");
  ExpectPixel(PixelOf({3, 0, 0}), kBlue, "beside the rim");
}

INSTANTIATE_TEST_SUITE_P(Cameras, DepthTest,
                         ::testing::Values(DepthCase{"OrthographicNearFirst", true, true},
                                           DepthCase{"OrthographicNearLast", true, false},
                                           DepthCase{"PerspectiveNearFirst", false, true},
                                           DepthCase{"PerspectiveNearLast", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Scaling by -1 on one axis reverses the winding of the triangles on screen. Culling that ignored
// this would swap the results of the two mirrored cases.
TEST_F(RendererTest, ClosedMeshesShowOnlyTheirOutsideEvenWhenMirrored) {
  struct Case {
    const char* name;
    Vec3 euler;
    Vec3 scale;
    bool twoSided;
    bool shown;
  };
  const std::vector<Case> cases{
      {"facing the camera", {0, 0, 0}, {1, 1, 1}, false, true},
      {"turned away", {0, 180, 0}, {1, 1, 1}, false, false},
      {"turned away, seen from both sides", {0, 180, 0}, {1, 1, 1}, true, true},
      {"mirrored, facing the camera", {0, 0, 0}, {-1, 1, 1}, false, true},
      {"mirrored, turned away", {0, 180, 0}, {-1, 1, 1}, false, false},
  };
  for (const Case& c : cases) {
    auto mesh = Mesh::Quad(4, 4);
    mesh->SetTwoSided(c.twoSided);
    MeshRenderer& quad = Surface(c.name, mesh, Unlit(Color::Red));
    quad.GetTransform().SetEulerAngles(c.euler);
    quad.GetTransform().SetLocalScale(c.scale);
    Render();
    ExpectPixel(Pixel(20, 20), c.shown ? kRed : kSky, c.name);
    // Takes the quad away and runs a frame before the next case, so that a case expecting sky does
    // not see the previous quad.
    world().Destroy(quad.Object());
    game.Frames(1);
  }

  // Turned about two axes, the cube shows three of its six faces. At two triangles a face, 6 of
  // its 12 are drawn.
  MeshRenderer& box = Surface("Box", Mesh::Cube(Vec3{4.0f}), Unlit(Color::Green));
  box.GetTransform().SetEulerAngles({30, 40, 0});
  Render();
  ExpectPixel(Pixel(20, 20), kGreen, "a cube seen from outside");
  EXPECT_EQ(renderer().Stats().triangles, 6) << "three faces seen, three turned away";
}

TEST_F(RendererTest, LitSurfacesAreShadedByTheLightAndUnlitOnesAreNot) {
  struct Case {
    const char* name;
    Vec3 direction;
    Color color;
    float ambient;
    Rgba8 expected;
  };
  // The ambient share is a floor and the light fills the rest. At 45 degrees that is 0.2 + 0.8 *
  // 0.707 = 0.766, times 255 about 195; with the light from behind the surface only 0.2 * 255 = 51
  // is left. Orange has no ambient share, so its green is 0.5 * 255, rounded to 128.
  const std::vector<Case> cases{
      {"light from behind the camera", {0, 0, 1}, Color::White, 0.2f, kWhite},
      {"light against the camera: only the ambient share", {0, 0, -1}, Color::White, 0.2f, {51, 51, 51, 255}},
      {"light at 45 degrees", {1, 0, 1}, Color::White, 0.2f, {195, 195, 195, 255}},
      {"orange light", {0, 0, 1}, {1, 0.5f, 0, 1}, 0.0f, {255, 128, 0, 255}},
  };
  MeshRenderer& lit = Surface("Lit", Mesh::Quad(4, 4), Material::Create(Material::kLit), {-5, 0, 0});
  Surface("Unlit", Mesh::Quad(4, 4), Unlit(Color::White), {5, 0, 0});
  for (const Case& c : cases) {
    renderer().SetLight({c.direction, c.color, c.ambient});
    Render();
    ExpectPixel(PixelOf({-5, 0, 0}), c.expected, c.name);
    ExpectPixel(PixelOf({5, 0, 0}), kWhite, std::string(c.name) + ", unlit");
  }

  // Seen from behind, a flat surface is lit on its back.
  lit.GetTransform().SetEulerAngles({0, 180, 0});
  // The quad now has its back to the camera and the light comes from the camera's side. Shading by
  // the unflipped normal would leave only the ambient 51 instead of white.
  renderer().SetLight({{0, 0, 1}, Color::White, 0.2f});
  Render();
  ExpectPixel(PixelOf({-5, 0, 0}), kWhite, "back of a flat surface facing the light");
}

TEST_F(RendererTest, ALightWithoutADirectionIsRefused) {
  testing_support::ExpectErrorLines({"Renderer: ignored a light without a usable direction or ambient share"});
  const DirectionalLight before = renderer().Light();
  // A zero vector has no direction to normalise, and a NaN would spread into every shade worked
  // out from it. Both calls must log an error and leave the old light in place.
  renderer().SetLight({{0, 0, 0}, Color::Red, 0.5f});
  renderer().SetLight({{std::numeric_limits<float>::quiet_NaN(), 0, 1}, Color::Red, 0.5f});
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 2u);
  EXPECT_EQ(renderer().Light().direction, before.direction);
  EXPECT_EQ(renderer().Light().ambient, before.ambient);
  // A usable direction of any length is accepted and normalised, (0, -2, 0) to (0, -1, 0), and an
  // ambient share of 7 is clamped to 1.
  renderer().SetLight({{0, -2, 0}, Color::White, 7.0f});
  EXPECT_EQ(renderer().Light().direction, Vec3(0, -1, 0));
  EXPECT_EQ(renderer().Light().ambient, 1.0f);
}

TEST_F(RendererTest, TheMainTextureStandsUprightAndItsScaleAndOffsetPickAPart) {
  auto material = Unlit(Color::White);
  material->SetMainTexture(Quarters());
  Surface("Picture", Mesh::Quad(8, 8), material);
  Render();
  // The quad covers columns and rows 12 to 27, and the points two units out on both axes are the
  // middles of its quarters, well away from the texel borders.
  ExpectPixel(PixelOf({-2, 2, 0}), kRed, "top left");
  ExpectPixel(PixelOf({2, 2, 0}), kGreen, "top right");
  ExpectPixel(PixelOf({-2, -2, 0}), kBlue, "bottom left");
  ExpectPixel(PixelOf({2, -2, 0}), kWhite, "bottom right");

  material->SetTextureScale(Material::kMainTexture, {0.5f, 0.5f});
  // Scale and offset make u run from 0.5 to 1 and v from 0 to 0.5. With v counted down from the
  // top, that is the green texel alone, so all 16 x 16 pixels must be exactly green.
  material->SetTextureOffset(Material::kMainTexture, {0.5f, 0.0f});
  material->SetMainColor({1, 1, 1, 1});
  Render();
  EXPECT_EQ(Covered(kGreen).count, 16 * 16) << "only the top-right quarter, over the whole quad";

  // The main colour multiplies the texel: white times (0, 1, 1) is cyan, while red has nothing in
  // green or blue and goes to black.
  material->SetMainColor({0, 1, 1, 1});
  material->SetTextureScale(Material::kMainTexture, {1, 1});
  material->SetTextureOffset(Material::kMainTexture, {0, 0});
  Render();
  ExpectPixel(PixelOf({2, -2, 0}), {0, 255, 255, 255}, "white texel tinted by the main colour");
  ExpectPixel(PixelOf({-2, 2, 0}), kBlack, "red texel tinted cyan");
}

TEST_F(RendererTest, AMaterialInstanceRecoloursOnlyItsOwnRenderer) {
  auto shared = Unlit(Color::Gray);
  MeshRenderer& left = Surface("Left", Mesh::Quad(4, 4), shared, {-5, 0, 0});
  Surface("Right", Mesh::Quad(4, 4), shared, {5, 0, 0});
  // Asking for the instance gives this renderer a copy of its own, so from here on neither this
  // change nor a later one to the shared material crosses over.
  left.MaterialInstance()->SetMainColor(Color::Red);
  Render();
  ExpectPixel(PixelOf({-5, 0, 0}), kRed, "left, through its own copy");
  ExpectPixel(PixelOf({5, 0, 0}), {128, 128, 128, 255}, "right, still shared");

  shared->SetMainColor(Color::Blue);
  Render();
  ExpectPixel(PixelOf({-5, 0, 0}), kRed, "left keeps its copy");
  ExpectPixel(PixelOf({5, 0, 0}), kBlue, "right follows the shared material");
}

TEST_F(RendererTest, BlendShapesMoveWhatIsDrawnEvenFromOutsideTheView) {
  // A quad far off to the right whose only shape brings it to the middle of the screen.
  auto mesh = Mesh::Create("slide");
  std::vector<Vec3> positions = Mesh::Quad(4, 4)->Positions();
  // Moves the quad to x = 28 to 32, while the view ends at 10. Culling by the unmoved vertices
  // would therefore drop it even at full weight.
  for (Vec3& p : positions) p.x += 30;
  mesh->SetVertices(positions, Mesh::Quad()->Normals(), Mesh::Quad()->Uvs());
  mesh->SetTriangles(Mesh::Quad()->Triangles());
  mesh->SetTwoSided(true);
  // One offset for each of the quad's four vertices. A weight of 100 applies it whole, -30, which
  // cancels the shift above.
  mesh->AddBlendShape("slide in", std::vector<Vec3>(4, Vec3{-30, 0, 0}));
  auto& slide = Surface<SkinnedMeshRenderer>("Slide", mesh, Unlit(Color::Green));

  Render();
  EXPECT_EQ(renderer().Stats().surfaces, 0) << "out of view";
  slide.SetBlendShapeWeight(0, 100);
  Render();
  ExpectPixel(Pixel(20, 20), kGreen, "slid in");
  EXPECT_EQ(Covered(kGreen).count, 8 * 8);
  // At 90 the offset is -27, so the quad's centre sits at x = 3, 6 pixels right of the middle. Its
  // left edge moves from column 16 to 22.
  slide.SetBlendShapeWeight(0, 90);
  Render();
  const Coverage moved = Covered(kGreen);
  EXPECT_EQ(moved.left, 20 - 4 + 6) << "three units short of the middle";
}

TEST_F(RendererTest, ExtraMaterialSlotsLayerOverTheLastSubMesh) {
  auto base = Unlit(Color::Blue);
  // The quad has a single sub-mesh, so a second material draws the same triangles once more at the
  // same depth. The layer must win that tie, in both projections, or it would never show.
  MeshRenderer& plane = Surface("Hair plane", Mesh::Quad(8, 8), base);
  for (const bool orthographic : {true, false}) {
    camera->SetOrthographic(orthographic);
    const std::string seen = orthographic ? " (orthographic)" : " (perspective)";
    plane.SetSharedMaterials({base, Unlit(Color::Red)});
    Render();
    ExpectPixel(Pixel(20, 20), kRed, "an opaque layer covers the base" + seen);

    plane.SetSharedMaterials({base, Unlit(Color::Red.WithAlpha(0.5f))});
    Render();
    ExpectPixel(Pixel(20, 20), {128, 0, 127, 255}, "a half-clear layer blends over the base" + seen);
    // Surfaces are counted by material slot, not by object: one plane, two slots.
    EXPECT_EQ(renderer().Stats().surfaces, 2);
  }
}

TEST_F(RendererTest, SeeThroughSurfacesBlendOverSolidOnesMadeAfterThem) {
  // Made before the wall it is seen through, so drawing in order of creation would blend it with
  // the sky. It is see-through by its main colour's alpha; the sticker below is so by its material
  // kind and texture.
  Surface("Glass", Mesh::Quad(4, 4), Unlit(Color::Red.WithAlpha(0.5f)), {0, 0, -2});
  Surface("Wall", Mesh::Quad(8, 8), Unlit(Color::Blue));
  auto layer = Material::Create(Material::kSeeThrough);
  layer->SetMainTexture(Texture::Solid(1, 1, Color::Green.WithAlpha(0.5f)));
  Surface("Sticker", Mesh::Quad(2, 2), layer, {0, 0, -3});
  Render();
  // Inside the glass, which reaches x = 2, and outside the sticker, which reaches x = 1.
  ExpectPixel(PixelOf({1.5f, 0, 0}), {128, 0, 127, 255}, "glass over the wall");
  // The sticker is nearer, so it goes over the glass: half green over (half red over blue).
  ExpectPixel(Pixel(20, 20), {64, 128, 63, 255}, "sticker over glass over wall");
}

TEST_F(RendererTest, SeeThroughSurfacesBehindSolidOnesAreHiddenByThem) {
  Surface("Body", Mesh::Quad(4, 4), Unlit(Color::Blue));
  auto hair = Material::Create(Material::kSeeThrough);
  hair->SetMainTexture(Texture::Solid(1, 1, Color::Green.WithAlpha(0.5f)));
  // Made after the body, drawn after it, and still behind it.
  Surface("Hair", Mesh::Quad(8, 8), hair, {0, 0, 2});
  for (const bool perspective : {false, true}) {
    SCOPED_TRACE(perspective ? "perspective" : "orthographic");
    camera->SetOrthographic(!perspective);
    Render();
    ExpectPixel(PixelOf({0, 0, 0}), kBlue, "the body before the hair");
    // Half green over the sky (20, 40, 60) gives (10, 147.5, 30). The point is taken on the hair's
    // own plane, z = 2, so that perspective finds the right pixel; the body's edge, seen from
    // there, reaches 2 * 12 / 10 = 2.4, short of 3.
    ExpectPixel(PixelOf({3, 0, 2}), {10, 148, 30, 255}, "the hair beside the body");
  }
}

TEST_F(RendererTest, TrianglesReachingBehindTheCameraAreCutAtTheNearPlane) {
  camera->SetOrthographic(false);
  // One unit above the floor and over its middle part: the floor runs from z = -50 to 50, so its
  // triangles reach 40 units behind the camera. Projected without being cut, those corners would
  // come out mirrored.
  camera->GetTransform().SetPosition({0, 1, -10});
  MeshRenderer& floor = Surface("Floor", Mesh::Quad(100, 100), Unlit(Color::Green));
  floor.GetTransform().SetEulerAngles({90, 0, 0});
  Render();
  // The camera looks level, so the horizon is at the middle of the picture, between the rows
  // tested. The outer columns check that the cut leaves no gap at the sides.
  for (int x : {0, 20, 39}) {
    ExpectPixel(Pixel(x, 39), kGreen, "bottom row, column " + std::to_string(x));
    ExpectPixel(Pixel(x, 23), kGreen, "just below the horizon, column " + std::to_string(x));
    ExpectPixel(Pixel(x, 16), kSky, "just above the horizon, column " + std::to_string(x));
    ExpectPixel(Pixel(x, 0), kSky, "top row, column " + std::to_string(x));
  }
}

// What could be drawn here is red and at the middle of the view, so one surface slipping through
// would break the sky count. Being incomplete is not an error, and the log must stay empty.
TEST_F(RendererTest, IncompleteSurfacesDrawNothing) {
  Surface("No mesh", nullptr, Unlit(Color::Red));
  Surface("No material", Mesh::Quad(4, 4), nullptr);
  Surface("No triangles", Mesh::Create("empty"), Unlit(Color::Red));
  MeshRenderer& noSlots = Surface("No slots", Mesh::Quad(4, 4), Unlit(Color::Red));
  noSlots.SetSharedMaterials({});
  MeshRenderer& off = Surface("Switched off", Mesh::Quad(4, 4), Unlit(Color::Red));
  off.SetEnabled(false);
  Surface("Hidden", Mesh::Quad(4, 4), Unlit(Color::Red)).Object().SetActive(false);
  Render();
  EXPECT_EQ(Covered(kSky).count, kSize * kSize);
  EXPECT_EQ(renderer().Stats().surfaces, 0);
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 0u);
}

// ---- particles and sprites ----------------------------------------------------------------

TEST_F(RendererTest, ParticlesAreRoundDotsHiddenBehindNearerSurfaces) {
  SceneObject& holder = world().CreateObject("Trailparticle");
  ParticleEffect& effect = holder.AddComponent<ParticleEffect>();
  // One particle from the burst and none after it, standing still at the origin. The lifetime of
  // 10 keeps it alive through the frames run below.
  effect.burstCount = 1;
  effect.emissionRate = 0;
  effect.startSpeed = 0;
  effect.startSize = 4;
  effect.startColor = Color::Yellow;
  effect.startLifetime = 10;
  effect.loop = false;
  game.Frames(3);
  ASSERT_EQ(effect.LiveCount(), 1);

  Render();
  ExpectPixel(Pixel(20, 20), Color::Yellow.ToRgba8(), "the dot's middle");
  // The dot is 4 units across, a radius of 4 pixels. This pixel's centre is 3.5 pixels off on both
  // axes, about 4.95 from the middle: inside the dot's square but outside its circle.
  ExpectPixel(Pixel(23, 16), kSky, "the corner of its square");
  EXPECT_EQ(renderer().Stats().particles, 1);

  Surface("Screen", Mesh::Quad(8, 8), Unlit(Color::Blue), {0, 0, -1});
  Render();
  ExpectPixel(Pixel(20, 20), kBlue, "behind a nearer surface");
}

struct SpriteCase {
  const char* name;
  Vec2 pivot;
  bool flipX;
  int left, top;  // where the red half of the 8 x 4 pixel sprite begins
  // The test compares left with the leftmost edge of both colours together and this with red
  // alone. They part only in the flipped case, 26 and 30, where green comes first.
  int redLeft;
};

class SpritePlacementTest : public RendererTest, public ::testing::WithParamInterface<SpriteCase> {};

// The sprite is 2 x 1 texels (red, green) at half a texel a unit: 4 x 2 units, 8 x 4 pixels.
TEST_P(SpritePlacementTest, ASpriteLandsWhereItsPivotAndScaleSay) {
  const SpriteCase& c = GetParam();
  auto texture = Texture::Create(2, 1, "redgreen");
  texture->SetPixel(0, 0, kRed);
  texture->SetPixel(1, 0, kGreen);
  SpriteRenderer& sprite = SpriteAt("Icon", Sprite::FromTexture(texture, c.pivot, 0.5f), {5, 5, 0});
  sprite.SetFlipX(c.flipX);
  Render();
  const Coverage red = Covered(kRed);
  const Coverage green = Covered(kGreen);
  EXPECT_EQ(red.count, 16);
  EXPECT_EQ(green.count, 16);
  // With a centred pivot the 8 x 4 sprite starts half its size before pixel (30, 10), at 26 and 8.
  // With the pivot at the bottom left it starts at column 30 and ends above row 10, so its top is
  // row 6.
  EXPECT_EQ(std::min(red.left, green.left), c.left);
  EXPECT_EQ(red.top, c.top);
  EXPECT_EQ(red.bottom, c.top + 3);
  EXPECT_EQ(red.left, c.redLeft);
  EXPECT_EQ(renderer().Stats().sprites, 1);
}

// The object at world (5, 5) is drawn at pixel (30, 10).
INSTANTIATE_TEST_SUITE_P(Pivots, SpritePlacementTest,
                         ::testing::Values(SpriteCase{"Centre", {0.5f, 0.5f}, false, 26, 8, 26},
                                           SpriteCase{"BottomLeft", {0, 0}, false, 30, 6, 30},
                                           SpriteCase{"TopRight", {1, 1}, false, 22, 10, 22},
                                           SpriteCase{"CentreFlipped", {0.5f, 0.5f}, true, 26, 8, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, SpritesTurnedOrSeenInPerspectiveAreStillDrawn) {
  SpriteRenderer& sprite = SpriteAt("Star", Sprite::FromTexture(Texture::Solid(4, 4, Color::Green), {0.5f, 0.5f}, 1), {});
  sprite.GetTransform().SetEulerAngles({0, 0, 45});
  Render();
  ExpectPixel(Pixel(20, 20), kGreen, "middle of the turned sprite");
  // The pixel's centre is 4.95 pixels from the middle along the diagonal. The upright 8 x 8 sprite
  // reaches 5.66 that way, the turned one only 4.
  ExpectPixel(Pixel(16, 16), kSky, "where the upright sprite's corner would be");
  // Turning keeps the area at 8 x 8 = 64; the margin of 6 allows for pixels cut by the slanted
  // edges.
  EXPECT_NEAR(Covered(kGreen).count, 64, 6);

  sprite.GetTransform().SetEulerAngles({0, 0, 0});
  camera->SetOrthographic(false);
  Render();
  ExpectPixel(Pixel(20, 20), kGreen, "through a perspective camera");
  // Half a unit past the sprite and looking away from it along +Z.
  camera->GetTransform().SetPosition({0, 0, 0.5f});
  Render();
  EXPECT_EQ(Covered(kGreen).count, 0) << "behind the camera";
}

TEST_F(RendererTest, SpritesDrawBySortingOrderThenFarthestFirstOverTheSurfaces) {
  struct Case {
    const char* name;
    int redOrder, greenOrder;
    float redZ, greenZ;
    Rgba8 onTop;
  };
  const std::vector<Case> cases{
      {"higher order on top though farther", 1, 0, 5, -5, kRed},
      {"lower order below though nearer", -1, 0, -5, 5, kGreen},
      {"same order: the nearer on top", 0, 0, -5, 5, kRed},
      {"same order and distance: the one made later on top", 0, 0, 0, 0, kGreen},
  };
  // Nearer to the camera than the sprites in all the cases, yet it must not hide them: sprites go
  // over surfaces whatever their depth, unlike the particles above.
  Surface("Backdrop", Mesh::Quad(8, 8), Unlit(Color::Blue), {0, 0, -8});
  for (const Case& c : cases) {
    auto block = [](const Color& color) { return Sprite::FromTexture(Texture::Solid(2, 2, color), {0.5f, 0.5f}, 1); };
    SpriteRenderer& red = SpriteAt("Red", block(Color::Red), {0, 0, c.redZ});
    SpriteRenderer& green = SpriteAt("Green", block(Color::Green), {0, 0, c.greenZ});
    red.SetSortingOrder(c.redOrder);
    green.SetSortingOrder(c.greenOrder);
    Render();
    ExpectPixel(Pixel(20, 20), c.onTop, c.name);
    // Both must be gone before the next case, whose sprites are drawn at the same pixel.
    world().Destroy(red.Object());
    world().Destroy(green.Object());
    game.Frames(1);
  }
}

TEST_F(RendererTest, TheToolLayerDrawsOverTheDefaultLayerWhateverTheOrder) {
  auto block = [](const Color& color) { return Sprite::FromTexture(Texture::Solid(2, 2, color), {0.5f, 0.5f}, 1); };
  SpriteRenderer& held = SpriteAt("Held", block(Color::Red), {0, 0, 5});
  SpriteRenderer& mouth = SpriteAt("Mouth", block(Color::Green), {0, 0, -5});
  // The mouth is nearer and has the higher order, so it wins within one layer. The held sprite can
  // come out on top only if the layer is compared before either of these.
  mouth.SetSortingOrder(9);
  held.SetSortingLayerName("Tool");
  Render();
  ExpectPixel(Pixel(20, 20), kRed, "on the tool layer");
  held.SetSortingLayerName("Default");
  Render();
  ExpectPixel(Pixel(20, 20), kGreen, "back on the default layer");

  testing_support::ExpectErrorLines({"sorting layer 'Front' does not exist"});
  // An unknown name is refused with one error, and the sprite stays on the layer it had.
  held.SetSortingLayerName("Front");
  EXPECT_EQ(held.SortingLayerName(), "Default");
  EXPECT_EQ(testing_support::ErrorLinesWith("sorting layer 'Front'"), 1);
}

TEST_F(RendererTest, ASpriteClippedByMasksShowsOnlyInsideThem) {
  // A 10 x 10 unit green sprite; a 4 x 4 mask over its right half's middle.
  SpriteRenderer& thorn = SpriteAt("Thorn", Sprite::FromTexture(Texture::Solid(10, 10, Color::Green), {0.5f, 0.5f}, 1), {});
  SceneObject& pad = world().CreateObject("Pad");
  pad.transform.SetPosition({3, 0, 0});
  // The mask's size is in units: centred on x = 3 it covers x = 1 to 5, columns 22 to 29, and 8
  // rows. That gives the 8 x 8 pixels and the two edges expected below.
  pad.AddComponent<SpriteMask>().size = {4, 4};

  Render();
  // A mask affects only sprites that ask for it; this one has not yet, so all its 20 x 20 pixels
  // show.
  EXPECT_EQ(Covered(kGreen).count, 20 * 20) << "not clipped: the mask plays no part";

  thorn.SetMaskInteraction(MaskInteraction::VisibleInsideMask);
  Render();
  const Coverage inside = Covered(kGreen);
  EXPECT_EQ(inside.count, 8 * 8);
  EXPECT_EQ(inside.left, 20 + 2);
  EXPECT_EQ(inside.right, 20 + 9);

  pad.SetActive(false);
  Render();
  EXPECT_EQ(Covered(kGreen).count, 0) << "no mask on: a clipped sprite shows nowhere";
}

TEST_F(RendererTest, SpritesWithoutAPictureDrawNothing) {
  SpriteAt("Empty", nullptr, {});
  // This sprite exists and only its texture is missing, a separate case from having no sprite at
  // all.
  SpriteAt("No texture", Sprite::FromTexture(nullptr), {});
  Render();
  EXPECT_EQ(renderer().Stats().sprites, 0);
  EXPECT_EQ(Covered(kSky).count, kSize * kSize);
}

// ---- UI ----------------------------------------------------------------------------------

// A canvas at one unit a pixel, with a 20 x 20 image in the middle of the screen: pixels
// 10..29 each way.
class UiDrawTest : public RendererTest {
 protected:
  UiDrawTest() {
    // Fills the whole view, 40 units against 20, so a pixel the UI leaves alone is red.
    Surface("Scene", Mesh::Quad(40, 40), Unlit(Color::Red));
    SceneObject& root = world().CreateObject("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetScaling(CanvasScaling::ConstantPixelSize);
    SceneObject& object = root.CreateChild("Panel");
    RectBox& box = object.AddComponent<RectBox>();
    // With both anchors at the canvas corner, the position counts from that corner in pixels and
    // the size delta is the full size: 20 minus and plus 10 gives pixels 10 to 29.
    box.SetAnchors(Vec2(0.0f), Vec2(0.0f));
    box.SetAnchoredPosition({20, 20});
    box.SetSizeDelta({20, 20});
    image = &object.AddComponent<Image>();
  }

  // Whether each quarter of the image shows it: top left, top right, bottom left, bottom right.
  std::array<bool, 4> QuartersShown(Rgba8 color) {
    // The pixels are the middles of the quarters, five from the nearest edge, so an exact
    // comparison does not depend on how borders are drawn.
    return {Pixel(15, 15) == color, Pixel(25, 15) == color, Pixel(15, 25) == color, Pixel(25, 25) == color};
  }

  Image* image = nullptr;
};

TEST_F(UiDrawTest, ImagesGoOverTheSceneInTheirColourOrTheirSprite) {
  image->color = Color::Blue;
  Render();
  EXPECT_EQ(QuartersShown(kBlue), (std::array<bool, 4>{true, true, true, true}));
  const Coverage blue = Covered(kBlue);
  EXPECT_EQ(blue.left, 10);
  EXPECT_EQ(blue.right, 29);
  EXPECT_EQ(blue.top, 10);
  EXPECT_EQ(blue.bottom, 29);
  ExpectPixel(Pixel(5, 5), kRed, "the scene around it");
  EXPECT_EQ(renderer().Stats().uiGraphics, 1);

  // White multiplies the texels by one, so the picture must come out in its own colours, exactly.
  image->color = Color::White;
  image->sprite = Quarters();
  Render();
  EXPECT_EQ(Pixel(15, 15), kRed);
  EXPECT_EQ(Pixel(25, 15), kGreen);
  EXPECT_EQ(Pixel(15, 25), kBlue);
  EXPECT_EQ(Pixel(25, 25), kWhite);

  image->sprite = nullptr;
  // The group's alpha applies to the image on the same object. Half white over the red scene
  // leaves red at 255 and brings the other two channels to 127.5, rounded to 128.
  image->Object().AddComponent<UiGroup>().SetAlpha(0.5f);
  Render();
  ExpectPixel(Pixel(20, 20), {255, 128, 128, 255}, "white at half alpha over red");
  image->GetComponent<UiGroup>()->SetAlpha(0.0f);
  Render();
  EXPECT_EQ(Pixel(20, 20), kRed) << "a faded-out panel";
}

TEST_F(UiDrawTest, FillAmountsShowThePartTheyName) {
  struct Case {
    const char* name;
    FillMethod method;
    float amount;
    std::array<bool, 4> shown;
  };
  // With no fill method the amount is ignored, so 0.3 still shows everything. Radial fills turn
  // clockwise from the top: 0.25 is the top right quarter, and 0.75 adds bottom right and bottom
  // left, leaving out the top left.
  const std::vector<Case> cases{
      {"no fill", FillMethod::None, 0.3f, {true, true, true, true}},
      {"left half", FillMethod::Horizontal, 0.5f, {true, false, true, false}},
      {"bottom half", FillMethod::Vertical, 0.5f, {false, false, true, true}},
      {"nothing horizontal", FillMethod::Horizontal, 0.0f, {false, false, false, false}},
      {"a quarter turn from the top", FillMethod::Radial, 0.25f, {false, true, false, false}},
      {"three quarters of a turn", FillMethod::Radial, 0.75f, {false, true, true, true}},
      {"a whole turn", FillMethod::Radial, 1.0f, {true, true, true, true}},
      {"no turn", FillMethod::Radial, 0.0f, {false, false, false, false}},
  };
  image->color = Color::Green;
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->SetFillAmount(c.amount);
    Render();
    EXPECT_EQ(QuartersShown(kGreen), c.shown) << c.name;
  }
}

TEST_F(UiDrawTest, TextLabelsDrawTheirTextInsideTheirBox) {
  image->color = Color::Black;
  SceneObject& labelObject = image->Object().CreateChild("Coins");
  TextLabel& label = labelObject.AddComponent<TextLabel>();
  label.color = Color::White;
  label.SetFontSize(12);
  Render();
  // Counts whatever is neither panel nor scene, so the grey rims of the glyphs are measured along
  // with their white cores.
  const auto inked = [](Rgba8 pixel) { return pixel != kBlack && pixel != kRed; };
  EXPECT_EQ(Covered(inked).count, 0) << "no text yet";

  label.text = "88";
  Render();
  const Coverage text = Covered(inked);
  EXPECT_GT(text.count, 10);
  EXPECT_GE(text.left, 10);
  EXPECT_LE(text.right, 29);
  EXPECT_GE(text.top, 10);
  EXPECT_LE(text.bottom, 29);
  // The middle of the inked box is compared with the middle of the panel; the margin of 2 pixels
  // leaves room for the shapes of the glyphs.
  EXPECT_NEAR((text.left + text.right) / 2.0, 20.0, 2.0) << "centred";
  EXPECT_EQ(renderer().Stats().uiGraphics, 2);
}

// ---- capture ----------------------------------------------------------------------------

TEST_F(RendererTest, ACaptureDrawsTheSceneAsItStandsAndSurvivesAPngRoundTrip) {
  testing_support::ExpectErrorLines({"/missing/shot.png\": No such file or directory"});
  Surface("Picture", Mesh::Quad(8, 8), [] {
    auto material = Unlit(Color::White);
    material->SetMainTexture(Quarters());
    return material;
  }());
  Render();
  // Changed after the last Render, so a capture that merely copied the existing frame would still
  // have the sky in its corner.
  camera->SetClearColor(Color::Magenta);
  const auto shot = renderer().Capture();
  // The sizes are settled first because std::equal below is given no end for its second range and
  // reads as many bytes from it as the first one has.
  ASSERT_EQ(shot->Width(), kSize);
  ASSERT_EQ(shot->Height(), kSize);
  EXPECT_EQ(shot->GetPixel(0, 0), Color::Magenta.ToRgba8()) << "a capture draws first";
  EXPECT_TRUE(std::equal(shot->Data().begin(), shot->Data().end(), renderer().Frame().Data().begin()));

  const auto file = game.DataDirectory() / "shot.png";
  ASSERT_TRUE(renderer().CaptureToPng(file));
  // PNG is lossless, so what is read back must match the shot byte for byte, not just within a
  // tolerance.
  const auto read = ReadPng(file);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Width(), kSize);
  EXPECT_TRUE(std::equal(read->Data().begin(), read->Data().end(), shot->Data().begin()));

  // The copy is the caller's: drawing again leaves it alone.
  camera->SetClearColor(Color::Green);
  renderer().Render();
  EXPECT_EQ(shot->GetPixel(0, 0), Color::Magenta.ToRgba8());

  // The folder "missing" is not created for the caller: the write fails, the call returns false,
  // and the log names the file.
  EXPECT_FALSE(renderer().CaptureToPng(game.DataDirectory() / "missing" / "shot.png"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "shot.png"));
}

}  // namespace
}  // namespace engine
