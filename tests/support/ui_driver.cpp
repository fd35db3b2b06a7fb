/*
 * Works the game's interface by screen position: a name is resolved to an object, the object's box
 * to a point, and the point is tapped through the scripted input. The results tell whether the
 * step could be made, and each tap plays two frames of the game.
 */
#include "tests/support/ui_driver.h"

#include <optional>

#include "engine/ui_canvas.h"
#include "engine/ui_rect.h"
#include "engine/ui_slider.h"
#include "sdk/ads_client.h"

namespace testing_support {

std::optional<engine::Vec2> ScreenCentre(const engine::SceneObject& object) {
  const auto* box = object.GetComponent<engine::RectBox>();
  if (!box) return std::nullopt;
  const engine::ScreenRect rect = box->ScreenRectangle();
  return engine::Vec2(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
}

bool AnswerConsent(TestWorld& game, int age) {
  engine::SceneObject* object = game.World().FindObject("AgeSlider");
  const auto* slider = object ? object->GetComponent<engine::Slider>() : nullptr;
  const auto* box = object ? object->GetComponent<engine::RectBox>() : nullptr;
  if (!slider || !box || !object->ActiveInHierarchy()) return false;
  const engine::ScreenRect rect = box->ScreenRectangle();
  // The age's share of the slider's range: from 0 to 100, age 25 gives 0.25, a quarter of the
  // width from the left edge. The range must not be empty, and an age outside it taps beside the
  // box.
  const float along = (static_cast<float>(age) - slider->MinValue()) / (slider->MaxValue() - slider->MinValue());
  game.Tap({rect.x + rect.width * along, rect.y + rect.height * 0.5f});
  return PressButton(game, "ContinueButton");
}

bool CloseTheAd(TestWorld& game, double timeoutSeconds) {
  auto& ads = game.World().Module<sdk::AdsClient>();
  if (!game.Runner().RunUntil([&] { return ads.CloseButtonShown(); }, timeoutSeconds)) return false;
  game.Tap(ads.CloseButtonCentre());
  // The tap has played its two frames by now; an ad still up after them counts as not closed.
  return !ads.AdOnScreen();
}

bool PressButton(TestWorld& game, std::string_view name) {
  engine::SceneObject* object = game.World().FindObject(name);
  if (!object) return false;
  const auto centre = ScreenCentre(*object);
  if (!centre) return false;
  // A player's finger lands on whatever is on top: a covered button is not pressed.
  engine::SceneObject* top = game.World().Module<engine::UiModule>().HitTest(*centre);
  // A hit on a child, such as a label on the button, counts as the button. When nothing at all is
  // hit, the tap is still made and reported as true.
  if (top && top != object && !top->IsChildOf(*object)) return false;
  game.Tap(*centre);
  return true;
}

}  // namespace testing_support
