#include "tests/support/ui_driver.h"

#include <optional>

#include "engine/ui_rect.h"

namespace testing_support {

std::optional<engine::Vec2> ScreenCentre(const engine::SceneObject& object) {
  const auto* box = object.GetComponent<engine::RectBox>();
  if (!box) return std::nullopt;
  const engine::ScreenRect rect = box->ScreenRectangle();
  return engine::Vec2(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
}

bool PressButton(TestWorld& game, std::string_view name) {
  engine::SceneObject* object = game.World().FindObject(name);
  if (!object) return false;
  const auto centre = ScreenCentre(*object);
  if (!centre) return false;
  game.Tap(*centre);
  return true;
}

}  // namespace testing_support
