/*
 * Holds what the SVG renderers share, and rewrites a picture's root tag to a wanted size without a
 * full XML parser. SizedTo finds the root with RootStart, splits its attributes with ReadStartTag
 * and puts the text together again with the new width and height; a failure in either step yields
 * no result. The views these steps pass along point into the caller's text, which must outlive
 * them. The other functions clamp sizes, make the grey tile used for failed pictures and turn
 * premultiplied pixels into straight ones.
 */
#include "game/scenes/art/SvgSupport.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/scenes/art/Palette.h"

namespace art::svg {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Where the root element's start tag begins, past the XML declaration, comments and a
// document type; npos when the text does not start with an <svg> element.
size_t RootStart(std::string_view text) {
  // Skips a UTF-8 byte order mark.
  size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  for (;;) {
    while (at < text.size() && IsSpace(text[at])) ++at;
    const std::string_view rest = text.substr(at);
    // A document type with a '[' before its first '>' carries declarations of its own, whose '>'
    // must not end the skip, so it runs to "]>".
    std::string_view close;
    if (rest.starts_with("<?"))
      close = "?>";
    else if (rest.starts_with("<!--"))
      close = "-->";
    else if (rest.starts_with("<!"))
      close = rest.substr(0, rest.find('>')).find('[') == std::string_view::npos ? ">" : "]>";
    else
      break;
    const size_t end = text.find(close, at);
    if (end == std::string_view::npos) return std::string_view::npos;
    at = end + close.size();
  }
  if (text.substr(at, 4) != "<svg" || at + 4 >= text.size()) return std::string_view::npos;
  // The character after the name is checked too, so a longer name that only begins with svg is
  // refused.
  const char after = text[at + 4];
  return IsSpace(after) || after == '>' || after == '/' ? at : std::string_view::npos;
}

struct Attribute {
  std::string_view name;
  std::string_view value;
  std::string_view whole;  // name, '=' and the quoted value, as written
};

// The root's attributes and where its start tag's closing ">" or "/>" begins.
std::optional<std::pair<std::vector<Attribute>, size_t>> ReadStartTag(std::string_view text, size_t at) {
  std::vector<Attribute> attributes;
  at += 4;
  for (;;) {
    while (at < text.size() && IsSpace(text[at])) ++at;
    if (at >= text.size()) return std::nullopt;
    if (text[at] == '>' || text.substr(at, 2) == "/>") return std::pair{std::move(attributes), at};
    const size_t start = at;
    while (at < text.size() && !IsSpace(text[at]) && text[at] != '=' && text[at] != '>') ++at;
    const std::string_view name = text.substr(start, at - start);
    while (at < text.size() && IsSpace(text[at])) ++at;
    if (name.empty() || at >= text.size() || text[at] != '=') return std::nullopt;
    ++at;
    while (at < text.size() && IsSpace(text[at])) ++at;
    if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return std::nullopt;
    // The value ends at the same kind of quote that opened it, so it may hold the other kind, or a
    // '>'.
    const size_t valueEnd = text.find(text[at], at + 1);
    if (valueEnd == std::string_view::npos) return std::nullopt;
    attributes.push_back({name, text.substr(at + 1, valueEnd - at - 1), text.substr(start, valueEnd + 1 - start)});
    at = valueEnd + 1;
  }
}

// A length in user units ("120" or "120px"); nothing for percentages and other units,
// which give a document no size of its own to scale from.
std::optional<double> UserUnits(std::string_view value) {
  // strtod needs a terminated string, which a view into the document is not.
  const std::string text(value);
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || number <= 0) return std::nullopt;
  std::string_view unit(end);
  while (!unit.empty() && IsSpace(unit.back())) unit.remove_suffix(1);
  if (!unit.empty() && unit != "px") return std::nullopt;
  return number;
}

std::string Number(double value) {
  // to_string writes six decimals: 120 becomes "120.000000", is cut to "120." and then to "120",
  // while 0.5 ends as "0.5".
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

int ClampedSide(int side) { return std::clamp(side, 1, engine::Texture::kMaxSize); }

std::shared_ptr<engine::Texture> GreyTile(int width, int height, std::string name) {
  auto tile = engine::Texture::Create(ClampedSide(width), ClampedSide(height), std::move(name));
  tile->Fill(palette::Steel);
  return tile;
}

engine::Rgba8 Straight(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (a == 0) return {};
  const auto straight = [a](uint8_t premultiplied) {
    // Adding half of alpha rounds to the nearest value: 50 at alpha 100 gives 12800 / 100 = 128.
    // The cap holds a channel larger than its alpha to 255.
    return static_cast<uint8_t>(std::min<uint32_t>(255, (premultiplied * 255u + a / 2u) / a));
  };
  return {straight(r), straight(g), straight(b), a};
}

void StraightenInPlace(engine::Texture& texture) {
  for (engine::Rgba8& pixel : texture.Data()) pixel = Straight(pixel.r, pixel.g, pixel.b, pixel.a);
}

std::optional<std::string> SizedTo(std::string_view svg, int width, int height) {
  const size_t start = RootStart(svg);
  if (start == std::string_view::npos) return std::nullopt;
  const auto tag = ReadStartTag(svg, start);
  if (!tag) return std::nullopt;
  const auto& [attributes, tagEnd] = *tag;
  std::string sized(svg.substr(0, start));
  sized += "<svg";
  std::optional<double> ownWidth, ownHeight;
  bool viewBox = false;
  for (const Attribute& attribute : attributes) {
    if (attribute.name == "width") {
      ownWidth = UserUnits(attribute.value);
    } else if (attribute.name == "height") {
      ownHeight = UserUnits(attribute.value);
    } else {
      viewBox = viewBox || attribute.name == "viewBox";
      sized += ' ';
      sized += attribute.whole;
    }
  }
  // Without a viewBox the new size would change the canvas but not scale the drawing. A width of
  // "120" and a height of "60px" become the viewBox "0 0 120 60"; if either is unusable, none is
  // added.
  if (!viewBox && ownWidth && ownHeight) sized += " viewBox=\"0 0 " + Number(*ownWidth) + " " + Number(*ownHeight) + "\"";
  sized += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"";
  sized += svg.substr(tagEnd);
  return sized;
}

}  // namespace art::svg
