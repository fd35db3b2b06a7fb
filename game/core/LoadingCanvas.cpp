/*
 * Fills the loading bar over 2.5 seconds, then hides the overlay and enables the main camera's
 * animator. The tween writes loadValue, and each step copies it to the bar's image. Enabling the
 * component runs the completion at once, so the scene begins with the panel hidden and the bar
 * empty.
 */
#include "game/core/LoadingCanvas.h"

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/ui_image.h"
#include "engine/world.h"
#include "game/core/Attempt.h"
#include "kits/tween/value_tweens.h"

namespace {
engine::Image* FillImage(const engine::Ref<engine::SceneObject>& fillbar) {
  auto* image = fillbar ? fillbar->GetComponent<engine::Image>() : nullptr;
  if (!image) throw engine::MissingObject("the loading bar has no image");
  return image;
}
}  // namespace

const engine::MessageTable& LoadingCanvas::Messages() const {
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("StartLoading", &LoadingCanvas::StartLoading),
      engine::Message("OnUpdateValue", &LoadingCanvas::OnUpdateValue),
      engine::Message("OnCompletedLoading", &LoadingCanvas::OnCompletedLoading),
  });
  return table;
}

void LoadingCanvas::OnEnabled() { OnCompletedLoading(); }

void LoadingCanvas::StartLoading() {
  // Starts from the fill the bar already shows: from 0.5 it covers the remaining half in the same
  // 2.5 seconds, at half the usual speed.
  loadValue = FillImage(fillbar)->FillAmount();
  tween::Value(tween::Binding(*this), [this] { return loadValue; }, [this](const float& value) { loadValue = value; },
               1.0f, 2.5f)
      .Curve(tween::Ease::Linear)
      .EachStep([this] { OnUpdateValue(); })
      .WhenComplete([this] { OnCompletedLoading(); });
}

void LoadingCanvas::OnUpdateValue() { FillImage(fillbar)->SetFillAmount(loadValue); }

void LoadingCanvas::OnCompletedLoading() {
  // Three separate attempts, so a missing panel or bar does not keep the camera intro from
  // starting.
  Attempt("Hiding the loading panel", [&] { loadingpanel->SetActive(false); });
  Attempt("Emptying the loading bar", [&] { FillImage(fillbar)->SetFillAmount(0.0f); });
  Attempt("Starting the camera intro", [&] {
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (!camera) throw engine::MissingObject("there is no main camera");
    auto* intro = camera->GetComponent<engine::Animator>();
    if (!intro) throw engine::MissingObject("the main camera has no intro animation");
    intro->SetEnabled(true);
  });
}
