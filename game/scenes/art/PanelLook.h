#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/texture.h"
#include "game/scenes/art/VectorArt.h"

// The look of the game's panels and buttons: rounded cards with an ink outline and a soft
// shadow, buttons with a darker lip that squash while pressed, cards that pop in.
namespace art {

// A white card of that size in pixels (tinted by the image that shows it): corner radius
// about 5 % of a phone screen's width, outline and shadow inside the size. Cached.
std::shared_ptr<engine::Texture> CardTexture(int width, int height, bool lip);
// The drawn icon that says what a button's word says ("icons/home" for "HOME"); empty
// when the word has no picture.
std::string_view IconFor(std::string_view caption);

}  // namespace art

// Gives the image on its object the card picture at the size it is drawn, drawing it
// again when that size changes. An image that shows a picture of its own is left alone.
class CardLook : public engine::Component {
 public:
  bool lip = false;

 protected:
  void LateStep() override;

 private:
  std::shared_ptr<engine::Texture> drawn_;
  bool managed_ = true;
};

using art::Recolour;

// Shows a drawn picture (an icon) on the image of its object at the size it is drawn, so
// it stays sharp whatever the window's size.
class IconLook : public engine::Component {
 public:
  std::string picture;  // for example "icons/home"
  Recolour colours;     // for a picture with placeholders

 protected:
  void LateStep() override;

 private:
  int width_ = 0, height_ = 0;
};

// Squashes a button a little while a finger holds it down.
class PressSquash : public engine::Component {
 public:
  static constexpr float kSquash = 0.94f;

 protected:
  void Wake() override;
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

 private:
  engine::Vec3 rest_{1.0f};
};

// Grows a card from a little smaller to its size, with a small overshoot, each time it
// is shown.
class PopIn : public engine::Component {
 public:
  static constexpr float kFrom = 0.85f;
  static constexpr float kSeconds = 0.25f;

 protected:
  void Wake() override;
  void OnEnabled() override;

 private:
  engine::Vec3 rest_{1.0f};
};
