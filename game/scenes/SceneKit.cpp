/*
 * Turns short layout descriptions into UI objects. Each helper creates a child, has Place give it
 * its rectangle, adds the look and behaviour, and returns the part its caller goes on to use; the
 * larger helpers are put together from Panel, Label, Button and Picture. Buttons reach their
 * handlers by method name, so renaming a handler means changing the string as well. Pieces that
 * are offered later are built inactive.
 */
#include "game/scenes/SceneKit.h"

#include <algorithm>

#include "engine/ui_canvas.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/HintMotion.h"
#include "game/scenes/art/PanelLook.h"
#include "game/scenes/art/ToolArt.h"

namespace scenekit {

namespace {
// Where the anchors lie apart, the size is added to the span between them: zero fills the parent,
// and a negative size leaves a margin.
engine::RectBox& Place(engine::SceneObject& object, const Box& box) {
  auto& rect = object.AddComponent<engine::RectBox>();
  rect.SetAnchors(box.anchorMin, box.anchorMax);
  rect.SetAnchoredPosition(box.position);
  rect.SetSizeDelta(box.size);
  return rect;
}
}  // namespace

engine::SceneObject& Canvas(engine::Scene& scene, const std::string& name, int sortOrder) {
  engine::SceneObject& object = scene.CreateObject(name);
  auto& canvas = object.AddComponent<engine::Canvas>();
  canvas.SetSortOrder(sortOrder);
  // Every canvas made here has the same reference size, so a Box means the same on each of them.
  canvas.SetReferenceResolution({1080.0f, 1920.0f});
  return object;
}

engine::SceneObject& Panel(engine::SceneObject& parent, const std::string& name, const Box& box, engine::Color color,
                           bool active) {
  engine::SceneObject& panel = parent.CreateChild(name);
  Place(panel, box);
  // A clear panel gets no Image and no card look, so a caller that reads the panel's Image must
  // pass a colour with some alpha.
  if (color.a > 0.0f) {
    panel.AddComponent<engine::Image>().color = color;
    // A box that fills its parent is a backdrop; anything smaller is a card, and a card
    // that is not inside another pops in when shown.
    const bool backdrop = box.anchorMin != box.anchorMax;
    if (!backdrop) {
      panel.AddComponent<CardLook>();
      bool inCard = false;
      // Climbs from the parent until it meets a card. A card nested at any depth in another gets
      // no pop of its own and moves with the outer one.
      for (engine::SceneObject* up = &parent; up && !inCard; up = up->Parent()) inCard = up->GetComponent<CardLook>() != nullptr;
      if (!inCard) panel.AddComponent<PopIn>();
    }
  }
  panel.SetActive(active);
  return panel;
}

engine::TextLabel& Label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                         const Box& box, int fontSize, engine::Color color) {
  engine::SceneObject& object = parent.CreateChild(name);
  Place(object, box);
  auto& label = object.AddComponent<engine::TextLabel>();
  label.text = text;
  label.color = color;
  label.SetFontSize(fontSize);
  return label;
}

engine::Button& Button(engine::SceneObject& parent, const std::string& name, const std::string& caption,
                       const Box& box, engine::SceneObject* target, const std::string& method,
                       engine::MessageArg argument, engine::Color color) {
  engine::SceneObject& object = parent.CreateChild(name);
  Place(object, box);
  object.AddComponent<engine::Image>().color = color;
  object.AddComponent<CardLook>().lip = true;
  object.AddComponent<PressSquash>();
  auto& button = object.AddComponent<engine::Button>();
  // Without a target the button starts with no listener, and the caller adds its own, as the ad
  // buttons do.
  if (target) button.onClick.AddPersistentListener(target, method, std::move(argument));
  // A caption with a picture gives an icon, another caption gives text, and an empty one without a
  // picture leaves the face bare for the caller to fill. The icon takes 0.62 of the shorter side:
  // 93 on a 320 by 150 button, raised by 6.
  if (const std::string_view icon = art::IconFor(caption); !icon.empty()) {
    // Words that have a picture show it instead, inside the button's lip.
    Picture(object, "Icon", icon, Box::At({0.0f, box.size.y * 0.04f}, engine::Vec2(std::min(box.size.x, box.size.y) * 0.62f)));
  } else if (!caption.empty()) {
    engine::TextLabel& text = Label(object, "Text", caption, Box::Fill(), 44, engine::Color::White);
    text.bold = true;
    text.outline = art::palette::Ink;
  }
  return button;
}

