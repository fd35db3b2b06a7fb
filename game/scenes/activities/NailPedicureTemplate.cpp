/*
 * Builds the nail pedicure as a template: a paw with dirt, foam, drops and nails, a tub, a pillow
 * and four tools. BuildNailPedicure puts a NailPedicureController on the root, and the build steps
 * store what they make in its fields. The paw comes first, since it returns the foam that soap and
 * shower share and sets the drops the cloth takes. Scenery hangs from a child called canvas, tools
 * from the root. The tools start hidden with their drag controllers off.
 */
#include "game/scenes/activities/NailPedicureTemplate.h"

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/mesh.h"
#include "engine/sprite_renderer.h"
#include "game/activities/grooming/ClothCollisionDetection.h"
#include "game/activities/grooming/NailCollisionDetection.h"
#include "game/activities/grooming/NailCutterMovementController.h"
#include "game/activities/grooming/NailPedicureController.h"
#include "game/activities/grooming/ShowerCollisionDetection.h"
#include "game/activities/grooming/ShowerMovementController.h"
#include "game/activities/grooming/soapCollisionDetection.h"
#include "game/core/GameController.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/activities/NailArt.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ToolArt.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using nail_pedicure::kPawDepth;
using nail_pedicure::kToolDepth;
namespace palette = art::palette;

// Everything faces the activity camera, which looks down -Z: +X is the screen's left.
const Vec3 kFacingCamera{0.0f, 180.0f, 0.0f};
// Paw, cat, backdrop, tub and pillow take their x from here, so they stay on one vertical line.
constexpr float kMiddleX = 0.1f;
const Vec2 kPawAt{kMiddleX, 22.0f};
constexpr float kPawWidth = 11.0f;
// Off the screen: tools wait on the right, the cutter on the left, tub and pillow below.
constexpr float kRightWaiting = -25.0f;
constexpr float kLeftWaiting = 25.0f;
constexpr float kBelow = -15.0f;
// The foam spots, drops and nails, as offsets from the paw's middle.
const Vec2 kFoamSpots[] = {{2.5f, -4.0f}, {0.0f, -4.0f}, {-2.5f, -4.0f}, {2.5f, -1.0f}, {0.0f, -1.0f},
                           {-2.5f, -1.0f}, {2.6f, 2.2f}, {0.9f, 3.0f}, {-0.8f, 3.0f}, {-2.5f, 2.2f}};
const Vec2 kDrops[] = {{2.2f, -3.0f}, {-1.8f, -3.6f}, {0.3f, -1.6f}, {2.0f, 0.4f}, {-2.2f, 0.0f}, {0.1f, 2.4f}};
const Vec2 kNails[] = {{2.6f, 4.6f}, {0.9f, 5.7f}, {-0.8f, 5.7f}, {-2.5f, 4.6f}};

// The position is local to the parent, and a higher order draws over a lower one. Orders here run
// from 0 for cat and pillow to 8 for the upper water.
SceneObject& Prop(SceneObject& parent, const std::string& name, Vec3 at, const nail_art::SpritePtr& picture,
                  int order) {
  SceneObject& prop = parent.CreateChild(name);
  prop.transform.SetLocalPosition(at);
  prop.transform.SetLocalEulerAngles(kFacingCamera);
  auto& renderer = prop.AddComponent<engine::SpriteRenderer>();
  renderer.SetSprite(picture);
  renderer.SetSortingOrder(order);
  return prop;
}

// The camera looks down -Z, so a larger lift brings a thing nearer to it. The first foam spot,
// offset (2.5, -4) with lift 0.6, lands at (2.6, 18, 140.6), between the paw at 140 and the tools
// at 142.
Vec3 OnPaw(Vec2 offset, float lift) { return {kPawAt.x + offset.x, kPawAt.y + offset.y, kPawDepth + lift}; }

// Gives null when there is no game controller, no activity camera or no Camera component on it.
// DragTool stores the result once, while it builds the tool, so the camera should be in place by
// then.
engine::Camera* ActivityView() {
  GameController* game = GameController::instance.Get();
  SceneObject* camera = game ? game->MainCamera2DActivity.Get() : nullptr;
  return camera ? camera->GetComponent<engine::Camera>() : nullptr;
}

