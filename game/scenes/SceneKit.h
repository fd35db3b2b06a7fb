#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/messages.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_rect.h"
#include "engine/ui_text.h"
#include "game/activities/framework/PlayerTable.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/VectorArt.h"
#include "kits/tween/tween_player.h"

// Small helpers the scene builders share to lay out panels, labels and buttons.
namespace scenekit {

// Where a box sits in its parent, in canvas units (reference 1080 x 1920).
struct Box {
  engine::Vec2 anchorMin{0.5f};
  engine::Vec2 anchorMax{0.5f};
  engine::Vec2 position{0.0f};
  engine::Vec2 size{100.0f};

  static Box Fill() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}}; }
  static Box At(engine::Vec2 position, engine::Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }
};

engine::SceneObject& Canvas(engine::Scene& scene, const std::string& name, int sortOrder);
engine::SceneObject& Panel(engine::SceneObject& parent, const std::string& name, const Box& box,
                           engine::Color color = engine::Color::Clear, bool active = true);
engine::TextLabel& Label(engine::SceneObject& parent, const std::string& name, const std::string& text, const Box& box,
                         int fontSize = 48, engine::Color color = engine::Color::Black);
// A button that calls `method` on `target` by name when clicked.
engine::Button& Button(engine::SceneObject& parent, const std::string& name, const std::string& caption,
                       const Box& box, engine::SceneObject* target, const std::string& method,
                       engine::MessageArg argument = {}, engine::Color color = engine::Color(1.0f, 0.8f, 0.9f, 1.0f));

// The colour of every go-ahead button: Play, Done, Next, Claim, a switch that is on.
inline constexpr engine::Color kGoColour = art::palette::Grass;

// A button that shows a drawn picture with a short word beside it ("x2" by the video):
// the picture on the left, the word in white with an ink outline on the right.
engine::Button& IconButton(engine::SceneObject& parent, const std::string& name, std::string_view picture,
                           const std::string& caption, const Box& box, engine::SceneObject* target,
                           const std::string& method, engine::MessageArg argument, engine::Color color);

// An activity's Next button at the lower right, hidden until the activity offers it. With
// the remote switch on, the interstitials go with the next buttons, so it also asks for one.
engine::SceneObject& NextButton(engine::SceneObject& canvas, engine::SceneObject& target, const char* name,
                                const char* handler);
// A strip of buttons along the bottom of the screen, hidden until shown; button i is named
// `buttonPrefix` + i, shows the drawn picture pictures[i] (a tool, a brush) in its colours
// and calls `handler` with i.
struct Choice {
  std::string_view picture;
  art::Recolour colours;
};
engine::SceneObject& ChoicePanel(engine::SceneObject& canvas, const std::string& name, const std::string& buttonPrefix,
                                 const std::vector<Choice>& pictures, engine::SceneObject& target, const char* handler);
// The hair brushes a player picks from, as choices in the skin's fallback colour.
std::vector<Choice> HairBrushChoices();
// An activity's Done button at the lower right, hidden until the activity offers it.
engine::SceneObject& DoneButton(engine::SceneObject& canvas, engine::SceneObject& target, const char* name,
                                const char* handler);
// A drawn picture ("icons/coin", "tools/comb") shown sharp at its size, keeping its shape,
// that lets touches through to what is under it. Gives its object.
engine::SceneObject& Picture(engine::SceneObject& parent, const std::string& name, std::string_view picture,
                             const Box& box, const art::Recolour& colours = {});

// A gesture hint, hidden until shown, that never catches the touch it asks for: the drawn
// hand (or another picture) acting out the gesture while the hint shows. `along` is where
// the gesture's "up" points (a swipe to the left: {-1, 0}).
engine::SceneObject& GestureHint(engine::SceneObject& canvas, const char* name, const Box& box, Gesture gesture,
                                 engine::Vec2 along = {0.0f, 1.0f}, std::string_view picture = "ui/hand");

// The coins on a white pill: the drawn coin first (the coin burst pulses the first child
// of its counter's parent), then the count. Gives the count's label.
engine::TextLabel& CoinCounter(engine::SceneObject& parent, const std::string& name, const std::string& coinName,
                               const std::string& countName, const Box& box);

// A rounded bar that fills from the left: a white track and, inside it, the fill in
// `colour`, whose fill amount (0 to 1) shows how far along something is. Gives the fill.
engine::Image& Meter(engine::SceneObject& parent, const std::string& name, const Box& box,
                     engine::Color colour = art::palette::Candy, bool active = true);

// A card that pops open with a small overshoot each time it is shown.
tween::TweenPlayer& PopOpen(engine::SceneObject& card);

}  // namespace scenekit
