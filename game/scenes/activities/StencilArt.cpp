/*
 * Draws the stencil designs by testing each texel against simple shape formulas. A Design is a
 * list of stamped shapes in one colour; the same design is rendered as a cut-out layer, as a spray
 * can's label for the face sets, and onto the skin for the finished face. The sets are drawn once,
 * on first use, and kept; each later call copies them and redoes only the finished faces for the
 * skin it is given. The frosted sheets are also made once, while FacingQuad builds a new mesh at
 * each call.
 */
#include "game/scenes/activities/StencilArt.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "game/scenes/art/ProceduralTextures.h"
#include "game/scenes/art/VectorArt.h"

namespace stencil_art {

namespace {

using engine::Color;

constexpr int kFaceSize = 128;
// The band covers half of the face's height (0.2 to 0.7) with 64 rows, so its texels are as fine
// as those of the 128-row face.
constexpr int kBandWidth = 128, kBandHeight = 64;
constexpr float kPi = std::numbers::pi_v<float>;

// A shape in a unit box: x to the right, y upwards, both from -1 to 1.
using Shape = std::function<bool(float x, float y)>;

// The inside of the curve (a² + b² - 1)³ = a²b³, which is about 1.14 wide each way; the factor
// 1.15 brings that just within the unit box.
bool Heart(float x, float y) {
  const float a = x * 1.15f, b = y * 1.15f + 0.25f;
  return std::pow(a * a + b * b - 1.0f, 3.0f) - a * a * b * b * b <= 0.0f;
}

// Five points, one straight up. There the angle is pi, the fraction is 0.5 and spike is 0, so the
// limit is the full 1.0; halfway between points spike is 1 and the limit falls to 0.42. The added
// 10 keeps fmod's input positive, since the angle can go below zero.
bool Star(float x, float y) {
  const float r = std::hypot(x, y);
  const float angle = std::atan2(y, x) + kPi / 2.0f;
  const float spike = std::fabs(std::fmod(angle * 5.0f / (2.0f * kPi) + 10.0f, 1.0f) - 0.5f) * 2.0f;
  return r < 0.42f + 0.58f * (1.0f - spike) * (1.0f - spike);
}

// Over a full turn |cos(2.5 * angle)| rises five times, giving five petals that reach from 0.55 to
// 1.0. It is zero at both pi and -pi, so no seam shows where atan2 jumps.
bool Flower(float x, float y) {
  const float r = std::hypot(x, y);
  const float angle = std::atan2(y, x);
  return r < 0.3f || r < 0.55f + 0.45f * std::fabs(std::cos(angle * 2.5f));
}

bool Dot(float x, float y) { return std::hypot(x, y) < 1.0f; }
bool Diamond(float x, float y) { return std::fabs(x) * 1.6f + std::fabs(y) < 1.0f; }
// A unit disc with a smaller disc, set to the upper right, bitten out of it.
bool Moon(float x, float y) { return std::hypot(x, y) < 1.0f && std::hypot(x - 0.45f, y - 0.2f) > 0.8f; }
// A round belly below, and above it straight sides that meet in a point at y = 1.
bool Drop(float x, float y) { return y < 0.0f ? std::hypot(x, y + 0.1f) < 0.7f : std::fabs(x) < 0.7f * (1.0f - y); }
bool Triangle(float x, float y) { return y > -0.8f && std::fabs(x) < (0.9f - y) * 0.55f; }
bool Bolt(float x, float y) {
  // The middle line leans the same way in both halves but jumps from -0.2 to 0.2 on passing below
  // y = 0, which makes the zigzag.
  const float edge = y > 0.0f ? -0.2f + y * 0.5f : 0.2f + y * 0.5f;
  return std::fabs(y) < 1.0f && std::fabs(x - edge) < 0.28f;
}
// The overlap of two circles: a lens lying on its side, 0.5 high each way, with its ends cut off
// at 0.6.
bool Leaf(float x, float y) { return std::hypot(x, y - 0.6f) < 1.1f && std::hypot(x, y + 0.6f) < 1.1f && std::fabs(x) < 0.6f; }

// One shape laid at a spot of the face, in face coordinates, `size` across.
struct Stamp {
  Shape shape;
  float u, v, size;
};

struct Design {
  std::vector<Stamp> stamps;
  Color colour;
  bool Covers(float u, float v) const {
    for (const Stamp& stamp : stamps) {
      const float half = stamp.size * 0.5f;
      // Outside its own square a stamp covers nothing, even where the formula would say yes.
      if (std::fabs(u - stamp.u) > half || std::fabs(v - stamp.v) > half) continue;
      // Face v runs down but shape y runs up, hence the minus. For a stamp at v = 0.2 of size
      // 0.16, the point v = 0.12 gives y = 1, the top.
      if (stamp.shape((u - stamp.u) / half, -(v - stamp.v) / half)) return true;
    }
    return false;
  }
};

// Stamps on both sides of the face, mirrored about its middle.
std::vector<Stamp> Pair(const Shape& shape, float u, float v, float size) {
  // The mirrored stamp goes to 1 - u, so 0.2 pairs with 0.8, and flips x so that lopsided shapes
  // such as Moon face each other. It keeps its own copy of the shape because the stamp outlives
  // this call.
  return {{shape, u, v, size}, {[shape](float x, float y) { return shape(-x, y); }, 1.0f - u, v, size}};
}

std::vector<Stamp> Join(std::vector<Stamp> a, const std::vector<Stamp>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A design over the part of the face from (u0, v0) to (u1, v1), on nothing.
TexturePtr DesignTexture(const std::string& name, const Design& design, int width, int height, float v0, float v1) {
  auto texture = engine::Texture::Create(width, height, name);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      // Samples at texel centres: with 64 rows from 0.2 to 0.7 the first row reads v = 0.204.
      // Columns span the whole width of the face whatever the band.
      const float v = v0 + (v1 - v0) * (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
      texture->SetPixel(x, y, design.Covers(u, v) ? design.colour : Color::Clear);
    }
  return texture;
}

TexturePtr FinishedFace(const std::string& name, const std::vector<Design>& designs, const TexturePtr& skin) {
  return art::Drawn(name, kFaceSize, [&](float u, float v) {
    Color texel = skin->Sample(u, v, engine::FilterMode::Nearest);
    // Later designs overwrite earlier ones, so their order in the set decides what lies on top.
    for (const Design& design : designs)
      if (design.Covers(u, v)) texel = design.colour;
    return texel;
  });
}

// The can: the drawn spray can in the spray's colour, with the design in white on its label
// (the label's band, in the drawing, runs from 96 to 206 of its 256 units of height).
TexturePtr Label(const std::string& name, const Design& design) {
  constexpr int kWidth = 96, kHeight = 192;
  // The design is painted on a copy, so the drawing's own texture stays unmarked.
  TexturePtr can = art::VectorTexture("tools/stencilcan", kWidth, kHeight, {{"label", design.colour}})->Copy();
  can->SetName(name);
  // The label shows only the first stamp, which for a Pair is the unmirrored one; a design
  // therefore needs at least one stamp.
  const Shape shape = design.stamps.front().shape;
  const float top = 96.0f / 256.0f, bottom = 206.0f / 256.0f, middle = (top + bottom) * 0.5f;
  for (int y = static_cast<int>(top * kHeight) + 4; y < static_cast<int>(bottom * kHeight) - 4; ++y)
    for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x) {
      const float across = (static_cast<float>(x) + 0.5f) / kWidth - 0.5f;
      const float down = (static_cast<float>(y) + 0.5f) / kHeight - middle;
      // The factor 5 lets the shape reach 0.2 of the picture each way from the label's middle.
      if (shape(across * 5.0f, -down * 5.0f)) can->SetPixel(x, y, Color::White);
    }
  return can;
}

struct NamedDesign {
  const char* name;
  Design design;
};

// The sets as drawn, with the designs each one lays on the face; the finished faces are
// laid on the skin the cat wears when the activity comes.
template <class Layer>
struct DrawnSets {
  std::vector<Layer> sets;
  // Runs parallel to sets: laid[i] holds the designs of sets[i], in the order of its stencils.
  std::vector<std::vector<Design>> laid;
};

template <class Layer>
std::vector<Layer> Finished(const DrawnSets<Layer>& drawn, const char* name, TexturePtr skin) {
  if (!skin) skin = art::FaceTones().front();
  // Works on a copy, so the kept sets never hold a finished face made for an earlier skin.
  std::vector<Layer> sets = drawn.sets;
  for (size_t s = 0; s < sets.size(); ++s) sets[s].FinalStencil = FinishedFace(name + std::to_string(s), drawn.laid[s], skin);
  return sets;
}

DrawnSets<FaceLayer1> DrawFaceSets() {
  const Color pink{0.96f, 0.35f, 0.6f, 1.0f}, red{0.9f, 0.15f, 0.25f, 1.0f}, gold{1.0f, 0.78f, 0.1f, 1.0f},
      violet{0.6f, 0.3f, 0.9f, 1.0f}, green{0.2f, 0.7f, 0.35f, 1.0f}, sky{0.25f, 0.6f, 0.95f, 1.0f};
  const std::vector<std::vector<NamedDesign>> sets = {
      {{"HeartCheeks", {Pair(Heart, 0.22f, 0.68f, 0.2f), pink}}, {"HeartBrow", {{{Heart, 0.5f, 0.2f, 0.16f}}, red}}},
      {{"StarEyes", {Join(Pair(Star, 0.14f, 0.36f, 0.14f), Pair(Star, 0.3f, 0.2f, 0.1f)), gold}}},
      {{"FlowerCheeks", {Pair(Flower, 0.2f, 0.7f, 0.22f), violet}},
       {"Leaves", {Join(Pair(Leaf, 0.08f, 0.6f, 0.1f), Pair(Leaf, 0.33f, 0.82f, 0.1f)), green}}},
      {{"RainDrops", {Join(Pair(Drop, 0.2f, 0.65f, 0.12f), Pair(Drop, 0.35f, 0.8f, 0.09f)), sky}},
       {"Bolt", {{{Bolt, 0.5f, 0.22f, 0.2f}}, gold}},
       {"MoonCheek", {{{Moon, 0.8f, 0.72f, 0.16f}}, violet}}},
  };
  DrawnSets<FaceLayer1> built;
  for (size_t s = 0; s < sets.size(); ++s) {
    FaceLayer1 set;
    std::vector<Design> laid;
    for (const NamedDesign& named : sets[s]) {
      FaceLayer2 stencil;
      stencil.StencilTexture = DesignTexture(std::string("FaceStencil") + named.name, named.design, kFaceSize,
                                             kFaceSize, 0.0f, 1.0f);
      stencil.SprayTexture = Label(std::string("SprayLabel") + named.name, named.design);
      stencil.StencilColor = named.design.colour;
      set.Stencils.push_back(std::move(stencil));
      // Pushed in step with the stencils, so the finished face is layered in the order they are
      // listed.
      laid.push_back(named.design);
    }
    built.sets.push_back(std::move(set));
    built.laid.push_back(std::move(laid));
  }
  return built;
}

// Stamps must stay within the eye band: the stencil texture is cut at its edges, while the
// finished face would still show the whole stamp. Order matters too, as a set's index goes into
// its finished face's name; the newcomer's set is at index 8.
DrawnSets<EyeLayer1> DrawEyeSets() {
  // Around the eyes at (0.31, 0.42) and (0.69, 0.42): above the lid, beside it, below it.
  const std::vector<std::vector<NamedDesign>> sets = {
      {{"EyeStars", {Pair(Star, 0.16f, 0.34f, 0.1f), {1.0f, 0.8f, 0.15f, 1.0f}}}},
      {{"EyeHearts", {Pair(Heart, 0.18f, 0.52f, 0.1f), {0.95f, 0.3f, 0.55f, 1.0f}}}},
      {{"EyeDots", {Join(Pair(Dot, 0.2f, 0.3f, 0.05f), Join(Pair(Dot, 0.27f, 0.27f, 0.05f), Pair(Dot, 0.34f, 0.27f, 0.05f))),
                    {0.3f, 0.75f, 0.95f, 1.0f}}}},
      {{"EyeDiamonds", {Pair(Diamond, 0.15f, 0.44f, 0.1f), {0.55f, 0.9f, 0.95f, 1.0f}}},
       {"BrowDots", {Pair(Dot, 0.31f, 0.28f, 0.05f), {0.9f, 0.9f, 1.0f, 1.0f}}}},
      {{"EyeMoons", {Pair(Moon, 0.16f, 0.36f, 0.11f), {0.65f, 0.4f, 0.95f, 1.0f}}}},
      {{"EyeTriangles", {Pair(Triangle, 0.31f, 0.58f, 0.1f), {0.2f, 0.75f, 0.45f, 1.0f}}}},
      {{"EyeBolts", {Pair(Bolt, 0.14f, 0.42f, 0.12f), {1.0f, 0.55f, 0.1f, 1.0f}}}},
      {{"EyeFlowers", {Pair(Flower, 0.17f, 0.5f, 0.11f), {0.95f, 0.45f, 0.75f, 1.0f}}},
       {"EyeLeaves", {Pair(Leaf, 0.1f, 0.38f, 0.07f), {0.25f, 0.7f, 0.35f, 1.0f}}}},
      // The newcomer's set: two stencils, so the first run shows a sheet after a sheet.
      {{"WelcomeHearts", {Pair(Heart, 0.17f, 0.36f, 0.1f), {0.95f, 0.25f, 0.45f, 1.0f}}},
       {"WelcomeStars", {Pair(Star, 0.2f, 0.54f, 0.09f), {1.0f, 0.82f, 0.2f, 1.0f}}}},
      {{"EyeDrops", {Pair(Drop, 0.31f, 0.58f, 0.08f), {0.3f, 0.55f, 0.95f, 1.0f}}}},
  };
  DrawnSets<EyeLayer1> built;
  for (size_t s = 0; s < sets.size(); ++s) {
    EyeLayer1 set;
    std::vector<Design> laid;
    for (const NamedDesign& named : sets[s]) {
      EyeLayer2 stencil;
      // Drawn white at full alpha: the layer's colour is the stencil's own.
      Design white = named.design;
      white.colour = Color::White;
      stencil.StencilTexture = DesignTexture(std::string("EyeStencil") + named.name, white, kBandWidth, kBandHeight,
                                             kEyeBandTop, kEyeBandBottom);
      stencil.TextureColor = named.design.colour;
      set.Stencils.push_back(std::move(stencil));
      // The coloured design goes here, not the white copy, because the finished face takes its
      // colour from it.
      laid.push_back(named.design);
    }
    built.sets.push_back(std::move(set));
    built.laid.push_back(std::move(laid));
  }
  return built;
}

// Frosted plastic: pale, not quite clear, a little brighter towards its rim.
TexturePtr Sheet(const std::string& name, int width, int height) {
  auto texture = engine::Texture::Create(width, height, name);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
      const float rim = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
      const float frost = 0.03f * std::sin(u * 53.0f + v * 31.0f);
      // The outer 3% is more opaque: on a side of 128 texels that is the four nearest each edge.
      const float alpha = rim < 0.03f ? 0.9f : 0.72f;
      texture->SetPixel(x, y, Color(0.86f + frost, 0.93f + frost, 1.0f, alpha));
    }
  return texture;
}

}  // namespace

