/*
 * Assembles the cat's wearable items from simple meshes and hands them to GameController as one
 * list per category. A group function creates a hidden parent object for an item, hangs the
 * coloured parts under it and returns the parents in pick order, so switching one object shows or
 * hides the whole item. Costumes are placed in the cat's root frame and everything else in the
 * body's, with head and neck positions derived from shared constants. BuildWardrobe runs the
 * groups and then adds the sparkle effects.
 */
#include "game/scenes/DressUpWardrobe.h"

#include <cmath>
#include <string>

#include "engine/mesh.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/art/CatFaceLayout.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/VectorArt.h"

namespace {

using engine::Color;
using engine::Mesh;
using engine::SceneObject;
using engine::Vec3;
using scenekit::MaterialPtr;
using scenekit::Plain;
using scenekit::Shape;
namespace palette = art::palette;

// The cat's build, in its body's frame: where the head sits and how big it is, and the
// paws the shoes go on. The face looks along -Z.
constexpr Vec3 kHead{0, 4.5f, 0.3f};
constexpr float kHeadRadius = 2.8f;
// 4.5 plus 2.8 times 0.94 gives 7.132, a little below the full radius at 7.3. Crowns, hats and the
// bun are placed from this height, so changing the head moves them along.
constexpr float kHeadTop = kHead.y + kHeadRadius * 0.94f;
// Just above the lowest point of the head's sphere, which is 4.5 minus 2.8, or 1.7.
constexpr float kNeck = 1.85f;
// The first two are the front paws, at negative z, the side the face looks to; the last two are
// the back paws.
const Vec3 kPaws[] = {{-1.1f, -3.7f, -1.2f}, {1.1f, -3.7f, -1.2f}, {-1.6f, -3.6f, 0.9f}, {1.6f, -3.6f, 0.9f}};

// Overwrites both scale and rotation. Wrapping a part that was already scaled discards the earlier
// scale, and leaving out the turn resets it to zero. The part is returned so that calls can be
// nested.
SceneObject& Scaled(SceneObject& part, Vec3 scale, Vec3 turn = Vec3(0.0f)) {
  part.transform.SetLocalScale(scale);
  part.transform.SetLocalEulerAngles(turn);
  return part;
}

// The parent is switched off before parts are added, so the item stays out of sight until its
// parent is activated.
SceneObject& Item(SceneObject& parent, const std::string& name) {
  SceneObject& item = parent.CreateChild(name);
  item.SetActive(false);
  return item;
}

// Size is the radius times the scale along each axis: the gown's bodice, 2.2 with a y scale of
// 1.2, reaches 2.64 up and down from its centre.
SceneObject& Ball(SceneObject& item, const char* name, const MaterialPtr& look, Vec3 at, float radius, Vec3 scale = Vec3(1.0f)) {
  return Scaled(Shape(item, name, Mesh::Sphere(radius, 20, 10), {look}, at), scale);
}

SceneObject& Drum(SceneObject& item, const char* name, const MaterialPtr& look, Vec3 at, float radius, float height,
                  Vec3 turn = Vec3(0.0f)) {
  return Scaled(Shape(item, name, Mesh::Cylinder(radius, height, 28), {look}, at), Vec3(1.0f), turn);
}

// A bow of two loops and a knot, facing the camera.
void Bow(SceneObject& item, const MaterialPtr& look, Vec3 at, float size) {
  // For a size of 0.4 the loops sit 0.3 to either side, tilted 20 degrees in opposite directions
  // so that they mirror each other.
  for (const float side : {-1.0f, 1.0f})
    Scaled(Ball(item, side < 0 ? "LoopLeft" : "LoopRight", look, at + Vec3(side * size * 0.75f, 0, 0), size),
           {1.0f, 0.7f, 0.5f}, {0, 0, side * 20.0f});
  // The knot is moved towards the camera and reaches 0.65 of the size forward, past the loops'
  // 0.5, so it is not buried between them.
  Ball(item, "Knot", look, at + Vec3(0, 0, -size * 0.2f), size * 0.45f);
}

// Returned as gown, cape, raincoat, the order of the pictures on the costume shelf. A pick sends
// an index, so the two orders have to change together.
GameController::Objects Costumes(SceneObject& cat) {
  // The cat's root frame: its body stands 4 up, as the top and bottom do.
  const Vec3 torso{0, 3.2f, 0.4f};
  SceneObject& gown = Item(cat, "Gown");
  const auto silk = Plain("GownSilk", palette::Candy);
  Ball(gown, "Bodice", silk, torso, 2.2f, {1.0f, 1.2f, 1.0f});
  Drum(gown, "Skirt", silk, {0, 1.1f, 0.4f}, 2.7f, 2.2f);
  Drum(gown, "Hem", Plain("GownHem", palette::CandyDark), {0, 0.05f, 0.4f}, 2.8f, 0.25f);
  Bow(gown, Plain("GownBow", palette::Paper), torso + Vec3(0, 1.3f, -2.1f), 0.4f);

  SceneObject& cape = Item(cat, "Cape");
  const auto velvet = Plain("CapeVelvet", palette::Coral);
  Ball(cape, "Vest", Plain("CapeVest", palette::Sky), torso, 2.15f, {1.0f, 1.22f, 1.0f});
  Scaled(Shape(cape, "Cloak", Mesh::Cube({4.8f, 5.2f, 0.3f}), {velvet}, {0, 2.8f, 2.5f}), Vec3(1.0f), {-10, 0, 0});
  // 5.6 here is 1.6 in the body's frame, close to kNeck; a body-frame height needs 4 added before
  // it is used in this function.
  Drum(cape, "Collar", Plain("CapeCollar", palette::CoralDark), {0, 5.6f, 0.4f}, 1.9f, 0.5f);
  Ball(cape, "Clasp", Plain("CapeClasp", palette::Sunshine), {0, 5.4f, -1.5f}, 0.35f);

  SceneObject& raincoat = Item(cat, "Raincoat");
  const auto rubber = Plain("RaincoatRubber", palette::Sunshine);
  Ball(raincoat, "Coat", rubber, torso + Vec3(0, -0.2f, 0), 2.3f, {1.05f, 1.35f, 1.05f});
  Drum(raincoat, "Hem", Plain("RaincoatHem", palette::SunshineDark), {0, 0.7f, 0.4f}, 2.2f, 0.5f);
  // The buttons run down the front at heights 4.2, 3.3 and 2.4.
  for (int i = 0; i < 3; ++i)
    Ball(raincoat, "Button", Plain("RaincoatButton", palette::Aqua), {0, 4.2f - i * 0.9f, -1.95f}, 0.22f);
  return {&gown, &cape, &raincoat};
}

// The height of a pair is a vertical scale for the upper, not a length: 0.85 times 1.3 makes the
// boots reach 1.105 from their centre, against 0.51 for the sneakers.
GameController::Objects Shoes(SceneObject& body) {
  struct Pair {
    const char* name;
    Color colour, sole;
    float height;
  };
  const Pair pairs[] = {{"Sneakers", palette::Aqua, palette::Paper, 0.6f},
                        {"Boots", palette::FurCocoa, palette::Ink, 1.3f},
                        {"BalletShoes", palette::Candy, palette::CandyDark, 0.45f}};
  GameController::Objects shoes;
  for (const Pair& pair : pairs) {
    SceneObject& item = Item(body, pair.name);
    const auto upper = Plain(std::string(pair.name) + "Upper", pair.colour);
    const auto sole = Plain(std::string(pair.name) + "Sole", pair.sole);
    // All four shoes and soles hang under one item, so a pair is worn or removed as a whole, and
    // they share the pair's two materials.
    for (const Vec3& paw : kPaws) {
      Ball(item, "Shoe", upper, paw + Vec3(0, -0.1f, -0.1f), 0.85f, {1.05f, pair.height, 1.3f});
      Drum(item, "Sole", sole, paw + Vec3(0, -0.55f, -0.1f), 0.85f, 0.2f);
    }
    shoes.push_back(&item);
  }
  return shoes;
}

GameController::Objects Glasses(SceneObject& body) {
  // Converts the eye's v in the face layout to a height: v grows downwards, so a value under 0.5
  // lands above 4.4. Only the first eye is read, which takes both eyes to be level.
  const float eyes = 4.4f + (0.5f - art::face::kEyes[0].v) * art::face::kHeight;
  GameController::Objects glasses;
  for (const char* picture : {"dressup/glasses-round", "dressup/glasses-heart", "dressup/glasses-sun"}) {
    // The material is see-through so that the face shows around and between the drawn lenses.
    auto look = engine::Material::Create(engine::Material::kSeeThrough, picture);
    look->SetMainTexture(art::VectorTexture(picture, 256, 128));
    // Drops the 8 characters of "dressup/", leaving names such as "glasses-round". Another folder
    // name would need another count.
    SceneObject& item = Item(body, std::string(picture).substr(8));
    // The head's front is at 0.3 minus 2.8, or -2.5, so the quad floats 0.28 ahead of it. Its 2 to
    // 1 shape matches the 256 by 128 texture.
    Shape(item, "Lenses", Mesh::Quad(3.2f, 1.6f), {look}, {0, eyes, -2.78f});
    glasses.push_back(&item);
  }
  return glasses;
}

// The three bow materials are handed to the meshes here, so they must already be set on the game.
GameController::Objects NeckBands(SceneObject& body, const GameController& game) {
  // The collar's band, the strap under it and its bow take the bow materials' pictures.
  SceneObject& collar = Item(body, "BowCollar");
  Drum(collar, "Band", game.BowBand, {0, kNeck, 0.3f}, 1.95f, 0.45f);
  Drum(collar, "Strap", game.NecKBand, {0, kNeck - 0.28f, 0.3f}, 1.85f, 0.12f);
  // The band's front is at -1.65, and the bow's centre lies 0.1 further out so that it stands on
  // the band.
  Bow(collar, game.Bow, {0, kNeck, -1.75f}, 0.55f);

  SceneObject& scarf = Item(body, "Scarf");
  const auto wool = Plain("ScarfWool", palette::Grass);
  Drum(scarf, "Wrap", wool, {0, kNeck, 0.3f}, 2.05f, 0.8f);
  // The loose end hangs below the wrap, off to one side and tilted 12 degrees, with its centre
  // ahead of the wrap's front at -1.75.
  Scaled(Shape(scarf, "End", Mesh::Capsule(0.35f, 2.2f, 12, 4), {Plain("ScarfEnd", palette::GrassDark)}, {0.9f, kNeck - 1.1f, -1.9f}),
         Vec3(1.0f), {0, 0, 12});
  return {&collar, &scarf};
}

// Brown curls, a red bob and a blond bun, as their buttons show them.
GameController::Objects Hairs(SceneObject& body) {
  GameController::Objects hairs;
  SceneObject& curls = Item(body, "CurlyHair");
  const auto cocoa = Plain("CurlyHairColour", palette::FurCocoa);
  // Seven curls arch over the head: x goes from -2.1 to 2.1, and the squared term lowers the outer
  // ones from 2.2 to about 1.67. Odd curls sit 0.15 further back, which breaks up the line.
  for (int i = 0; i < 7; ++i) {
    const float x = -2.1f + i * 0.7f;
    Ball(curls, "Curl", cocoa, kHead + Vec3(x, 2.2f - 0.12f * x * x, -0.4f + 0.15f * (i % 2)), 0.75f);
  }
  hairs.push_back(&curls);

  SceneObject& bob = Item(body, "BobHair");
  const auto red = Plain("BobHairColour", palette::CoralDark);
  // The cap is wider than the head but shifted back, so its front ends at -1.8 while the face
  // reaches -2.5 and stays uncovered.
  Ball(bob, "Cap", red, kHead + Vec3(0, 0.75f, 0.9f), 3.0f, {1.04f, 0.8f, 1.0f});
  Scaled(Ball(bob, "Fringe", red, kHead + Vec3(0, 2.1f, -1.6f), 1.2f), {2.0f, 0.5f, 0.8f});
  hairs.push_back(&bob);

  SceneObject& bun = Item(body, "BunHair");
  const auto blond = Plain("BunHairColour", palette::Sunshine);
  Ball(bun, "Cap", blond, kHead + Vec3(0, 1.0f, 0.8f), 2.8f, {1.04f, 0.8f, 1.0f});
  // Set above kHeadTop, at about 8.03, so that it rises out of the cap.
  Ball(bun, "Bun", blond, {0, kHeadTop + 0.9f, 0.6f}, 1.05f);
  Bow(bun, Plain("BunBow", palette::Candy), {0, kHeadTop + 0.2f, -0.4f}, 0.35f);
  hairs.push_back(&bun);
  return hairs;
}

GameController::Objects Crowns(SceneObject& body) {
  struct Metal {
    const char* name;
    Color colour, jewel;
  };
  const Metal metals[] = {{"GoldCrown", palette::Sunshine, palette::Candy},
                          {"SilverCrown", palette::Steel, palette::Aqua},
                          {"RoseCrown", palette::Candy, palette::Sunshine}};
  GameController::Objects crowns;
  for (const Metal& metal : metals) {
    SceneObject& item = Item(body, metal.name);
    const auto shine = Plain(std::string(metal.name) + "Metal", metal.colour);
    const auto jewel = Plain(std::string(metal.name) + "Jewel", metal.jewel);
    const Vec3 at{0, kHeadTop + 0.1f, 0.3f};
    Drum(item, "Band", shine, at, 1.3f, 0.7f);
    // Five points follow the band's front curve: the middle one is at z -0.9 and the outer two at
    // -0.65. A point's tip is about 1.1 above the band's centre, where its jewel sits at 1.15.
    for (int i = 0; i < 5; ++i) {
      const float x = -1.0f + i * 0.5f;
      Scaled(Ball(item, "Point", shine, at + Vec3(x, 0.6f, -0.9f + 0.25f * x * x), 0.28f), {1.0f, 1.8f, 1.0f});
      Ball(item, "Jewel", jewel, at + Vec3(x, 1.15f, -0.9f + 0.25f * x * x), 0.16f);
    }
    crowns.push_back(&item);
  }
  return crowns;
}

GameController::Objects HeadBands(SceneObject& body) {
  struct Band {
    const char* name;
    Color colour, ornament;
  };
  const Band bands[] = {{"BowHeadBand", palette::Candy, palette::CandyDark},
                        {"FlowerHeadBand", palette::Grass, palette::Sunshine},
                        {"StarHeadBand", palette::Aqua, palette::Sunshine}};
  GameController::Objects headBands;
  for (const Band& band : bands) {
    SceneObject& item = Item(body, band.name);
    const auto ribbon = Plain(std::string(band.name) + "Ribbon", band.colour);
    const auto ornament = Plain(std::string(band.name) + "Ornament", band.ornament);
    // A hoop over the head from ear to ear, just in front of the ears.
    Drum(item, "Hoop", ribbon, kHead + Vec3(0, 0.5f, -0.6f), 2.75f, 0.4f, {90, 0, 0});
    const Vec3 side = kHead + Vec3(1.4f, 2.3f, -1.2f);
    // The first letter of the band's name picks the ornament: B a bow, F a flower, anything else a
    // star. Renaming a band can therefore change its look.
    if (band.name[0] == 'B') {
      Bow(item, ornament, side, 0.5f);
    } else if (band.name[0] == 'F') {
      for (int i = 0; i < 5; ++i) {
        // 1.2566 radians is a fifth of a full turn, so the five petals close the circle.
        const float a = static_cast<float>(i) * 1.2566f;
        Ball(item, "Petal", Plain("FlowerPetal", palette::Paper), side + Vec3(0.45f * std::cos(a), 0.45f * std::sin(a), 0), 0.3f);
      }
      Ball(item, "Heart", ornament, side + Vec3(0, 0, -0.15f), 0.28f);
    } else {
      Scaled(Ball(item, "Star", ornament, side, 0.55f), {1.0f, 1.0f, 0.4f}, {0, 0, 45});
      Scaled(Ball(item, "Star2", ornament, side, 0.55f), {1.0f, 1.0f, 0.4f});
    }
    headBands.push_back(&item);
  }
  return headBands;
}

GameController::Objects Hats(SceneObject& body) {
  SceneObject& topHat = Item(body, "TopHat");
  const auto felt = Plain("TopHatFelt", palette::Ink);
  Drum(topHat, "Brim", felt, {0, kHeadTop - 0.2f, 0.3f}, 2.1f, 0.18f);
  Drum(topHat, "Crown", felt, {0, kHeadTop + 1.1f, 0.3f}, 1.35f, 2.4f);
  // Slightly wider than the crown, 1.38 against 1.35, so the ribbon shows outside the felt.
  Drum(topHat, "Ribbon", Plain("TopHatRibbon", palette::Candy), {0, kHeadTop + 0.2f, 0.3f}, 1.38f, 0.4f);

  // Rings of shrinking width in two colours read as a striped party cone.
  SceneObject& party = Item(body, "PartyCone");
  const MaterialPtr stripes[] = {Plain("PartyConeStripe", palette::Grape), Plain("PartyConeStripe2", palette::Sunshine)};
  constexpr int kRings = 8;
  // Widths fall from 1.3 to 0.1625 and never reach zero, as i stops at 7. The float cast keeps the
  // division from rounding to zero, and the rise of 0.38 equals a ring's height, so the rings
  // stack without gaps.
  for (int i = 0; i < kRings; ++i)
    Drum(party, "Ring", stripes[i % 2], {0, kHeadTop + 0.1f + i * 0.38f, 0.2f}, 1.3f * (1.0f - i / float(kRings)), 0.38f);
  Ball(party, "Pompom", Plain("PartyConePompom", palette::Candy), {0, kHeadTop + 0.2f + kRings * 0.38f, 0.2f}, 0.4f);

  SceneObject& beret = Item(body, "Beret");
  // The scale flattens the ball to about 0.74 above and below its centre, and the offset and tilt
  // make it slouch to one side.
  Scaled(Ball(beret, "Felt", Plain("BeretFelt", palette::Coral), {0.4f, kHeadTop + 0.1f, 0.3f}, 2.3f), {1.0f, 0.32f, 1.0f},
         {0, 0, -12});
  Ball(beret, "Stalk", Plain("BeretStalk", palette::CoralDark), {0.5f, kHeadTop + 0.85f, 0.3f}, 0.2f);
  return {&topHat, &party, &beret};
}

// A burst of sparkles played each time something goes on.
SceneObject& Sparkles(SceneObject& at, const char* name, Vec3 where, Color colour) {
  return scenekit::Effect(at, name, where, scenekit::EffectLook::Puff(colour)).Object();
}

}  // namespace

// Cat and CatBody are dereferenced unchecked, so both must exist. The lists are replaced, not
// extended: a second call on the same cat would leave the first set of objects under it, no longer
// listed.
void BuildWardrobe(GameController& game) {
  SceneObject& cat = *game.Cat;
  SceneObject& body = *game.CatBody;
  game.costumes = Costumes(cat);
  game.Shoes = Shoes(body);
  game.Glasses = Glasses(body);
  game.neckBands = NeckBands(body, game);
  game.hairs = Hairs(body);
  game.Crowns = Crowns(body);
  game.HeadBands = HeadBands(body);
  game.Hats = Hats(body);
  // The bursts are children of the body and sit in front of it, at negative z, with the head's one
  // raised to kHeadTop.
  game.DressUpParticles = &Sparkles(body, "DressUpParticles", {0, 0, -3.0f}, palette::Sunshine);
  game.GlassesParticles = &Sparkles(body, "GlassesParticles", {0, 4.6f, -3.2f}, palette::Aqua);
  game.HeadParticles = &Sparkles(body, "HeadParticles", {0, kHeadTop, -1.0f}, palette::Candy);
}
