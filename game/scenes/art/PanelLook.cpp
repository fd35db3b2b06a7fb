#include "game/scenes/art/PanelLook.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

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

std::string CardSvg(int width, int height, bool lip) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float line = std::clamp(std::min(w, h) / 40.0f, 2.0f, 4.0f);
  const float drop = std::clamp(h / 20.0f, 3.0f, 8.0f);
  const float radius = std::min({27.0f, (w - 2 * line) / 2, (h - drop - 2 * line) / 2});
  const float x = line, y = line, cw = w - 2 * line, ch = h - drop - 2 * line;
  auto n = [](float value) { return std::to_string(value); };
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + n(w) + " " + n(h) + "\">";
  svg += "<defs><filter id=\"soft\" x=\"-5%\" y=\"-5%\" width=\"110%\" height=\"120%\"><feGaussianBlur stdDeviation=\"" +
         n(drop / 3) + "\"/></filter><clipPath id=\"inside\"><rect x=\"" + n(x) + "\" y=\"" + n(y) + "\" width=\"" +
         n(cw) + "\" height=\"" + n(ch) + "\" rx=\"" + n(radius) + "\"/></clipPath></defs>";
  svg += "<rect x=\"" + n(x) + "\" y=\"" + n(y + drop) + "\" width=\"" + n(cw) + "\" height=\"" + n(ch) + "\" rx=\"" +
         n(radius) + "\" fill=\"#4A2E3A\" opacity=\"0.3\" filter=\"url(#soft)\"/>";
  svg += "<rect x=\"" + n(x) + "\" y=\"" + n(y) + "\" width=\"" + n(cw) + "\" height=\"" + n(ch) + "\" rx=\"" + n(radius) +
         "\" fill=\"#FFFFFF\"/>";
  if (lip)
    svg += "<rect x=\"0\" y=\"" + n(y + ch * 0.78f) + "\" width=\"" + n(w) + "\" height=\"" + n(ch) +
           "\" fill=\"#000000\" opacity=\"0.16\" clip-path=\"url(#inside)\"/>";
  svg += "<rect x=\"" + n(x) + "\" y=\"" + n(y) + "\" width=\"" + n(cw) + "\" height=\"" + n(ch) + "\" rx=\"" + n(radius) +
         "\" fill=\"none\" stroke=\"#4A2E3A\" stroke-width=\"" + n(line) + "\"/></svg>";
  return svg;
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
