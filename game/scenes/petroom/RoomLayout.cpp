/*
 * Builds the pet room from simple meshes and drawn textures: a wall and floor, two decor spots and
 * a window with four choices each, and a cat. BuildRoom collects the choices in a Room, whose
 * slots keep items or textures in step with their thumbnails, so one index serves both lists. The
 * items of a slot share one position and start inactive, so showing two at once would run them
 * into each other. The order of adding matters beyond this code too, because the interface goes by
 * position when it puts prices on choices.
 */
#include "game/scenes/petroom/RoomLayout.h"

#include <cmath>
#include <functional>

#include "engine/mesh.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/art/CatModel.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ProceduralTextures.h"

namespace petroom {

namespace {

using engine::Color;
using engine::Mesh;
using engine::SceneObject;
using engine::Vec3;
using scenekit::Plain;
using scenekit::Shape;
namespace palette = art::palette;

// The level of the floor's upper face; items placed at this height stand on it.
constexpr float kFloorY = -14.0f;
constexpr float kWallZ = -36.0f;
// The wall's face is 5.75 behind these spots. The deepest item, the cat tree with its base of 8,
// reaches 4 back, so there is room to spare.
constexpr Vec3 kRightSpot{15.19f, kFloorY, -30.0f};
constexpr Vec3 kLeftSpot{-16.9f, kFloorY, -30.0f};
// Set 0.6 in front of the wall's centre: a frame 0.4 thick then has its back at -35.6, just clear
// of the wall's face at -35.75.
constexpr Vec3 kWindowSpot{-1.0f, 4.0f, kWallZ + 0.6f};
constexpr int kThumb = 128;

// A choice's thumbnail: the item's shape drawn in its colours on a light card.
using Drawing = std::function<bool(float u, float v)>;
// The shape is a yes or no test at each point, so a thumbnail has two colours. Shapes are written
// with v = 0 at the foot and 1 at the top.
std::shared_ptr<engine::Texture> Thumbnail(const std::string& name, Color ink, const Drawing& inside) {
  return art::Drawn("Thumb" + name, kThumb, [=](float u, float v) {
    // Drawn upright: v runs down the texture.
    return inside(u, 1.0f - v) ? ink : palette::Cream;
  });
}

bool InBox(float u, float v, float u0, float v0, float u1, float v1) { return u >= u0 && u <= u1 && v >= v0 && v <= v1; }
bool InCircle(float u, float v, float cu, float cv, float r) { return std::hypot(u - cu, v - cv) <= r; }

// Creates the empty holder for an item, switched off; pieces added to it afterwards are placed
// relative to its spot.
SceneObject& Item(SceneObject& room, const std::string& name, Vec3 at) {
  SceneObject& item = room.CreateChild(name);
  item.transform.SetLocalPosition(at);
  item.SetActive(false);
  return item;
}

// Adds to both lists together, which keeps an item and its thumbnail at the same index. The choice
// takes its name from the object, so renaming the object renames the choice.
void Add(ObjectSlot& slot, SceneObject& item, std::shared_ptr<engine::Texture> thumbnail) {
  slot.items.push_back(&item);
  slot.choices.push_back({item.Name(), std::move(thumbnail)});
}

// ---- decor -------------------------------------------------------------------------------

SceneObject& CatTree(SceneObject& room, Vec3 at) {
  // Heights are measured from the floor, so a piece that stands on it is centred at half its
  // height: the post, 15 tall, at 7.5, and the base, 1 tall, at 0.5.
  SceneObject& tree = Item(room, "CatTree", at);
  const auto sisal = Plain("Sisal", palette::Cream), plush = Plain("Plush", palette::Grape);
  Shape(tree, "Post", Mesh::Cylinder(0.8f, 15.0f), {sisal}, {0, 7.5f, 0});
  Shape(tree, "Base", Mesh::Cube({8, 1, 8}), {plush}, {0, 0.5f, 0});
  Shape(tree, "LowDeck", Mesh::Cube({6, 0.8f, 5}), {plush}, {1.5f, 7, 0});
  Shape(tree, "TopDeck", Mesh::Cube({5, 0.8f, 5}), {plush}, {-1, 14.5f, 0});
  Shape(tree, "Ball", Mesh::Sphere(0.9f), {Plain("ToyBall", palette::Candy)}, {2.8f, 5.0f, 2.0f});
  return tree;
}

// Serves both sides of the room; the materials carry the plant's name, so the two plants' pots and
// leaves are named apart.
SceneObject& Plant(SceneObject& room, const std::string& name, Vec3 at, Color pot) {
  SceneObject& plant = Item(room, name, at);
  Shape(plant, "Pot", Mesh::Cylinder(2.2f, 4.0f), {Plain(name + "Pot", pot)}, {0, 2, 0});
  const auto leaves = Plain(name + "Leaves", palette::Grass), dark = Plain(name + "Dark", palette::GrassDark);
  Shape(plant, "Leaves", Mesh::Sphere(3.6f), {leaves}, {0, 8, 0});
  Shape(plant, "LeavesLeft", Mesh::Sphere(2.4f), {dark}, {-2.2f, 6, 0.5f});
  Shape(plant, "LeavesRight", Mesh::Sphere(2.6f), {dark}, {2.2f, 10, 0});
  return plant;
}

SceneObject& Lamp(SceneObject& room, Vec3 at) {
  SceneObject& lamp = Item(room, "FloorLamp", at);
  const auto steel = Plain("LampSteel", palette::Steel);
  Shape(lamp, "Foot", Mesh::Cylinder(2.5f, 0.6f), {steel}, {0, 0.3f, 0});
  Shape(lamp, "Pole", Mesh::Cylinder(0.35f, 13.0f), {steel}, {0, 6.5f, 0});
  Shape(lamp, "Shade", Mesh::Cylinder(3.0f, 3.5f), {Plain("LampShade", palette::Sunshine)}, {0, 13.5f, 0});
  // The shade is a solid cylinder with its lower edge at 11.75, so the bulb is centred just below
  // that, at 11.6, and most of it shows. Being unlit, it keeps its full white whatever the
  // lighting.
  Shape(lamp, "Bulb", Mesh::Sphere(1.1f), {Plain("Bulb", Color::White, engine::Material::kUnlit)}, {0, 11.6f, 0});
  return lamp;
}

SceneObject& Bookshelf(SceneObject& room, Vec3 at) {
  SceneObject& shelf = Item(room, "Bookshelf", at);
  Shape(shelf, "Case", Mesh::Cube({9, 15, 3}), {Plain("ShelfWood", palette::CoralDark)}, {0, 7.5f, 0});
  const Color books[] = {palette::Candy, palette::Aqua, palette::Sunshine, palette::Grape, palette::Grass};
  // Adding the row number shifts the colours by one book per shelf, so no colour stands directly
  // above itself: the lowest row starts with Candy, the next with Aqua. Books are centred at depth
  // 1.6 and stick out 0.4 from the case's face at 1.5.
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 5; ++i)
      Shape(shelf, "Book", Mesh::Cube({1.2f, 3.4f, 0.6f}), {Plain("Book", books[(i + row) % 5])},
            {-3.2f + 1.6f * static_cast<float>(i), 2.4f + 4.8f * static_cast<float>(row), 1.6f});
  return shelf;
}

SceneObject& CatBed(SceneObject& room, Vec3 at) {
  SceneObject& bed = Item(room, "CatBed", at);
  Shape(bed, "Rim", Mesh::Cylinder(5.0f, 2.6f), {Plain("BedRim", palette::Candy)}, {0, 1.3f, 4});
  // The rim is a solid disc with its top at 2.6, not a ring. The cushion reaches 2.9, and that
  // extra 0.3 is the part that shows.
  Shape(bed, "Cushion", Mesh::Cylinder(4.0f, 2.8f), {Plain("BedCushion", palette::Blush)}, {0, 1.5f, 4});
  Shape(bed, "Mouse", Mesh::Sphere(0.8f), {Plain("ToyMouse", palette::Steel)}, {2, 3.4f, 4.5f});
  return bed;
}

SceneObject& Scratcher(SceneObject& room, Vec3 at) {
  SceneObject& scratcher = Item(room, "Scratcher", at);
  Shape(scratcher, "Board", Mesh::Cube({7, 1, 7}), {Plain("ScratchBoard", palette::Aqua)}, {0, 0.5f, 0});
  Shape(scratcher, "Post", Mesh::Cylinder(1.4f, 9.0f), {Plain("ScratchRope", palette::Cream)}, {0, 5.5f, 0});
  // Centred 1 above the post's end at 10, so the ball swallows the end and no join is seen.
  Shape(scratcher, "Top", Mesh::Sphere(2.0f), {Plain("ScratchTop", palette::Candy)}, {0, 11, 0});
  return scratcher;
}

SceneObject& Armchair(SceneObject& room, Vec3 at) {
  SceneObject& chair = Item(room, "Armchair", at);
  const auto cloth = Plain("ChairCloth", palette::Aqua), dark = Plain("ChairDark", palette::AquaDark);
  Shape(chair, "Seat", Mesh::Cube({9, 3.5f, 7}), {cloth}, {0, 2.5f, 1});
  Shape(chair, "Back", Mesh::Cube({9, 9, 2}), {dark}, {0, 6, -2.5f});
  // The arms start 4.2 from the middle while the seat reaches 4.5, an overlap that leaves no gap
  // between them.
  Shape(chair, "ArmLeft", Mesh::Cube({1.6f, 5, 7}), {dark}, {-5, 3.5f, 1});
  Shape(chair, "ArmRight", Mesh::Cube({1.6f, 5, 7}), {dark}, {5, 3.5f, 1});
  Shape(chair, "Pillow", Mesh::Sphere(1.6f), {Plain("ChairPillow", palette::Sunshine)}, {2, 5.5f, 0});
  return chair;
}

// ---- windows -----------------------------------------------------------------------------

SceneObject& Window(SceneObject& room, const std::string& name) {
  // The windows share this spot, on the wall and not the floor, so their pieces are placed about
  // the window's middle, with +z towards the room.
  SceneObject& window = Item(room, name, kWindowSpot);
  return window;
}

// Made on the first call and shared by the windows from then on, so a change to this material
// shows in each of them. Frame() works the same way.
const scenekit::MaterialPtr& Glass() {
  static const scenekit::MaterialPtr glass = Plain("WindowGlass", palette::Sky, engine::Material::kUnlit);
  return glass;
}
const scenekit::MaterialPtr& Frame() {
  static const scenekit::MaterialPtr frame = Plain("WindowFrame", Color::White);
  return frame;
}

SceneObject& SquareWindow(SceneObject& room) {
  SceneObject& window = Window(room, "SquareWindow");
  // The pieces are solid slabs, not cut-outs. With the same centre and depths of 0.4, 0.5 and 0.6,
  // the glass stands 0.05 proud of the frame and the bars 0.05 proud of the glass, which keeps
  // each visible.
  Shape(window, "Frame", Mesh::Cube({15, 15, 0.4f}), {Frame()});
  Shape(window, "Glass", Mesh::Cube({13, 13, 0.5f}), {Glass()});
  Shape(window, "BarAcross", Mesh::Cube({13, 0.6f, 0.6f}), {Frame()});
  Shape(window, "BarUp", Mesh::Cube({0.6f, 13, 0.6f}), {Frame()});
  Shape(window, "Sill", Mesh::Cube({17, 1, 2}), {Frame()}, {0, -8, 0.8f});
  return window;
}

SceneObject& RoundWindow(SceneObject& room) {
  SceneObject& window = Window(room, "RoundWindow");
  // Frame and glass are the same disc at two sizes. A cylinder stands upright when made, so each
  // is turned a quarter about x to face the room, and the glass is moved 0.3 forward to lie in
  // front of the frame.
  for (auto [name, radius, colour, z] : {std::tuple{"Frame", 7.8f, Frame(), 0.0f}, std::tuple{"Glass", 6.8f, Glass(), 0.3f}}) {
    SceneObject& disc = Shape(window, name, Mesh::Cylinder(radius, 0.4f, 40), {colour}, {0, 0, z});
    disc.transform.SetLocalEulerAngles({90, 0, 0});
  }
  Shape(window, "BarAcross", Mesh::Cube({13.6f, 0.6f, 0.8f}), {Frame()}, {0, 0, 0.3f});
  return window;
}

SceneObject& ArchedWindow(SceneObject& room) {
  SceneObject& window = Window(room, "ArchedWindow");
  Shape(window, "Frame", Mesh::Cube({12, 12, 0.4f}), {Frame()}, {0, -3, 0});
  // The box frame's top edge is at -3 + 6 = 3 and its half width is 6, so a disc of radius 6
  // centred there rounds off the top without a step at the sides.
  SceneObject& arch = Shape(window, "ArchFrame", Mesh::Cylinder(6.0f, 0.4f, 40), {Frame()}, {0, 3, 0});
  arch.transform.SetLocalEulerAngles({90, 0, 0});
  Shape(window, "Glass", Mesh::Cube({10.4f, 11, 0.5f}), {Glass()}, {0, -3, 0.1f});
  // The square pane ends at 2.5, half a unit below this disc's centre; the disc's lower half
  // covers the gap.
  SceneObject& top = Shape(window, "ArchGlass", Mesh::Cylinder(5.2f, 0.5f, 40), {Glass()}, {0, 3, 0.1f});
  top.transform.SetLocalEulerAngles({90, 0, 0});
  Shape(window, "Sill", Mesh::Cube({14, 1, 2}), {Frame()}, {0, -9.5f, 0.8f});
  return window;
}

SceneObject& TwinWindows(SceneObject& room) {
  SceneObject& window = Window(room, "TwinWindows");
  // Frames 7 wide about -4.5 and 4.5 leave a strip of wall 2 wide between them.
  for (float x : {-4.5f, 4.5f}) {
    Shape(window, "Frame", Mesh::Cube({7, 17, 0.4f}), {Frame()}, {x, 0, 0});
    Shape(window, "Glass", Mesh::Cube({5.6f, 15.6f, 0.5f}), {Glass()}, {x, 0, 0.1f});
    Shape(window, "Bar", Mesh::Cube({5.6f, 0.6f, 0.6f}), {Frame()}, {x, 2, 0.2f});
  }
  return window;
}

// ---- wall and floor patterns ---------------------------------------------------------------

using Pattern = std::function<Color(float u, float v)>;

// One texture serves as both surface and thumbnail, and both lists grow together, so an index
// picks the same pattern in either.
void AddPattern(TextureSlot& slot, const std::string& name, const Pattern& pattern) {
  auto texture = art::Drawn(name, 256, pattern);
  slot.textures.push_back(texture);
  slot.choices.push_back({name, texture});
}

// Rounds down rather than towards zero, so a negative input still lands in the repeat: -0.25 gives
// 0.75. The wavy wall needs this near v = 0, where its sine can pull the sum below zero.
float Frac(float x) { return x - std::floor(x); }

void WallPatterns(TextureSlot& walls) {
  // Eight pairs of stripes: u = 0.05 gives 0.4 and Blush, u = 0.1 gives 0.8 and Cream.
  AddPattern(walls, "StripedWall", [](float u, float) { return Frac(u * 8) < 0.5f ? palette::Blush : palette::Cream; });
  AddPattern(walls, "DottedWall", [](float u, float v) {
    return std::hypot(Frac(u * 8) - 0.5f, Frac(v * 8) - 0.5f) < 0.2f ? palette::Aqua : palette::Mint;
  });
  AddPattern(walls, "BrickWall", [](float u, float v) {
    // Odd courses move along by half a brick. At u = 0.1, v = 0.1 the row is 1.2, so course 1
    // shifts: 0.2 and 0.1 are both past the mortar limits and the point is Coral.
    const float row = v * 12, shift = static_cast<int>(row) % 2 ? 0.5f : 0.0f;
    const bool mortar = Frac(row) < 0.12f || Frac(u * 6 + shift) < 0.05f;
    return mortar ? palette::Cream : palette::Coral;
  });
  AddPattern(walls, "WavyWall", [](float u, float v) {
    return Frac(v * 8 + 0.08f * std::sin(u * 40.0f)) < 0.5f ? palette::Lilac : palette::Paper;
  });
}

void FloorPatterns(TextureSlot& floors) {
  AddPattern(floors, "PlankFloor", [](float u, float v) {
    // Each plank's end joints are moved by 0.37 of a board from its neighbour's, so they do not
    // line up: plank 0 has them at v = 0 and 0.5, plank 1 at about 0.315 and 0.815.
    const int plank = static_cast<int>(u * 6);
    const bool seam = Frac(u * 6) < 0.06f || Frac(v * 2 + 0.37f * static_cast<float>(plank)) < 0.02f;
    return seam ? palette::CoralDark : (plank % 2 ? palette::Sunshine : palette::SunshineDark);
  });
  AddPattern(floors, "TiledFloor", [](float u, float v) {
    // Adding the column and row numbers makes a checkerboard: u = v = 0.2 gives 1 + 1, even, so
    // Sky; lowering v to 0.1 gives 1 + 0, so Paper.
    return (static_cast<int>(u * 6) + static_cast<int>(v * 6)) % 2 ? palette::Paper : palette::Sky;
  });
  AddPattern(floors, "CarpetFloor", [](float u, float v) {
    // Rings around the middle, one pair of colours for each 0.1 of distance: 0.03 falls in Lilac,
    // 0.07 in Grape.
    const float ring = std::hypot(u - 0.5f, v - 0.5f);
    return Frac(ring * 10) < 0.5f ? palette::Lilac : palette::Grape;
  });
  AddPattern(floors, "StoneFloor", [](float u, float v) {
    // Round stones in rows, the odd rows moved by half a stone as in the brick wall; what lies
    // beyond 0.42 of a cell from its centre is the darker joint.
    const float row = v * 7, shift = static_cast<int>(row) % 2 ? 0.5f : 0.0f;
    return std::hypot(Frac(u * 7 + shift) - 0.5f, Frac(row) - 0.5f) < 0.42f ? palette::Steel : palette::SteelDark;
  });
}

void Shell(SceneObject& root, Room& room) {
  // The patterns have to be there before the materials, which start with the first texture of each
  // list; front() on an empty list is not allowed.
  WallPatterns(room.walls);
  FloorPatterns(room.floors);
  // The slot keeps the very material the wall is drawn with, so a texture set on it through the
  // slot changes the wall. The floor is handled alike.
  room.walls.material = scenekit::Picture("RoomWall", room.walls.textures.front());
  room.floors.material = scenekit::Picture("RoomFloor", room.floors.textures.front());
  // Raised by half its height of 90, so its foot is at floor level.
  Shape(root, "Wall", Mesh::Cube({110, 90, 0.5f}), {room.walls.material}, {0, kFloorY + 45, kWallZ});
  // Half the thickness below kFloorY puts the upper face exactly there, and 19 - 55 = -36 brings
  // the back edge to the wall.
  Shape(root, "Floor", Mesh::Cube({110, 0.5f, 110}), {room.floors.material}, {0, kFloorY - 0.25f, 19});
}

void HomeCat(SceneObject& root) {
  SceneObject& seat = root.CreateChild("Cat");
  // Turned to face the room's camera, which looks along -Z.
  seat.transform.SetLocalPosition({0, kFloorY, -16});
  seat.transform.SetLocalEulerAngles({0, 180, 0});
  seat.transform.SetLocalScale(Vec3(0.7f));
  const art::CatMaterials materials = art::MakeCatMaterials();
  art::WearFur(materials, 0);
  // The overlay stays on the face but draws nothing; the clothes below are likewise built with the
  // cat and then switched off.
  materials.faceOverlay->SetMainTexture(art::Transparent());
  art::BuildCat(seat, materials).clothes->SetActive(false);
}

}  // namespace

