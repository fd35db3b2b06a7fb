#include <vector>

#include "engine/camera.h"
#include "engine/colliders.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/makeover/HairStyling2D.h"
#include "game/scenes/activities/HairStylingTemplate.h"

namespace {

constexpr const char* kName = "HairStyling2D";

HairStyling2D& Styling() { return *HairStyling2D::instance; }

// The bubbles still to pop, or all of them.
std::vector<engine::Vec3> BubblePoints(bool unpopped) {
  std::vector<engine::Vec3> points;
  for (const auto& bubble : Styling().Bubbles) {
    const auto* box = bubble ? bubble->GetComponent<engine::BoxCollider>() : nullptr;
    if (box && (!unpopped || box->Enabled())) points.push_back(bubble->transform.Position());
  }
  return points;
}

// The nozzle over every bubble while the spray lasts; the remover rubbed over the hair
// once it is in hand; the template's Done.
PlayerTable HairStylingPlayer() {
  using namespace hair_styling_phases;
  return {{
      {kSpray,
       [](PlayerHand& hand) {
         const engine::Camera* camera = engine::Camera::Main(hand.World());
         if (!camera) return gestures::GiveUp(kName, "no camera to aim the spray through");
         // The camera glides to the chair as the spray begins, so a pass may miss a bubble.
         // A lifted bottle takes a second to go back to its rest.
         for (int pass = 0; pass < 4 && Styling().SprayActive; ++pass) {
           gestures::Sweep(hand, *camera, *Styling().spraybottle, Styling().RayObject.Get(), BubblePoints(true),
                           [] { return Styling().SprayActive; });
           hand.Seconds(1.1);
         }
         return true;
       }},
      {kRemove,
       [](PlayerHand& hand) {
         const engine::Camera* camera = engine::Camera::Main(hand.World());
         if (!camera) return gestures::GiveUp(kName, "no camera to aim the remover through");
         if (!hand.WaitFor([] { return Styling().removeractive; }, 4.0))
           return gestures::GiveUp(kName, "the remover never came");
         gestures::Sweep(hand, *camera, *Styling().MainRemover, Styling().MainRemover->FindChild("Spout"),
                         BubblePoints(false));
         return gestures::PressWhenShown(hand, Styling().DoneButton, 8.0) || gestures::GiveUp(kName, "Done never came");
       }},
  }};
}

const ActivityRegistration registration{[] {
  ActivityRecord record;
  record.name = kName;
  record.registerTemplate = RegisterHairStylingTemplate;
  record.buildPanels = [](const PanelSite& site) { BuildSalonChair(site.game); };
  record.player = HairStylingPlayer();
  record.ending = HairStyling2D::kEnding;
  return record;
}()};

}  // namespace