engine::AudioSource& Sound(SceneObject& object, const char* clip, float seconds, bool loop) {
  auto& source = object.AddComponent<engine::AudioSource>();
  source.clip = engine::AudioClip::Make(clip, seconds);
  source.loop = loop;
  return source;
}

// A tool the drag controllers move: a picture, a box the finger picks it by (and its
// counter feels bubbles with), its controller off until the activity hands it over.
template <class Drag>
Drag& DragTool(SceneObject& root, const char* name, const char* tag, Vec3 waiting, const art::ToolLook& look,
               Vec3 box) {
  SceneObject& tool = root.CreateChild(name);
  tool.SetTag(tag);
  tool.transform.SetLocalPosition(waiting);
  tool.transform.SetLocalEulerAngles(kFacingCamera);
  art::DrawTool(tool, "Picture", look);
  auto& reach = tool.AddComponent<engine::BoxCollider>();
  // The boxes passed in are all 6 deep. Around the tool depth of 142 that spans 139 to 145, so a
  // tool held 2 units in front of the paw still overlaps the foam and drop boxes, centred at 140.6
  // and 140.8.
  reach.SetSize(box);
  reach.SetTrigger(true);
  auto& drag = tool.AddComponent<Drag>();
  drag.mainCamera = ActivityView();
  // The tools keep to the paw and the water, at their own depth.
  drag.restrictionMovement = {-9.64f, 8.0f, 10.0f, 30.0f, kToolDepth, kToolDepth};
  // Two switches are set here: showing the object later does not by itself let the finger move it,
  // as the controller must be enabled too.
  drag.SetEnabled(false);
  tool.SetActive(false);
  return drag;
}

// Gives the foam spots, which the soap and the shower count.
SceneObject& BuildPaw(SceneObject& root, NailPedicureController& pedicure) {
  auto backdrop = scenekit::Plain("PedicureBackdrop", palette::Sky, engine::Material::kUnlit);
  scenekit::Shape(root, "Backdrop", engine::Mesh::Quad(90.0f, 90.0f), {backdrop}, {kMiddleX, 22.0f, kPawDepth - 20.0f})
      .transform.SetLocalEulerAngles(kFacingCamera);
  // Both tone lists must hold at least one picture, since the first of each is shown at the start.
  pedicure.skinToneface = nail_art::FaceTones(9.0f);
  pedicure.skinToneHands = nail_art::HindPawTones(kPawWidth);
  pedicure.cat = Prop(root, "Cat", {kMiddleX, 36.5f, kPawDepth - 0.5f}, pedicure.skinToneface.front(), 0)
                     .GetComponent<engine::SpriteRenderer>();
  pedicure.hands = Prop(root, "Paw", OnPaw({0.0f, 0.0f}, 0.0f), pedicure.skinToneHands.front(), 1)
                       .GetComponent<engine::SpriteRenderer>();

  SceneObject& dirt = root.CreateChild("Dirt");
  // Every second foam spot gets dirt, so ten spots give five patches, named Dirt0, Dirt2 and on to
  // Dirt8. A lift of 0.3 and order 2 keep them under the foam.
  for (size_t i = 0; i < std::size(kFoamSpots); i += 2)
    Prop(dirt, "Dirt" + std::to_string(i), OnPaw(kFoamSpots[i], 0.3f), nail_art::Dirt(2.2f), 2);
  pedicure.dirt = &dirt;

  // Each spot shows its foam once the soap has been over it, and goes when the shower has.
  SceneObject& foam = root.CreateChild("Foam");
  for (size_t i = 0; i < std::size(kFoamSpots); ++i) {
    SceneObject& spot = Prop(foam, "FoamSpot" + std::to_string(i), OnPaw(kFoamSpots[i], 0.6f), nail_art::Foam(2.4f), 3);
    spot.SetTag("Bubble");
    // The renderer alone is off. The spot stays active with its box on, so the soap can touch foam
    // that is not yet visible.
    spot.GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
    spot.AddComponent<engine::BoxCollider>().SetSize({2.0f, 2.2f, 2.0f});
  }

  // The drops are the cloth's alone: their colliders wait for the cloth's counter, so the
  // shower that is still out when they show never takes them for foam.
  SceneObject& drops = root.CreateChild("Drops");
  for (size_t i = 0; i < std::size(kDrops); ++i) {
    SceneObject& drop = Prop(drops, "Drop" + std::to_string(i), OnPaw(kDrops[i], 0.8f), nail_art::Drop(1.2f), 4);
    drop.SetTag("Bubble");
    auto& box = drop.AddComponent<engine::BoxCollider>();
    box.SetSize({1.8f, 1.8f, 2.0f});
    box.SetEnabled(false);
  }
  drops.SetActive(false);
  pedicure.drops = &drops;

  SceneObject& nails = root.CreateChild("Nails");
  for (size_t i = 0; i < std::size(kNails); ++i) {
    SceneObject& nail = Prop(nails, "Nail" + std::to_string(i), OnPaw(kNails[i], 0.4f), nail_art::LongNail(0.9f), 2);
    nail.SetTag("Nails");
    // The depth of 3.0 matters: from 140.4 the box reaches forward to 141.9, and the cutter's
    // blade, a sphere of radius 0.5 at depth 142, reaches back to 141.5. With the foam's depth of
    // 2.0 the box would end at 141.4 and the two would miss.
    nail.AddComponent<engine::BoxCollider>().SetSize({0.9f, 1.8f, 3.0f});
    // The first child marks the nail until it is cut.
    Prop(nail, "CutMark", {0.0f, 0.5f, -0.1f}, nail_art::CutMark(1.1f), 5).SetActive(false);
  }
  pedicure.nails = &nails;
  return foam;
}

