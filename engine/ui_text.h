#pragma once

#include <string>

#include "engine/font.h"
#include "engine/ui_graphic.h"

namespace engine {

enum class VerticalAlign { Top, Middle, Bottom };

// A line or a few lines of text on a canvas. Labels let touches through unless asked:
// most sit on buttons or over the scene, where catching hits would only get in the way.
class TextLabel : public UiGraphic {
 public:
  TextLabel() { raycastTarget = false; }

  std::string text;
  TextAlign align = TextAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool bold = false;
  // Drawn round every letter when not clear, as on the game's coloured buttons.
  Color outline = Color::Clear;

  // In canvas units.
  int FontSize() const { return fontSize_; }
  // Clamped to 1..Font::kMaxPixelSize with an error line when outside.
  void SetFontSize(int size);
  // The font size on screen, after the canvas scale.
  int DrawPixelSize() const;

 private:
  int fontSize_ = 32;
};

}  // namespace engine
