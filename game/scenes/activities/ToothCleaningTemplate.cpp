/*
 * Builds the tooth cleaning as a template: a controller on the root, a close-up stage under it,
 * and on the stage the mouth, trays and tools. Each builder hands its objects to the controller's
 * fields, while a local Mouth carries what the tools need from the mouth. The order matters: the
 * teeth come first, because tartar is placed from the list of dirty teeth, and the tools come
 * last, because their tips are given the finished tartar, foam and sockets. Tools start with
 * dragging disabled and trays start hidden, so the activity has to bring them into play.
 */
#include "game/scenes/activities/ToothCleaningTemplate.h"

#include <array>
#include <string>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/colliders.h"
#include "game/activities/grooming/EffectPicture.h"
#include "game/activities/grooming/PluckerCollisionControllerPaw.h"
#include "game/activities/grooming/ShowerCollisionDetection.h"
#include "game/activities/grooming/ShowerMovementController.h"
#include "game/activities/grooming/ToothCleanerCollisionDetection.h"
#include "game/activities/grooming/ToothCleaningController.h"
#include "game/activities/grooming/ToothPluckerCollisionDetection.h"
#include "game/activities/grooming/toothBrushCollisionDetection.h"
#include "game/core/GameController.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/activities/CloseUpStage.h"
#include "game/scenes/activities/CloseUpTools.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ProceduralTextures.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
namespace palette = art::palette;

// Rows are compared with == further down, so pass these constants themselves and not a computed
// height that may differ in the last bit.
constexpr float kUpperRow = 31.0f;
constexpr float kLowerRow = 22.5f;
constexpr float kToothHeight = 3.2f;
// The columns are 2.6 apart and centred on x = 0. Two rows of six give twelve places, four of them
// bad teeth and eight healthy.
constexpr std::array<float, 6> kColumns{-6.5f, -3.9f, -1.3f, 1.3f, 3.9f, 6.5f};
// The four bad teeth: which row and column, and the colour that marks each socket and
// the new tooth that belongs in it.
struct BadTooth {
  // The socket in the mouth and its replacement on the tray both get this name, and the ring adds
  // "Circle" to it.
  const char* name;
  float row;
  int column;
  Color mark;
};
// Columns 1 and 4 are x = -3.9 and x = 3.9. The entries follow the order in which BuildTeeth walks
// the mouth, upper row first and left to right, so sockets and rings come out in this order too.
const std::array<BadTooth, 4> kBadTeeth{{{"ToothPink", kUpperRow, 1, palette::Candy},
                                         {"ToothBlue", kUpperRow, 4, palette::Aqua},
                                         {"ToothYellow", kLowerRow, 1, palette::Sunshine},
                                         {"ToothPurple", kLowerRow, 4, palette::Grape}}};
// Where the tools wait, and the trays before they slide in.
constexpr float kToolRow = 11.0f;
constexpr float kTrayRow = 6.0f;
constexpr float kToolHeight = 9.0f;

// Returns a pointer into the constant table, or null when the place holds a healthy tooth.
const BadTooth* BadAt(float row, int column) {
  for (const BadTooth& bad : kBadTeeth)
    if (bad.row == row && bad.column == column) return &bad;
  return nullptr;
}

art::Recolour ToothColour(Color colour) { return {{"tooth", colour}}; }

// A tooth's picture, drawn crown down: the lower row's stand crown up.
engine::SpriteRenderer& TeethPicture(SceneObject& parent, const std::string& name, const char* drawing, Vec3 at,
                                     int order, float row, const art::Recolour& colours = {}) {
  engine::SpriteRenderer& picture = closeup::Picture(parent, name, drawing, kToothHeight, at, order, colours);
  picture.SetFlipY(row == kLowerRow);
  return picture;
}

// Adds a movement controller to a tool and leaves it disabled, so the tool does not follow the
// finger until it is enabled. The Controller type must have a canRestrict field; the reference is
// returned for further settings, as the shower needs.
template <class Controller>
Controller& Drag(SceneObject& tool) {
  auto& drag = tool.AddComponent<Controller>();
  // The tool follows the finger; the close-up's stage is scaled, so no box clamps it.
  drag.canRestrict = false;
  drag.SetEnabled(false);
  return drag;
}