engine::Button& IconButton(engine::SceneObject& parent, const std::string& name, std::string_view picture,
                           const std::string& caption, const Box& box, engine::SceneObject* target,
                           const std::string& method, engine::MessageArg argument, engine::Color color) {
  // The empty caption keeps Button from adding its centred text, as the picture and word are
  // placed below.
  engine::Button& button = Button(parent, name, "", box, target, method, std::move(argument), color);
  // The picture is bounded by both sides of the button. For 300 by 170 it is the lesser of 135 and
  // 105.4, so 105.4; it starts 24 from the left edge, and the word gets a box 164.6 wide, moved
  // 52.7 to the right.
  const float side = std::min(box.size.x * 0.45f, box.size.y * 0.62f);
  const float lift = box.size.y * 0.04f;
  Picture(button.Object(), "Icon", picture, {{0, 0.5f}, {0, 0.5f}, {side * 0.5f + box.size.x * 0.08f, lift}, engine::Vec2(side)});
  engine::TextLabel& text =
      Label(button.Object(), "Text", caption, {{0, 0}, {1, 1}, {side * 0.5f, lift}, {-side - box.size.x * 0.1f, 0}},
            static_cast<int>(box.size.y * 0.4f), engine::Color::White);
  text.bold = true;
  text.outline = art::palette::Ink;
  return button;
}

engine::SceneObject& NextButton(engine::SceneObject& canvas, engine::SceneObject& target, const char* name,
                                const char* handler) {
  engine::Button& button =
      Button(canvas, name, "NEXT", {{1, 0}, {1, 0}, {-200, 560}, {320, 150}}, &target, handler, {}, kGoColour);
  // The target gets this message as well as the handler's, both from the same click.
  button.onClick.AddPersistentListener(&target, "AdOnNextButton");
  button.Object().SetActive(false);
  return button.Object();
}

engine::SceneObject& ChoicePanel(engine::SceneObject& canvas, const std::string& name, const std::string& buttonPrefix,
                                 const std::vector<Choice>& pictures, engine::SceneObject& target, const char* handler) {
  engine::SceneObject& panel =
      Panel(canvas, name, {{0, 0}, {1, 0}, {0, 200}, {0, 240}}, engine::Color(1.0f, 0.95f, 0.97f, 0.92f), false);
  // Shares a width of 900 among the buttons; the floor of 1 avoids dividing by zero for an empty
  // list. Three pictures give a step of 300, centres at -300, 0 and 300, and buttons 260 wide. The
  // gap of 40 comes out of the step, so the width would turn negative from 23 pictures on.
  const float step = 900.0f / static_cast<float>(std::max<size_t>(pictures.size(), 1));
  for (size_t i = 0; i < pictures.size(); ++i) {
    const int index = static_cast<int>(i);
    const Box place = Box::At({-450.0f + step * (static_cast<float>(i) + 0.5f), 0}, {step - 40.0f, 180});
    engine::SceneObject& button =
        Button(panel, buttonPrefix + std::to_string(index), "", place, &target, handler, index, engine::Color::White)
            .Object();
    Picture(button, "Icon", pictures[i].picture, Box::At({0, 6}, engine::Vec2(place.size.y * 0.82f)),
            pictures[i].colours);
  }
  return panel;
}

std::vector<Choice> HairBrushChoices() {
  std::vector<Choice> choices;
  // A choice keeps a view of the picture's name, not a copy, so the text it points to must outlive
  // it.
  for (std::string_view picture : art::kHairBrushPictures) choices.push_back({picture, {{"body", art::palette::Candy}}});
  return choices;
}