std::vector<FaceLayer1> FaceSets(const TexturePtr& skin) {
  // Drawn without a skin, so one drawing serves every skin; Finished adds the part that depends on
  // it.
  static const DrawnSets<FaceLayer1> drawn = DrawFaceSets();
  return Finished(drawn, "FaceStencilFinal", skin);
}

std::vector<EyeLayer1> EyeSets(const TexturePtr& skin) {
  static const DrawnSets<EyeLayer1> drawn = DrawEyeSets();
  return Finished(drawn, "EyeStencilFinal", skin);
}

TexturePtr FaceSheet() {
  // Each caller gets this same texture, so a change to its pixels would show wherever the sheet is
  // used.
  static const TexturePtr sheet = Sheet("FaceStencilSheet", kFaceSize, kFaceSize);
  return sheet;
}

TexturePtr EyeSheet() {
  static const TexturePtr sheet = Sheet("EyeStencilSheet", kBandWidth, kBandHeight);
  return sheet;
}

std::shared_ptr<engine::Mesh> FacingQuad(float width, float height, float u0, float u1, float v0, float v1) {
  const float w = width * 0.5f, h = height * 0.5f;
  // Seen from +Z, the picture's left is at +X.
  std::vector<engine::Vec3> positions{{w, h, 0.0f}, {-w, h, 0.0f}, {-w, -h, 0.0f}, {w, -h, 0.0f}};
  std::vector<engine::Vec3> normals(4, engine::Vec3(0.0f, 0.0f, 1.0f));
  // v0 goes to the upper corners because the picture's v runs downwards.
  std::vector<engine::Vec2> uvs{{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  auto mesh = engine::Mesh::Create("FacingQuad");
  mesh->SetVertices(std::move(positions), std::move(normals), std::move(uvs));
  mesh->SetTriangles({0, 2, 1, 0, 3, 2});
  // It can be seen from behind too, where the picture appears mirrored.
  mesh->SetTwoSided(true);
  return mesh;
}

}  // namespace stencil_art