// Carries objects from the mouth builders to BuildTools: BuildTeeth fills the sockets,
// BuildDirtAndFoam the foam and tartar. It lives just as long as the build and owns none of the
// objects, which belong to the scene tree.
struct Mouth {
  SceneObject* foam = nullptr;
  SceneObject* tartar = nullptr;
  std::vector<engine::Ref<SceneObject>> sockets;
};

// The teeth, healthy ones with a stain, bad ones in their sockets with their decay.
void BuildTeeth(SceneObject& mouth, ToothCleaningController& teeth, Mouth& parts) {
  for (float row : {kUpperRow, kLowerRow}) {
    for (int column = 0; column < static_cast<int>(kColumns.size()); ++column) {
      const Vec3 at{kColumns[static_cast<size_t>(column)], row, 0.0f};
      if (const BadTooth* bad = BadAt(row, column)) {
        // A bad tooth's picture and decay are children of the socket, so the half turn of a lower
        // socket carries them along and they need no flip of their own.
        SceneObject& socket = mouth.CreateChild(bad->name);
        socket.transform.SetLocalPosition(at);
        // A lower socket is turned round, so the tooth set into it stands crown up too.
        if (row == kLowerRow) socket.transform.SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
        closeup::Touchable(socket, "ReplaceTeeth", {2.2f, 2.8f});
        closeup::Picture(socket, "BadTooth", "cat/tooth", kToothHeight, Vec3(0.0f), 2, ToothColour(palette::FurCocoa));
        closeup::Picture(socket, "Decay", "cat/tooth-decay", kToothHeight, Vec3(0.0f), 3);
        parts.sockets.emplace_back(&socket);
        // The ring hangs on the mouth, not on the socket, so it is not turned with it. It is added
        // in the same pass as the socket, so both lists share an index: 0 is pink, 3 is purple.
        teeth.teethCircles.emplace_back(
            &closeup::Picture(mouth, std::string(bad->name) + "Circle", "ui/tooth-ring", 4.2f, at, 5, {{"mark", bad->mark}})
                 .Object());
        continue;
      }
      // The list's size before the tooth is added gives the number in the name: Tooth0 to Tooth3
      // in the upper row, Tooth4 to Tooth7 in the lower.
      SceneObject& tooth = TeethPicture(mouth, "Tooth" + std::to_string(teeth.dirtyTeeth.size()), "cat/tooth", at, 2,
                                        row, ToothColour(palette::FurWhite))
                               .Object();
      // Flipping a picture does not turn its children, so the stain gets the row as well and is
      // flipped for itself. Order 3 draws it over the tooth's 2.
      TeethPicture(tooth, "Stain", "cat/tooth-stain", Vec3(0.0f), 3, row);
      teeth.dirtyTeeth.emplace_back(&tooth);
    }
  }
}

// Tartar at the gum line of the healthy teeth, foam spots on every tooth, crumbs on the tongue.
void BuildDirtAndFoam(SceneObject& mouth, ToothCleaningController& teeth, Mouth& parts) {
  SceneObject& tartar = mouth.CreateChild("TeethDirt");
  int blob = 0;
  for (const auto& tooth : teeth.dirtyTeeth) {
    // The tartar group sits at the mouth's origin without an offset, so a tooth's local position
    // can be used in it unchanged.
    const Vec3 at = tooth->transform.LocalPosition();
    // 27 lies between the rows. An upper tooth at 31 gets its tartar at 32.1, a lower one at 22.5
    // gets it at 21.4, both towards the gum.
    const float gum = at.y > 27.0f ? 1.1f : -1.1f;
    SceneObject& lump = closeup::Picture(tartar, "Tartar" + std::to_string(blob++), "cat/tartar", 1.5f,
                                         at + Vec3(0.0f, gum, 0.0f), 4)
                            .Object();
    closeup::Touchable(lump, "Dirt", {1.6f, 1.6f});
  }
  parts.tartar = &tartar;

  SceneObject& foam = mouth.CreateChild("PasteFoam");
  for (float row : {kUpperRow, kLowerRow}) {
    for (float column : kColumns) {
      SceneObject& spot = closeup::Picture(foam, "Foam" + std::to_string(foam.ChildCount()), "cat/paste-foam", 10.0f,
                                           {column, row, 0.0f}, 6)
                              .Object();
      // A spot starts unseen and at a tenth of its size: the picture is 10 high but stands 1 high
      // in the mouth, against a tooth of 3.2. Showing it therefore takes both enabling the
      // renderer and raising the scale.
      spot.GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
      spot.transform.SetLocalScale(Vec3(0.1f));
      closeup::Touchable(spot, "Bubble", {14.0f, 18.0f});
    }
  }
  parts.foam = &foam;

  SceneObject& crumbs = mouth.CreateChild("Crumbs");
  for (const Vec3& at : {Vec3(-2.0f, 25.2f, 0.0f), Vec3(1.2f, 24.6f, 0.0f), Vec3(2.8f, 25.6f, 0.0f)})
    closeup::Picture(crumbs, "Crumb", "cat/tartar", 0.8f, at, 1);
  teeth.dirt = &crumbs;

  engine::SpriteRenderer& water =
      closeup::Picture(mouth, "Water", "cat/rinse-water", 7.0f, {0.0f, 19.0f, 0.0f}, 7, {}, {0.5f, 0.0f});
  water.Object().transform.SetLocalScale(Vec3(0.6f));
  teeth.water = &water.Object();
}