engine::SceneObject& DoneButton(engine::SceneObject& canvas, engine::SceneObject& target, const char* name,
                                const char* handler) {
  // Nearly the same place as the Next button (520 up from the corner against 560, both 150 high),
  // so the two would overlap if shown together on one canvas.
  engine::SceneObject& button =
      Button(canvas, name, "DONE", {{1, 0}, {1, 0}, {-200, 520}, {320, 150}}, &target, handler, {}, kGoColour).Object();
  button.SetActive(false);
  return button;
}

engine::SceneObject& Picture(engine::SceneObject& parent, const std::string& name, std::string_view picture,
                             const Box& box, const art::Recolour& colours) {
  engine::SceneObject& object = parent.CreateChild(name);
  Place(object, box);
  auto& image = object.AddComponent<engine::Image>();
  image.raycastTarget = false;
  image.preserveAspect = true;
  auto& look = object.AddComponent<IconLook>();
  // The name is copied into the look, so the caller's view need not last beyond this call.
  look.picture = std::string(picture);
  look.colours = colours;
  return object;
}

engine::SceneObject& GestureHint(engine::SceneObject& canvas, const char* name, const Box& box, Gesture gesture,
                                 engine::Vec2 along, std::string_view picture) {
  // A clear panel has no Image, and Picture switches its own touches off, so nothing in the hint
  // catches a finger.
  engine::SceneObject& hint = Panel(canvas, name, box, engine::Color::Clear, false);
  auto& motion = Picture(hint, "Picture", picture, Box::Fill()).AddComponent<HintMotion>();
  motion.gesture = gesture;
  motion.along = along;
  // The motion reaches 0.4 of the longer side: 120 for a box of 300 by 200.
  motion.reach = std::max(box.size.x, box.size.y) * 0.4f;
  return hint;
}

engine::TextLabel& CoinCounter(engine::SceneObject& parent, const std::string& name, const std::string& coinName,
                               const std::string& countName, const Box& box) {
  engine::SceneObject& purse = Panel(parent, name, box, engine::Color::White);
  purse.GetComponent<engine::Image>()->raycastTarget = false;
  // The coin is a little taller than the pill and hangs over its left end: at height 100 it is 110
  // wide with its centre 22 inside the edge, so 33 stick out.
  const float side = box.size.y * 1.1f;
  Picture(purse, coinName, "icons/coin", {{0, 0.5f}, {0, 0.5f}, {side * 0.2f, 4}, engine::Vec2(side)});
  engine::TextLabel& count =
      Label(purse, countName, "0", {{0, 0}, {1, 1}, {side * 0.35f, 4}, {-side, -box.size.y * 0.2f}},
            static_cast<int>(box.size.y * 0.55f), art::palette::Ink);
  count.bold = true;
  return count;
}

engine::Image& Meter(engine::SceneObject& parent, const std::string& name, const Box& box, engine::Color colour,
                     bool active) {
  engine::SceneObject& track = Panel(parent, name, box, engine::Color::White, active);
  track.GetComponent<engine::Image>()->raycastTarget = false;
  // The margin follows the thinner side: a 400 by 50 bar has 6 all round, which makes the fill 388
  // by 38, raised by 2.4.
  const float inset = std::min(box.size.x, box.size.y) * 0.12f;
  engine::SceneObject& fill = Panel(track, "Fill", {{0, 0}, {1, 1}, {0, inset * 0.4f}, {-2 * inset, -2 * inset}}, colour);
  // Panel takes a box with its anchors apart for a backdrop and gives it no card look, so the fill
  // gets its look here.
  fill.AddComponent<CardLook>();
  auto& image = *fill.GetComponent<engine::Image>();
  image.raycastTarget = false;
  image.fillMethod = engine::FillMethod::Horizontal;
  // The meter starts empty, and the caller raises the amount through the returned image.
  image.SetFillAmount(0.0f);
  return image;
}

tween::TweenPlayer& PopOpen(engine::SceneObject& card) {
  auto& open = card.AddComponent<tween::TweenPlayer>();
  open.kind = tween::PlayerKind::Scale;
  open.from = engine::Vec4(0.6f);
  open.to = engine::Vec4(1.0f);
  open.duration = 0.3f;
  // This ease runs past its end value before settling, so the card is briefly larger than full
  // size.
  open.ease = tween::Ease::OutBack;
  return open;
}

}  // namespace scenekit