void BuildTubAndPillow(SceneObject& root, NailPedicureController& pedicure) {
  // Depth 141.5 and order 6 put the tub in front of the paw and what lies on it. The pillow, at
  // 139.5 and order 0, goes behind.
  SceneObject& tub = Prop(root, "Tub", {kMiddleX, kBelow, kPawDepth + 1.5f}, nail_art::Picture("tools/tub", 16.0f), 6);
  // The lower water fills the basin and the upper one spreads over its rim as the tub fills.
  SceneObject& downWater =
      Prop(tub, "downWater", {0.0f, 0.5f, -0.05f}, nail_art::Picture("tools/water", 12.0f), 7);
  downWater.transform.SetLocalScale(Vec3(0.4f));
  SceneObject& surface = Prop(tub, "water", {0.0f, 3.2f, -0.1f}, nail_art::Picture("tools/water", 14.0f), 8);
  surface.transform.SetLocalScale(Vec3(0.4f));
  tub.SetActive(false);
  pedicure.tub = &tub;
  pedicure.water = &surface;
  pedicure.downWater = &downWater;

  SceneObject& pillow =
      Prop(root, "Pillow", {kMiddleX, kBelow, kPawDepth - 0.5f}, nail_art::Picture("tools/pillow", 12.0f), 0);
  pillow.SetActive(false);
  pedicure.pillow = &pillow;
}