// Makes a hidden tray far off to the left. Both trays share this starting place. A null tag leaves
// out the tray's touch box, as for the tray whose teeth carry boxes of their own.
SceneObject& Tray(SceneObject& stage, const char* name, const char* tag) {
  SceneObject& tray = stage.CreateChild(name);
  tray.transform.SetLocalPosition({-50.0f, kTrayRow, 0.0f});
  closeup::Picture(tray, std::string(name) + "Picture", "tools/tray", 4.5f, Vec3(0.0f), 1);
  if (tag) closeup::Touchable(tray, tag, {8.0f, 3.6f});
  tray.SetActive(false);
  return tray;
}

void BuildTrays(SceneObject& stage, ToothCleaningController& teeth) {
  teeth.tray = &Tray(stage, "Tray", "Tray");
  SceneObject& fresh = Tray(stage, "TrayWithTeeth", nullptr);
  // Four teeth in steps of 1.8 from -2.7 stand at -2.7, -0.9, 0.9 and 2.7, centred on the tray.
  float x = -2.7f;
  for (const BadTooth& bad : kBadTeeth) {
    SceneObject& tooth =
        closeup::Picture(fresh, bad.name, "cat/tooth", kToothHeight, {x, 0.8f, 0.0f}, 3, ToothColour(palette::FurWhite))
            .Object();
    closeup::Touchable(tooth, "Tooth", {1.6f, 2.4f});
    // The badge takes the same mark colour as the ring at the matching socket, which is how the
    // player can tell where a tooth belongs.
    closeup::Picture(tooth, "Badge", "ui/badge", 1.0f, {0.0f, 0.4f, 0.0f}, 4, {{"mark", bad.mark}});
    x += 1.8f;
  }
  teeth.trayWithTeeth = &fresh;
}

std::shared_ptr<engine::AnimatorController> PluckerStates() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Idle", 0.0f, true}, {"ToothPluckerAnimation", 0.4f, false}};
  controller->defaultState = "Idle";
  return controller;
}

