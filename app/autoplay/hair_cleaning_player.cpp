/*
 * Plays the hair wash from start to finish with one scripted finger: spray, rinse, dryer, brush,
 * colour and colour spray. PlayThrough waits for each phase to show itself in the controller or
 * the UI, then hands its tool to Sweep or Rub, which carry the tool's tip over a list of world
 * points through CarryTo. The later phases end with a press on their Done button. A wait that runs
 * out is logged and makes the play return false, so no later phase is tried.
 */
#include "app/autoplay/hair_cleaning_player.h"

#include <iterator>
#include <string>
#include <vector>

#include "app/autoplay/scripted_finger.h"
#include "engine/camera.h"
#include "engine/debug_log.h"
#include "engine/random.h"
#include "game/activities/grooming/HairCleaningController.h"
#include "game/core/GameController.h"
#include "game/core/UIManager.h"
#include "game/scenes/art/ToolModels.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// The finger goes down in the middle of the screen, clear of every button.
constexpr float kMiddleX = 0.5f, kMiddleY = 0.5f;

// An empty Ref counts as not shown, so a wait can ask about a panel or button before it exists.
bool Shown(const engine::Ref<SceneObject>& object) { return object && object->ActiveInHierarchy(); }

// Looks the controller up on each call and dereferences it, so it may be used only while the wash
// exists. The last wait of PlayThrough tests the instance itself for that reason.
HairCleaningController& Wash() { return *HairCleaningController::instance; }
UIManager& Ui() { return *UIManager::instance; }

class HairWashPlayer : public ActivityPlayer {
 public:
  explicit HairWashPlayer(uint64_t seed) : chance_(seed) {}

  std::string Name() const override { return "HairCleaningController"; }
  bool IsOnScreen() const override { return static_cast<bool>(HairCleaningController::instance); }

  bool Play(ScriptedFinger& finger) override {
    try {
      // A MissingObject thrown at any point of the play becomes an ordinary logged failure here
      // and does not reach the caller.
      return PlayThrough(finger);
    } catch (const engine::MissingObject& error) {
      return Fail(std::string("a part of it went missing: ") + error.what());
    }
  }

 private:
  bool PlayThrough(ScriptedFinger& finger) {
    if (!finger.WaitFor([] { return Wash().SprayActive; }, 3.0)) return Fail("the spray bottle never came");
    Sweep(finger, Wash().spraybottle, Wash().spraybottle->FindChild("Nozzle"), Spots(),
          [] { return Wash().SprayActive; });
    if (!finger.WaitFor([] { return Wash().removeractive; }, 5.0)) return Fail("the rinse never started");
    std::vector<Vec3> bubbles;
    // The positions are copied before the touch begins, so the sweep does not walk the
    // controller's list while the rinse is running.
    for (const auto& bubble : Wash().Bubbles) bubbles.push_back(bubble->transform.Position());
    Sweep(finger, Wash().MainRemover, Wash().MainRemover->FindChild("Rinse"), bubbles,
          [] { return Wash().removeractive; });
    if (!finger.WaitFor([] { return Wash().HairDrying; }, 20.0)) return Fail("the dryer never came");
    Rub(finger, Wash().Dryer, Wash().Dryer->FindChild("DryerBrush"));
    if (!PressWhenShown(finger, Ui().DryerDone, 10.0)) return Fail("the dryer's Done button never came");

    if (!finger.WaitFor([] { return Shown(Ui().hairBrushToolSelectionPanel_styling); }, 5.0))
      return Fail("no brushes were offered");
    finger.Press("StylingBrush" + std::to_string(chance_.Range(0, art::kToolModelVariants)));
    finger.Seconds(1.1);
    Rub(finger, Wash().StylingBrush, Wash().StylePainter.Get());
    if (!PressWhenShown(finger, Ui().StylingDone, 10.0)) return Fail("the brush's Done button never came");

    if (!finger.WaitFor([] { return Shown(Ui().HairPaintPanel); }, 5.0)) return Fail("no colours were offered");
    const std::vector<int> colours = FreeColours(finger.World());
    if (colours.empty()) return Fail("every colour is locked");
    // The draw is a place in the list, not a colour number: with colours 0, 2 and 5 free, a draw
    // of 1 presses HairColour2.
    const int colour = colours[static_cast<size_t>(chance_.Range(0, static_cast<int>(colours.size())))];
    finger.Press("HairColour" + std::to_string(colour));
    if (!finger.WaitFor([] { return Wash().HairPainting; }, 5.0)) return Fail("the spray never came");
    Rub(finger, Wash().HairSpray, Wash().HairSprayPainter.Get());
    if (!PressWhenShown(finger, Ui().SprayDone, 10.0)) return Fail("the spray's Done button never came");
    if (!finger.WaitFor([] { return !HairCleaningController::instance; }, 6.0)) return Fail("it did not end");
    return true;
  }