// Soap, shower and cloth share one movement controller and the tag Shower; the collision component
// each gets tells them apart. The cloth takes pedicure.drops, so BuildPaw must have run before
// this.
void BuildWashingTools(SceneObject& root, NailPedicureController& pedicure, SceneObject& foam) {
  const Vec3 waiting{kRightWaiting, 20.0f, kToolDepth};

  auto& soapDrag = DragTool<ShowerMovementController>(
      root, "Soap", "Shower", waiting,
      art::ToolLook("tools/soap", 2.4f).Colour("body", palette::Candy).Colour("shade", palette::CandyDark),
      {3.6f, 2.4f, 6.0f});
  auto& soap = soapDrag.Object().AddComponent<soapCollisionDetection>();
  soap.Bubbles = &foam;
  soap.bubbleSound = &Sound(soapDrag.Object(), "SoapFoam", 0.4f, false);
  pedicure.soap = &soapDrag.Object();

  auto& showerDrag = DragTool<ShowerMovementController>(
      root, "Shower", "Shower", waiting + Vec3(0.0f, 2.0f, 0.0f),
      art::ToolLook("tools/shower", 5.0f, {0.5f, 0.3f}).Skin(GameController::instance ? GameController::instance->shower : nullptr,
                                                               palette::Aqua),
      {3.0f, 3.0f, 6.0f});
  SceneObject& shower = showerDrag.Object();
  showerDrag.shower = true;
  showerDrag.showerSound = &Sound(shower, "ShowerWater", 2.0f, true);
  SceneObject& spray = shower.CreateChild("Spray");
  spray.transform.SetLocalPosition({0.0f, 0.2f, 0.0f});
  spray.transform.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  showerDrag.showerParticles = &scenekit::Effect(spray, "Water", Vec3(0.0f), scenekit::EffectLook::Stream(palette::Water));
  shower.AddComponent<ShowerCollisionDetection>().Bubbles = &foam;
  pedicure.shower = &shower;

  auto& clothDrag = DragTool<ShowerMovementController>(
      root, "Cloth", "Shower", waiting,
      art::ToolLook("tools/towel", 3.0f).Colour("body", palette::Aqua).Colour("shade", palette::AquaDark),
      {3.4f, 2.8f, 6.0f});
  auto& cloth = clothDrag.Object().AddComponent<ClothCollisionDetection>();
  cloth.Bubbles = pedicure.drops;
  cloth.clothCleaningSound = &Sound(clothDrag.Object(), "ClothWipe", 1.0f, false);
  pedicure.cloth = &clothDrag.Object();
}

// The snip plays once for 0.3 seconds, then a transition without conditions leads back to Idle at
// its end, so the next cut starts from rest.
std::shared_ptr<engine::AnimatorController> Snip() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Idle", 0.0f, false}, {"NailCutterNewAnim", 0.3f, false}};
  controller->defaultState = "Idle";
  controller->transitions.push_back({"NailCutterNewAnim", "Idle", {}, 1.0f});
  return controller;
}

void BuildCutter(SceneObject& root, NailPedicureController& pedicure) {
  auto& drag = DragTool<NailCutterMovementController>(
      root, "NailCutter", "NailCutter", {kLeftWaiting, 12.0f, kToolDepth},
      art::ToolLook("tools/clipper", 5.0f, {0.5f, 0.55f}).Skin(nullptr, palette::Coral), {2.4f, 5.0f, 6.0f});
  SceneObject& cutter = drag.Object();
  // It cuts with the tips of its jaws only.
  cutter.GetComponent<engine::BoxCollider>()->SetTrigger(false);
  auto& animator = cutter.AddComponent<engine::Animator>();
  animator.SetController(Snip());
  SceneObject& blade = cutter.CreateChild("Blade");
  blade.transform.SetLocalPosition({0.0f, 2.4f, 0.0f});
  auto& edge = blade.AddComponent<engine::SphereCollider>();
  edge.SetRadius(0.5f);
  edge.SetTrigger(true);
  auto& cut = blade.AddComponent<NailCollisionDetection>();
  cut.animator = &animator;
  cut.nailCutterSound = &Sound(cutter, "NailCutter", 0.3f, false);
  pedicure.nailCutter = &cutter;
}

// Local positions of the tools equal world positions as long as the root stands at the origin,
// unturned and unscaled.
void BuildNailPedicure(SceneObject& root) {
  auto& pedicure = root.AddComponent<NailPedicureController>();
  SceneObject& stage = root.CreateChild("canvas");
  pedicure.canvas = &stage;
  SceneObject& foam = BuildPaw(stage, pedicure);
  BuildTubAndPillow(stage, pedicure);
  // The tools hang from the root itself: their drag writes world positions as local ones.
  BuildWashingTools(root, pedicure, foam);
  BuildCutter(root, pedicure);
}

}  // namespace

// The builder runs later, on a root it is given, so the game controller and its camera are looked
// up then and not at registration.
void RegisterNailPedicureTemplate(engine::World& world) {
  world.Templates().Register("NailPedicureController", BuildNailPedicure);
}
