#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/texture.h"
#include "game/scenes/art/VectorArt.h"

// The tool-art kit: a tool is a picture from svg/tools/ standing on the tool object,
// facing the camera, with its working end at the top. Where the drawing says {{body}}
// the shop's skin shows, so every tool wears the skin the player bought.
namespace art {

struct ToolLook {
  // `height` is in the tool's units; the width follows the drawing. `grip` is where the
  // tool object's origin lies on the picture, as a fraction of its width from the left
  // and of its height from the top.
  explicit ToolLook(std::string_view picture, float height = 2.0f, engine::Vec2 grip = {0.5f, 0.5f})
      : picture(picture), height(height), grip(grip) {}
  // The shop's material of this tool: its main texture fills {{body}}; without a
  // material or a texture on it, {{body}} is `fallback`.
  ToolLook& Skin(std::shared_ptr<engine::Material> material, engine::Color fallback) {
    skin = std::move(material);
    body = fallback;
    return *this;
  }
  ToolLook& Colour(std::string placeholder, engine::Color colour) {
    colours.push_back({std::move(placeholder), colour});
    return *this;
  }

  std::string_view picture;  // for example "tools/shampoo"
  float height;
  engine::Vec2 grip;
  std::shared_ptr<engine::Material> skin;
  engine::Color body = engine::Color::White;
  Recolour colours;  // any other placeholders of the drawing
};

// Every hair brush is drawn at one size and held at one point, so a brush picked from
// the panel takes the place of the one in hand.
inline constexpr float kHairBrushHeight = 2.4f;
inline constexpr engine::Vec2 kHairBrushGrip{0.5f, 0.35f};
// The hair brushes a player picks from, in the order of their panels' buttons.
inline constexpr std::array<std::string_view, 3> kHairBrushPictures{"tools/hairbrush", "tools/roundbrush", "tools/comb"};

// The drawing `lit` (made with a white body) and `unlit` (made with a black one) with its
// body in `pattern`, repeated `repeats` times across, or in the plain `body` colour when
// there is no pattern: the drawing as if made in that skin, shading and outlines kept.
std::shared_ptr<engine::Texture> PaintBody(const engine::Texture& lit, const engine::Texture& unlit,
                                           const std::shared_ptr<engine::Texture>& pattern, engine::Color body,
                                           float repeats, const std::string& name);
// A tool's picture in a skin, as the shop shows it, drawn at width x height.
std::shared_ptr<engine::Texture> ToolInSkin(std::string_view picture, int width, int height,
                                            const std::shared_ptr<engine::Texture>& skin);

// Adds the picture as a child named `name` of the tool, placed so the tool's origin lies
// on the grip, and returns it (centred on the drawing: its top edge is height / 2 up).
engine::SceneObject& DrawTool(engine::SceneObject& tool, const std::string& name, const ToolLook& look);

}  // namespace art

// Keeps a tool's picture in its shop skin: when the skin material's texture changes (a
// purchase, a skin picked), the picture is drawn again with the new skin in its body.
// When the tool manager hands the tool another model's picture (a brush picked from the
// panel), the tool takes that model's drawing on and keeps it in the skin from then on.
class SkinnedToolPicture : public engine::Component {
 public:
  // Drawing with body white and black: what the picture is, the skin aside.
  std::shared_ptr<engine::Texture> lit, unlit;
  std::shared_ptr<engine::Material> skin;
  std::shared_ptr<engine::Material> shown;
  engine::Color body = engine::Color::White;

  // The skin texture the picture wears now; empty when it wears the plain body colour.
  const std::shared_ptr<engine::Texture>& SkinShown() const { return skinShown_; }
  // Draws the picture again if the skin changed since the last time.
  void Refresh();

 protected:
  void Wake() override { Refresh(); }
  void LateStep() override { Refresh(); }

 private:
  // Takes on the drawing of the model whose material the renderer now shows, if it is one.
  void FollowRenderer();

  std::shared_ptr<engine::Texture> skinShown_;
  std::shared_ptr<engine::Material> foreign_;  // a material on the renderer that no picture owns
  bool drawn_ = false;
};