  // The colours a player can pick without watching an ad: those showing no lock.
  static std::vector<int> FreeColours(engine::World& world) {
    std::vector<int> free;
    // The panel's child count only bounds the numbers tried; a number without a HairColour object
    // is skipped. With three colours and AdIcon1 active, the result is 0 and 2.
    for (int i = 0; i < Ui().HairPaintPanel->ChildCount(); ++i) {
      const engine::SceneObject* lock = world.FindObject("AdIcon" + std::to_string(i));
      if (world.FindObject("HairColour" + std::to_string(i)) && !(lock && lock->ActiveInHierarchy())) free.push_back(i);
    }
    return free;
  }

  static std::vector<Vec3> Spots() {
    std::vector<Vec3> spots;
    const SceneObject* holder = Wash().Object().FindChild("Stage/SpraySpots");
    // Without the holder the list stays empty, and Sweep then only touches the middle of the
    // screen and lifts again.
    if (holder)
      for (const auto& spot : holder->Children()) spots.push_back(spot->transform.Position());
    return spots;
  }

  static Vec2 Middle(ScriptedFinger& finger) {
    const engine::Device& screen = finger.World().Platform();
    return {static_cast<float>(screen.ScreenWidth()) * kMiddleX, static_cast<float>(screen.ScreenHeight()) * kMiddleY};
  }

  // One touch over the points in turn, for as long as the phase wants more.
  template <class Wanted>
  static void Sweep(ScriptedFinger& finger, const engine::Ref<SceneObject>& tool, const SceneObject* tip,
                    const std::vector<Vec3>& points, Wanted wanted) {
    // Nothing is touched without a tip, and no failure is returned; the caller's next wait decides
    // whether the phase moved on.
    if (!tip) {
      engine::DebugLog::Error("Autoplay: " + tool->Name() + " has no working end to aim with");
      return;
    }
    finger.Down(Middle(finger));
    for (const Vec3& point : points) {
      // Asked before each point, so the sweep stops as soon as the phase is over and leaves the
      // remaining points out.
      if (!wanted()) break;
      CarryTo(finger, *tool, *tip, point);
    }
    finger.Frames(2);
    finger.Up();
  }

  // Zigzags down across the hair, in small steps, so that both pointer axes move.
  static void Rub(ScriptedFinger& finger, const engine::Ref<SceneObject>& tool, const SceneObject* tip) {
    const Vec3 centre = Wash().SpritePanel->transform.Position();
    const Vec3 corners[] = {{-1.2f, 0.9f, 0.0f}, {1.2f, 0.5f, 0.0f}, {-1.2f, 0.1f, 0.0f}, {1.2f, -0.3f, 0.0f}};
    constexpr int kSteps = 6;
    std::vector<Vec3> stroke;
    // Each leg stops one step short of its far corner, which the next leg adds as its own first
    // point, so no corner comes twice. Three legs of six steps give 18 points: from (-1.2, 0.9)
    // the second is about (-0.8, 0.83), and the last lies five sixths along the final leg, at
    // about (0.8, -0.23) from the centre.
    for (size_t i = 0; i + 1 < std::size(corners); ++i)
      for (int step = 0; step < kSteps; ++step)
        stroke.push_back(centre + glm::mix(corners[i], corners[i + 1], static_cast<float>(step) / kSteps));
    Sweep(finger, tool, tip, stroke, [] { return true; });
  }

  static bool PressWhenShown(ScriptedFinger& finger, const engine::Ref<SceneObject>& button, double seconds) {
    // False means either that the button did not show in time or that Press found nothing to tap
    // under its name.
    if (!finger.WaitFor([&] { return Shown(button); }, seconds)) return false;
    return finger.Press(button->Name());
  }

  bool Fail(const std::string& why) const {
    engine::DebugLog::Error("Autoplay of " + Name() + ": " + why);
    return false;
  }

  // Drawn from twice in a play, first for the brush and then for the colour; another draw in
  // between would change which colour a seed leads to.
  engine::Random chance_;
};

}  // namespace

void CarryTo(ScriptedFinger& finger, const SceneObject& tool, const SceneObject& tip, Vec3 point) {
  const engine::Camera* view = GameController::instance->MainCamera2D->GetComponent<engine::Camera>();
  if (!view) {
    engine::DebugLog::Error("Autoplay: the close-up has no camera to aim the tool through");
    return;
  }
  auto screen = [&](Vec3 world) { return Vec2(view->WorldToScreenPoint(world)); };
  const Vec3 at = tool.transform.Position();
  // The world distance from tip to point is added to the tool's own position, and the finger moves
  // by the difference between the two projections. With the tool at x 0.5, its tip at 1 and the
  // point at 3, that is screen(2.5) minus screen(0.5). Only the difference counts, so the finger
  // need not be on the tool.
  finger.MoveTo(finger.Position() + screen(at + (point - tip.transform.Position())) - screen(at));
}

std::unique_ptr<ActivityPlayer> HairCleaningPlayer(uint64_t seed) { return std::make_unique<HairWashPlayer>(seed); }
