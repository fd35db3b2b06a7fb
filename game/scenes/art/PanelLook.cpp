#include "game/scenes/art/PanelLook.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/ui_image.h"
#include "game/scenes/art/VectorArt.h"
#include "kits/tween/transform_tweens.h"

namespace art {

namespace {

// Sizes are drawn in steps of this many pixels: a card that grows in a tween is stretched
// by at most a few pixels rather than drawn again every frame.
constexpr int kSizeStep = 4;
// Beyond this many cached sizes the oldest are let go; a screen has a few dozen cards.
constexpr size_t kMostCards = 256;

// The card's measures in pixels: the outline's width, how far the shadow drops, the
// corner radius and the card's own box inside the picture.
struct CardShape {
  float line, drop, radius, x, y, width, height;
};

CardShape ShapeOf(int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float line = std::clamp(std::min(w, h) / 40.0f, 2.0f, 4.0f);
  const float drop = std::clamp(h / 20.0f, 3.0f, 8.0f);
  const float radius = std::min({27.0f, (w - 2 * line) / 2, (h - drop - 2 * line) / 2});
  return {line, drop, radius, line, line, w - 2 * line, h - drop - 2 * line};
}

// The card without its shadow: the white face, the lip and the outline.
std::string CardSvg(int width, int height, bool lip) {
  const CardShape card = ShapeOf(width, height);
  auto n = [](float value) { return std::to_string(value); };
  const std::string box = "x=\"" + n(card.x) + "\" y=\"" + n(card.y) + "\" width=\"" + n(card.width) + "\" height=\"" +
                          n(card.height) + "\" rx=\"" + n(card.radius) + "\"";
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + n(static_cast<float>(width)) + " " +
                    n(static_cast<float>(height)) + "\">";
  svg += "<defs><clipPath id=\"inside\"><rect " + box + "/></clipPath></defs>";
  svg += "<rect " + box + " fill=\"#FFFFFF\"/>";
  if (lip)
    svg += "<rect x=\"0\" y=\"" + n(card.y + card.height * 0.78f) + "\" width=\"" + n(static_cast<float>(width)) +
           "\" height=\"" + n(card.height) + "\" fill=\"#000000\" opacity=\"0.16\" clip-path=\"url(#inside)\"/>";
  svg += "<rect " + box + " fill=\"none\" stroke=\"#4A2E3A\" stroke-width=\"" + n(card.line) + "\"/></svg>";
  return svg;
}

// How much of the pixel centred at p a rounded box covers, from its signed distance.
float RoundedBoxCover(engine::Vec2 p, engine::Vec2 centre, engine::Vec2 half, float radius) {
  const engine::Vec2 q = glm::abs(p - centre) - (half - radius);
  const float outside = glm::length(glm::max(q, engine::Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

// One box blur along rows or columns: each value becomes the mean of the `size` values
// that end `ahead` places after it (values beyond the edge count as clear).
void BoxPass(std::vector<float>& values, int width, int height, bool alongRows, int size, int ahead) {
  const int length = alongRows ? width : height, lines = alongRows ? height : width;
  const size_t stride = alongRows ? 1 : static_cast<size_t>(width);
  std::vector<float> line(static_cast<size_t>(length));
  for (int l = 0; l < lines; ++l) {
    float* first = values.data() + (alongRows ? static_cast<size_t>(l) * width : static_cast<size_t>(l));
    for (int i = 0; i < length; ++i) line[static_cast<size_t>(i)] = first[static_cast<size_t>(i) * stride];
    float sum = 0.0f;
    for (int i = -size; i < length; ++i) {
      const int entering = i + ahead, leaving = i + ahead - size;
      if (entering >= 0 && entering < length) sum += line[static_cast<size_t>(entering)];
      if (leaving >= 0 && leaving < length) sum -= line[static_cast<size_t>(leaving)];
      if (i >= 0) first[static_cast<size_t>(i) * stride] = sum / static_cast<float>(size);
    }
  }
}

// A Gaussian blur of standard deviation sigma as three box blurs, the way SVG renderers
// approximate it, so the shadow spreads as far as the designed one did.
void Blur(std::vector<float>& values, int width, int height, float sigma) {
  const int size = static_cast<int>(std::floor(sigma * 3.0f * std::sqrt(2.0f * 3.14159265f) / 4.0f + 0.5f));
  if (size < 2) return;
  for (const bool alongRows : {true, false}) {
    if (size % 2 == 1) {
      for (int pass = 0; pass < 3; ++pass) BoxPass(values, width, height, alongRows, size, size / 2);
    } else {
      BoxPass(values, width, height, alongRows, size, size / 2);
      BoxPass(values, width, height, alongRows, size, size / 2 - 1);
      BoxPass(values, width, height, alongRows, size + 1, size / 2);
    }
  }
}

// The soft shadow a card casts: its box dropped a little, in ink at 30 %, blurred by a
// third of the drop and kept to a little beyond the box, laid under the card's picture.
// Drawn here rather than as an SVG filter, which costs the library many times more.
void LayShadowUnder(engine::Texture& card) {
  const int width = card.Width(), height = card.Height();
  const CardShape shape = ShapeOf(width, height);
  const engine::Vec2 half(shape.width / 2, shape.height / 2);
  const engine::Vec2 centre(shape.x + half.x, shape.y + shape.drop + half.y);
  std::vector<float> cover(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      cover[static_cast<size_t>(y) * width + x] =
          RoundedBoxCover({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, centre, half, shape.radius);
  Blur(cover, width, height, shape.drop / 3.0f);
  const float left = shape.x - 0.05f * shape.width, right = shape.x + 1.05f * shape.width;
  const float top = shape.y + shape.drop - 0.05f * shape.height, bottom = shape.y + shape.drop + 1.15f * shape.height;
  constexpr float kInk[] = {0x4A / 255.0f, 0x2E / 255.0f, 0x3A / 255.0f};
  constexpr float kShade = 0.3f;
  for (int y = 0; y < height; ++y) {
    engine::Rgba8* row = card.Row(y);
    for (int x = 0; x < width; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      if (px < left || px > right || py < top || py > bottom) continue;
      const float under = kShade * cover[static_cast<size_t>(y) * width + x];
      if (under <= 0.0f) continue;
      const engine::Color over = engine::Color::FromRgba8(row[x]);
      const float alpha = over.a + under * (1.0f - over.a);
      const auto channel = [&](float top, float ink) { return (top * over.a + ink * under * (1.0f - over.a)) / alpha; };
      row[x] = engine::Color(channel(over.r, kInk[0]), channel(over.g, kInk[1]), channel(over.b, kInk[2]), alpha).ToRgba8();
    }
  }
}

}  // namespace

std::shared_ptr<engine::Texture> CardTexture(int width, int height, bool lip) {
  width = std::clamp((width + kSizeStep / 2) / kSizeStep * kSizeStep, kSizeStep, engine::Texture::kMaxSize);
  height = std::clamp((height + kSizeStep / 2) / kSizeStep * kSizeStep, kSizeStep, engine::Texture::kMaxSize);
  static std::mutex mutex;
  static std::map<std::tuple<int, int, bool>, std::shared_ptr<engine::Texture>> cards;
  const auto key = std::make_tuple(width, height, lip);
  {
    std::lock_guard lock(mutex);
    if (auto found = cards.find(key); found != cards.end()) return found->second;
  }
  auto card = RenderSvg(CardSvg(width, height, lip), width, height, lip ? "ButtonCard" : "Card");
  LayShadowUnder(*card);
  std::lock_guard lock(mutex);
  if (cards.size() >= kMostCards) cards.erase(cards.begin());
  return cards.emplace(key, std::move(card)).first->second;
}

std::string_view IconFor(std::string_view caption) {
  static const std::pair<std::string_view, std::string_view> icons[] = {
      {"HOME", "icons/home"}, {"AGAIN", "icons/replay"}, {"SET", "icons/settings"}, {"X", "icons/close"},
      {"AD", "icons/video"},  {"VIDEO", "icons/video"},  {"LOCK", "icons/lock"},    {"SHOP", "icons/shop"},
      {"FREE", "icons/free-coins"},
  };
  for (const auto& [word, icon] : icons)
    if (word == caption) return icon;
  return {};
}

}  // namespace art

void CardLook::LateStep() {
  auto* image = Object().GetComponent<engine::Image>();
  if (!image || !managed_) return;
  if (image->sprite && image->sprite != drawn_) {
    managed_ = false;
    return;
  }
  const engine::ScreenRect rect = image->ScreenRectangle();
  const engine::Vec3 scale = glm::abs(GetTransform().LocalScale());
  // Drawn at the card's resting size: a squash or a pop only stretches it for a moment.
  const int width = static_cast<int>(std::lround(rect.width / std::max(scale.x, 0.01f)));
  const int height = static_cast<int>(std::lround(rect.height / std::max(scale.y, 0.01f)));
  if (width < 8 || height < 8) return;
  auto card = art::CardTexture(width, height, lip);
  if (card != drawn_) image->sprite = drawn_ = std::move(card);
}

void IconLook::LateStep() {
  auto* image = Object().GetComponent<engine::Image>();
  if (!image || picture.empty()) return;
  const engine::ScreenRect rect = image->ScreenRectangle();
  const int side = std::max(8, static_cast<int>(std::lround(std::min(rect.width, rect.height))) / 4 * 4);
  if (side == width_ && image->sprite) return;
  width_ = height_ = side;
  image->sprite = art::VectorTexture(picture, side, side, colours);
}

void PressSquash::Wake() { rest_ = GetTransform().LocalScale(); }

void PressSquash::OnPointerDown(const engine::PointerEvent&) { GetTransform().SetLocalScale(rest_ * kSquash); }

void PressSquash::OnPointerUp(const engine::PointerEvent&) {
  tween::Scale(GetTransform(), rest_, 0.12f).Curve(tween::Ease::OutBack);
}

void PopIn::Wake() { rest_ = GetTransform().LocalScale(); }

void PopIn::OnEnabled() {
  GetTransform().SetLocalScale(rest_ * kFrom);
  tween::Scale(GetTransform(), rest_, kSeconds).Curve(tween::Ease::OutBack);
}