// The room comes back with its decor and windows still switched off, and with plain pointers to
// objects under `root`, so it is of use only as long as they exist.
Room BuildRoom(SceneObject& root) {
  Room room;
  Shell(root, room);
  // The thumbnails are drawn separately from the meshes, so a changed item needs its drawing
  // changed by hand. Here the boxes are the post, the low deck, the top deck and the base.
  const auto post = [](float u, float v) {
    return InBox(u, v, 0.45f, 0.15f, 0.55f, 0.9f) || InBox(u, v, 0.2f, 0.45f, 0.8f, 0.55f) ||
           InBox(u, v, 0.25f, 0.8f, 0.75f, 0.9f) || InBox(u, v, 0.15f, 0.1f, 0.85f, 0.18f);
  };
  // In each slot the first two additions are the free choices and the last two get price locks in
  // the interface, so reordering these calls changes what costs coins.
  Add(room.rightDecor, CatTree(root, kRightSpot), Thumbnail("CatTree", palette::Grape, post));
  // Used again for the tall plant's thumbnail, where just the colour differs.
  const auto plant = [](float u, float v) {
    return InBox(u, v, 0.35f, 0.1f, 0.65f, 0.35f) || InCircle(u, v, 0.5f, 0.6f, 0.25f);
  };
  Add(room.rightDecor, Plant(root, "Plant", kRightSpot, palette::Coral), Thumbnail("Plant", palette::Grass, plant));
  const auto lamp = [](float u, float v) {
    return InBox(u, v, 0.47f, 0.1f, 0.53f, 0.7f) || InBox(u, v, 0.3f, 0.65f, 0.7f, 0.85f) ||
           InBox(u, v, 0.35f, 0.08f, 0.65f, 0.13f);
  };
  Add(room.rightDecor, Lamp(root, kRightSpot), Thumbnail("FloorLamp", palette::SunshineDark, lamp));
  Add(room.rightDecor, Scratcher(root, kRightSpot), Thumbnail("Scratcher", palette::Aqua, [](float u, float v) {
        return InBox(u, v, 0.42f, 0.15f, 0.58f, 0.7f) || InBox(u, v, 0.2f, 0.1f, 0.8f, 0.18f) ||
               InCircle(u, v, 0.5f, 0.75f, 0.13f);
      }));

  // The second test cuts two light lines across the case, at about v = 0.30 to 0.35 and 0.61 to
  // 0.65, which read as shelves between three rows.
  const auto shelf = [](float u, float v) { return InBox(u, v, 0.2f, 0.1f, 0.8f, 0.9f) && Frac(v * 3.3f) > 0.15f; };
  Add(room.leftDecor, Bookshelf(root, kLeftSpot), Thumbnail("Bookshelf", palette::CoralDark, shelf));
  const auto bed = [](float u, float v) { return InBox(u, v, 0.1f, 0.2f, 0.9f, 0.45f) || InCircle(u, v, 0.5f, 0.45f, 0.2f); };
  Add(room.leftDecor, CatBed(root, kLeftSpot), Thumbnail("CatBed", palette::Candy, bed));
  Add(room.leftDecor, Plant(root, "TallPlant", kLeftSpot, palette::Aqua), Thumbnail("TallPlant", palette::GrassDark, plant));
  Add(room.leftDecor, Armchair(root, kLeftSpot), Thumbnail("Armchair", palette::AquaDark, [](float u, float v) {
        return InBox(u, v, 0.2f, 0.2f, 0.8f, 0.45f) || InBox(u, v, 0.25f, 0.45f, 0.75f, 0.8f);
      }));

  Add(room.windows, SquareWindow(root),
      Thumbnail("SquareWindow", palette::Aqua, [](float u, float v) { return InBox(u, v, 0.2f, 0.2f, 0.8f, 0.8f); }));
  Add(room.windows, RoundWindow(root),
      Thumbnail("RoundWindow", palette::Aqua, [](float u, float v) { return InCircle(u, v, 0.5f, 0.5f, 0.32f); }));
  // Built like the window itself: the circle is centred on the box's top edge at 0.55, and its
  // radius of 0.25 is half the box's width.
  Add(room.windows, ArchedWindow(root), Thumbnail("ArchedWindow", palette::Aqua, [](float u, float v) {
        return InBox(u, v, 0.25f, 0.15f, 0.75f, 0.55f) || InCircle(u, v, 0.5f, 0.55f, 0.25f);
      }));
  Add(room.windows, TwinWindows(root), Thumbnail("TwinWindows", palette::Aqua, [](float u, float v) {
        return InBox(u, v, 0.2f, 0.15f, 0.45f, 0.85f) || InBox(u, v, 0.55f, 0.15f, 0.8f, 0.85f);
      }));
  HomeCat(root);
  return room;
}

}  // namespace petroom