// Each tool follows one pattern: a picture to drag, a disabled movement controller, and a tip at
// the working end whose collision component does the job. The tips take pointers from parts, so
// the mouth must be built before this runs.
void BuildTools(SceneObject& stage, ToothCleaningController& teeth, const Mouth& parts) {
  SceneObject& scraper = closeup::DragTool(stage, "ToothCleaner", "Plucker", "tools/scraper", kToolHeight,
                                           {-50.0f, kToolRow, 0.0f});
  Drag<PluckerCollisionControllerPaw>(scraper);
  closeup::Tip(scraper, "Edge", 4.0f, 0.7f).AddComponent<ToothCleanerCollisionDetection>().teethDirt = parts.tartar;
  teeth.toothCleaner = &scraper;

  SceneObject& brush = closeup::DragTool(stage, "ToothBrush", "Plucker", "tools/toothbrush", kToolHeight,
                                         {20.0f, kToolRow, 0.0f});
  Drag<PluckerCollisionControllerPaw>(brush);
  SceneObject& bristles = closeup::Tip(brush, "Bristles", 3.5f, 0.9f);
  auto& foaming = bristles.AddComponent<toothBrushCollisionDetection>();
  // Brush and shower head get the same foam group, so the spots the brush works on are the ones
  // the shower meets.
  foaming.Bubbles = parts.foam;
  foaming.bubbleSound = closeup_tools::Sound(bristles, "BrushFoam", 0.5f);
  teeth.toothBrush = &brush;

  SceneObject& shower = closeup::DragTool(stage, "Shower", "Shower", "tools/shower", kToolHeight,
                                          {-50.0f, kToolRow, 0.0f}, {{"body", palette::Aqua}});
  auto& spraying = Drag<ShowerMovementController>(shower);
  // The tooth variant is flagged twice, here on the movement and below on the head's collision
  // component; the two flags are set separately and have to agree.
  spraying.shower = true;
  spraying.teethShower = true;
  spraying.showerSound = closeup_tools::Sound(shower, "ShowerWater", 2.0f, true);
  engine::ParticleEffect& spray = scenekit::Effect(shower, "Spray", {0.0f, 3.4f, -0.5f},
                                                   scenekit::EffectLook::Stream(palette::Water));
  engine::SpriteRenderer& jet = closeup::Picture(spray.Object(), "Jet", "tools/shower-water", 3.5f, {0.0f, 1.6f, 0.0f}, 1);
  jet.SetSortingLayerName("Tool");
  // The jet is a child of the spray, and the component that links the two sits on the spray's own
  // object.
  spray.Object().AddComponent<EffectPicture>().picture = &jet;
  spraying.showerParticles = &spray;
  SceneObject& head = closeup::Tip(shower, "Head", 3.6f, 1.3f);
  auto& rinsing = head.AddComponent<ShowerCollisionDetection>();
  rinsing.Bubbles = parts.foam;
  rinsing.teethShower = true;
  teeth.shower = &shower;

  SceneObject& plucker = closeup::DragTool(stage, "Plucker", "Plucker", "tools/tweezers", kToolHeight,
                                           {-50.0f, 14.8f, 0.0f}, {{"body", palette::Grape}});
  Drag<PluckerCollisionControllerPaw>(plucker);
  // The animator sits on the plucker itself while the collision component sits on its jaws, so the
  // jaws are given a pointer to it.
  auto& states = plucker.AddComponent<engine::Animator>();
  states.SetController(PluckerStates());
  SceneObject& jaws = closeup::Tip(plucker, "Jaws", 4.3f, 0.5f);
  auto& pulling = jaws.AddComponent<ToothPluckerCollisionDetection>();
  pulling.pluckerAnimator = &states;
  // This copies the list of references, so sockets added to parts afterwards would not reach the
  // plucker.
  pulling.replaceableTeeth = parts.sockets;
  pulling.pluckSound = closeup_tools::Sound(jaws, "ToothPluck", 0.4f);
  teeth.plucker = &plucker;
}

void BuildToothCleaning(SceneObject& root) {
  GameController* game = GameController::instance.Get();
  // Without a game controller the mouth takes fur tone 0. The tone is read once, during the build,
  // so a later change of fur does not recolour this mouth.
  const art::FurColours fur = art::FurTone(game ? game->skinToneIndex : 0);
  auto& teeth = root.AddComponent<ToothCleaningController>();
  SceneObject& stage = closeup::Stage(root, palette::Blush);
  teeth.canvas = &stage;
  SceneObject& mouth = stage.CreateChild("Mouth");
  closeup::Picture(mouth, "OpenMouth", "cat/mouth", 19.0f, {0.0f, 27.0f, 0.0f}, 0, {{"fur", fur.coat}});
  Mouth parts;
  BuildTeeth(mouth, teeth, parts);
  BuildDirtAndFoam(mouth, teeth, parts);
  BuildTrays(stage, teeth);
  BuildTools(stage, teeth, parts);
}

}  // namespace

void RegisterToothCleaningTemplate(engine::World& world) {
  world.Templates().Register("ToothCleaningController", BuildToothCleaning);
}
