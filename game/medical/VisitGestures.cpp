/*
 * Plays a treatment as a finger would: tap the tool, wait until it is ready, drag it to the cat
 * and let go. The helpers find the tagged part, project it to the screen and correct for the
 * distance between a tool's origin and its tip. A tool is gone once it completes, so Treat takes
 * its disappearance after the drag as success.
 */
#include "game/medical/VisitGestures.h"

#include "game/medical/MedicineSceneController.h"

namespace visit_gestures {

namespace {

constexpr int kDragSteps = 12;
// The spoon pours for three seconds before it may be taken.
constexpr double kReadyWithin = 6.0;
constexpr double kReportWithin = 2.0;

// Searches depth first and tests a parent before its children, so an outer object wins over a
// nested one with the same tag.
engine::SceneObject* FindTagged(engine::SceneObject& root, std::string_view tag) {
  if (root.CompareTag(tag)) return &root;
  for (const auto& child : root.Children())
    if (engine::SceneObject* found = FindTagged(*child, tag)) return found;
  return nullptr;
}

const engine::Camera& MainView(engine::World& world) {
  const engine::Camera* view = engine::Camera::Main(world);
  if (!view) throw engine::MissingObject("the visit has no main camera");
  return *view;
}

}  // namespace

engine::SceneObject& PartOfTheCat(std::string_view tag) {
  engine::SceneObject* found = FindTagged(*MedicineSceneController::instance->cat, tag);
  if (!found) throw engine::MissingObject("the cat has no part tagged " + std::string(tag));
  return *found;
}

engine::Vec2 OnScreen(const engine::Camera& view, const engine::SceneObject& thing) {
  return engine::Vec2(view.WorldToScreenPoint(thing.transform.Position()));
}

engine::Vec2 AimingPoint(const engine::Camera& view, const TreatmentToolController& tool, engine::Vec3 target) {
  const engine::SceneObject* tip = tool.rayObject.Get();
  if (!tip || tool.Profile().aim == AimAxis::CameraRay) return engine::Vec2(view.WorldToScreenPoint(target));
  // The carried tool's origin goes under the finger at its own depth, so the finger goes
  // where the origin must be for the tip to sit in front of the target.
  const engine::Vec3 origin = tool.GetTransform().Position();
  // Only x and y are used, because the drag keeps the tool's depth. With the origin at (1, 2, 5),
  // the tip at (1, 3, 4) and the target at (4, 6, 9), the origin must go to (4, 5, 5).
  const engine::Vec3 shift = target - tip->transform.Position();
  return engine::Vec2(view.WorldToScreenPoint(origin + engine::Vec3(shift.x, shift.y, 0.0f)));
}

bool Treat(PlayerHand& hand, TreatmentToolController& tool) {
  // The tool may vanish during a wait or a move; this reference then tests false, where the plain
  // one would dangle.
  const engine::Ref<TreatmentToolController> held = &tool;
  engine::World& world = hand.World();
  hand.Down(OnScreen(MainView(world), tool.Object()));
  hand.Up();
  // The wait also ends if the tool vanishes early, and the last test turns that into a failure.
  if (!hand.WaitFor([&] { return !held || held->isActive; }, kReadyWithin) || !held) return false;
  const engine::Camera& view = MainView(world);
  const engine::Vec3 target = PartOfTheCat(tool.Profile().targetTag).transform.Position();
  // Measured after the wait, since the tool and the camera have both moved since the tap.
  const engine::Vec2 from = OnScreen(view, tool.Object());
  hand.Down(from);
  for (int step = 1; step <= kDragSteps && held; ++step) {
    // Worked out afresh at each step because the tool moves along; step 3 of 12 puts the finger a
    // quarter of the way there.
    const engine::Vec2 to = AimingPoint(view, *held, target);
    hand.MoveTo(from + (to - from) * (static_cast<float>(step) / kDragSteps));
  }
  // Corrects the aim once more before release. A touch-type tool may already have completed and
  // gone.
  if (held) hand.MoveTo(AimingPoint(view, *held, target));
  hand.Up();
  return hand.WaitFor([&] { return !held; }, kReportWithin);
}

}  // namespace visit_gestures
