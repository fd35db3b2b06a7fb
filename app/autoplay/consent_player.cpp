/*
 * Answers the age consent dialog by touch: finds the slider on screen, taps the point of its track
 * that stands for the wanted age, reads back the age the dialog took from that tap and presses the
 * continue button. The answer counts only when that button is gone one frame later.
 */
#include "app/autoplay/consent_player.h"

#include "app/autoplay/scripted_finger.h"
#include "engine/ui_rect.h"
#include "engine/ui_slider.h"
#include "game/services/ads/ConsentManager.h"

namespace {
engine::SceneObject* Shown(engine::World& world, const char* name) {
  engine::SceneObject* object = world.FindObject(name);
  return object && object->ActiveInHierarchy() ? object : nullptr;
}
}  // namespace

bool ConsentPlayer::IsAsked() const {
  engine::World* world = engine::World::CurrentOrNull();
  return world && Shown(*world, "ContinueButton");
}

int ConsentPlayer::Answer(ScriptedFinger& finger) const {
  engine::SceneObject* track = Shown(finger.World(), "AgeSlider");
  auto* slider = track ? track->GetComponent<engine::Slider>() : nullptr;
  auto* box = track ? track->GetComponent<engine::RectBox>() : nullptr;
  if (!slider || !box) return -1;
  const engine::ScreenRect rect = box->ScreenRectangle();
  // The age as a fraction of the slider's range: on a slider from 0 to 100, age 25 gives 0.25, a
  // tap a quarter of the way across.
  const float along = (static_cast<float>(age_) - slider->MinValue()) / (slider->MaxValue() - slider->MinValue());
  finger.Down({rect.x + rect.width * along, rect.y + rect.height * 0.5f});
  finger.Up();
  auto* dialog = track->GetComponentInParent<ConsentManager>();
  // Read back from the dialog, as the tap may land on another age than age_; zero or less counts
  // as no answer.
  const int given = dialog ? dialog->_userAge : -1;
  if (given <= 0 || !finger.Press("ContinueButton")) return -1;
  finger.Frames(1);
  return IsAsked() ? -1 : given;
}
