/*
 * Builds what the player handles in the bath and registers it with the bath's controller. Each
 * soap grows from one table row into a tagged, touchable object on the shelf, a blob template
 * registered with the world under a name, and a finishing sparkle; an entry in the controller's
 * list ties these together. The shower's touch events call back into the same controller. The room
 * object "Bathroom" has to be in the scene beforehand, since it is looked up by name and
 * everything but the touch input is placed under it.
 */
#include "game/scenes/cleaning/BathTools.h"

#include <string>

#include "engine/colliders.h"
#include "engine/mesh.h"
#include "engine/world.h"
#include "game/activities/grooming/BasicMovementController.h"
#include "game/activities/grooming/ParticlesCollisionDetectionShower.h"
#include "game/activities/grooming/soapInformationHandler.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ToolArt.h"
#include "game/scenes/art/VectorArt.h"
#include "game/scenes/cleaning/BathLayout.h"
#include "kits/touch/finger_selector.h"
#include "kits/touch/selectable.h"

namespace {

using engine::Color;
using engine::Mesh;
using engine::SceneObject;
using engine::Vec3;
namespace palette = art::palette;
namespace layout = bath_layout;

struct SoapKind {
  const char* name;
  Color colour;
  Color shade;
  // A locked soap starts with isUnlocked false and carries the video badge.
  bool locked;
};

// Row order is the order on the shelf and in the controller's list. The loop in BuildBathTools
// walks exactly four rows, so a change of length here has to be matched there and in the centring
// of BuildSoap.
constexpr SoapKind kSoaps[] = {
    {"Rose", palette::Candy, palette::CandyDark, false},
    {"Mint", palette::Grass, palette::GrassDark, false},
    {"Ocean", palette::Aqua, palette::AquaDark, true},
    {"Honey", palette::Sunshine, palette::SunshineDark, true},
};

// The blob a soap leaves on a spot: a cluster of see-through bubbles in its colour.
void RegisterBlob(engine::World& world, const std::string& name, Color colour) {
  // Colour and name are captured by value, so the builder owns its copies and can run after this
  // function has returned.
  world.Templates().Register(name, [colour, name](SceneObject& root) {
    const auto look = scenekit::Plain(name, colour.WithAlpha(0.6f), engine::Material::kSeeThrough);
    const Vec3 puffs[] = {{0, 0, 0}, {0.35f, 0.2f, 0.0f}, {-0.3f, 0.25f, 0.1f}, {0.05f, -0.3f, -0.1f}};
    float size = 0.42f;
    for (const Vec3& at : puffs) {
      scenekit::Shape(root, "Puff", Mesh::Sphere(size, 8, 6), {look}, at);
      // The puffs shrink in turn: 0.42, 0.336, about 0.27 and about 0.22.
      size *= 0.8f;
    }
  });
}

// `index` goes into the soap's information, while its place in controller.soaps comes from
// push_back. The two agree only when the soaps are built in order from 0 into an empty list.
SceneObject& BuildSoap(SceneObject& shelf, SoapController& controller, int index, const SoapKind& kind) {
  SceneObject& soap = shelf.CreateChild(std::string("Soap") + kind.name);
  soap.SetTag("Player");
  // With four soaps the middle lies at 1.5, so indices 0 to 3 land at -1.5, -0.5, 0.5 and 1.5
  // spacings, even about the shelf's centre.
  const float offset = (static_cast<float>(index) - 1.5f) * layout::kSoapSpacing;
  soap.transform.SetLocalPosition({offset, 0.0f, 0.0f});
  soap.AddComponent<engine::BoxCollider>().SetSize({2.0f, 1.4f, 1.0f});
  art::DrawTool(soap, "Picture",
                art::ToolLook("tools/soap", 1.2f).Colour("body", kind.colour).Colour("shade", kind.shade));
  auto& information = soap.AddComponent<soapInformationHandler>();
  information.index = index;
  information.isUnlocked = !kind.locked;
  if (kind.locked) {
    SceneObject& badge = soap.CreateChild("AdIcon");
    badge.transform.SetLocalPosition({0.6f, 0.6f, -0.3f});
    art::DrawTool(badge, "Video", art::ToolLook("icons/video", 0.7f));
    information.adIcon = &badge;
  }

  // This one string is both the template's key and what the controller stores, for example
  // "SoapBubbleRose", so soap names have to be distinct.
  const std::string blob = std::string("SoapBubble") + kind.name;
  RegisterBlob(shelf.GetWorld(), blob, kind.colour);
  SceneObject& sparkle = shelf.CreateChild(std::string("Finish") + kind.name);
  // Set with SetPosition, not SetLocalPosition as for the soap, so the sparkle stands at the cat
  // although its parent is the shelf.
  sparkle.transform.SetPosition(layout::kCatAt + Vec3(0.0f, 8.0f, -3.0f));
  scenekit::Effect(sparkle, "Sparkle", Vec3(0.0f), scenekit::EffectLook::Celebration(kind.colour, 60));
  scenekit::Effect(sparkle, "Stars", Vec3(0.0f, 2.0f, 0.0f), scenekit::EffectLook::Celebration(palette::Sunshine, 30));
  controller.soaps.push_back({kind.name, blob, &sparkle});
  return soap;
}

// The shower head, carried by the touch kit: taking it starts its water and freezes the
// soaps; putting it down stops both.
void BuildShower(engine::Scene& scene, SceneObject& room, SoapController& controller) {
  scenekit::ToolStage stage;
  stage.rest = layout::kShowerRest;
  stage.pickBox = {1.6f, 3.2f, 1.0f};
  SceneObject& shower = scenekit::Tool(room, "Shower", stage);
  shower.SetActive(true);
  art::DrawTool(shower, "Picture", art::ToolLook("tools/shower", 3.0f, {0.5f, 0.2f}).Colour("body", palette::Aqua));
  SceneObject& nozzle = shower.CreateChild("ShowerNozzle");
  nozzle.transform.SetLocalPosition({0.0f, 1.0f, 0.0f});
  scenekit::EffectLook jet = scenekit::EffectLook::Stream(palette::Water);
  // A fast, short jet: it reaches the cat at once and no drop flies on long past it.
  jet.emissionRate = 150.0f;
  jet.speed = 50.0f;
  // At speed 50 a drop covers about 22.5 units in its 0.45 seconds, and at 150 drops a second
  // about 68 are in the air at once.
  jet.lifetime = 0.45f;
  jet.spread = 8.0f;
  jet.size = 0.3f;
  engine::ParticleEffect& water = scenekit::Effect(nozzle, "Spray", Vec3(0.0f), jet);
  water.collisionRadius = 0.35f;
  water.Object().AddComponent<ParticlesCollisionDetectionShower>();

  // Nothing here adds the Selectable; it has to come with the object that scenekit::Tool returns.
  auto& hold = *shower.GetComponent<touch::Selectable>();
  // The listeners keep their own Refs and test each one before use, so if the controller or the
  // spray is gone the other half still runs.
  const engine::Ref<SoapController> bath(&controller);
  const engine::Ref<engine::ParticleEffect> spray(&water);
  hold.onSelected.AddListener([bath, spray] {
    if (spray) spray->Play();
    if (bath) bath->ShowerSelected();
  });
  hold.onDeselected.AddListener([bath, spray] {
    if (spray) spray->Stop();
    if (bath) bath->ShowerUnSelected();
  });
  SceneObject& touchInput = scene.CreateObject("TouchInput");
  touchInput.AddComponent<touch::FingerSelector>();
}

}  // namespace

void BuildBathTools(engine::Scene& scene, SceneObject& bath, SoapController& controller) {
  SceneObject& room = *scene.FindObject("Bathroom");
  SceneObject& shelf = room.CreateChild("SoapShelf");
  shelf.transform.SetLocalPosition(layout::kShelfAt);
  scenekit::Shape(shelf, "Board", Mesh::Cube({9.6f, 0.3f, 1.6f}), {scenekit::Plain("Shelf", palette::Cream)},
                  {0.0f, -0.9f, 0.0f});
  for (int i = 0; i < 4; ++i) BuildSoap(shelf, controller, i, kSoaps[i]);
  auto& drag = bath.AddComponent<BasicMovementController>();
  drag.canRestrict = false;
  BuildShower(scene, room, controller);
}
