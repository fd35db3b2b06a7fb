#include "app/autoplay/scripted_finger.h"

#include "engine/ui_rect.h"

void ScriptedFinger::Down(engine::Vec2 screen) {
  position_ = screen;
  down_ = true;
  world_.Script().Down(0, screen);
  runner_.RunFrames(1);
}

void ScriptedFinger::MoveTo(engine::Vec2 screen) {
  position_ = screen;
  world_.Script().Move(0, screen);
  runner_.RunFrames(1);
}

void ScriptedFinger::Up() {
  down_ = false;
  world_.Script().Up(0, position_);
  runner_.RunFrames(1);
}

void ScriptedFinger::Glide(engine::Vec2 to, int steps) {
  const engine::Vec2 from = position_;
  for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
}

bool ScriptedFinger::Press(std::string_view button) {
  engine::SceneObject* object = world_.FindObject(button);
  const auto* box = object ? object->GetComponent<engine::RectBox>() : nullptr;
  if (!box) return false;
  const engine::ScreenRect rect = box->ScreenRectangle();
  Down({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
  Up();
  return true;
}

bool ScriptedFinger::WaitFor(const std::function<bool()>& condition, double seconds) {
  if (condition()) return true;
  const double end = world_.Time().time + seconds;
  while (world_.Time().time < end) {
    runner_.RunFrames(1);
    if (condition()) return true;
  }
  return false;
}
