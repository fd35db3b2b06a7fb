/*
 * Finds a line breaking and font size at which a text fits a box. FitText first tries the text
 * untouched, then wraps it again at each smaller size, because the words that fit on a line change
 * with the size.
 */
#include "engine/text_fit.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace engine {

namespace {

// Greedy breaking: each line takes as many words as fit. Breaks the text already has are kept.
std::string Wrap(const Font& font, std::string_view text, int pixelSize, int width) {
  std::string out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    // Reading words through a stream collapses runs of blanks and drops those at the ends: "a  b"
    // becomes "a b".
    std::istringstream words{std::string(text.substr(start, end - start))};
    std::string line;
    for (std::string word; words >> word;) {
      const std::string longer = line.empty() ? word : line + " " + word;
      // The empty-line test lets a word wider than the box stand alone instead of adding a blank
      // line before it.
      if (!line.empty() && font.MeasureText(longer, pixelSize).width > width) {
        out += line + "\n";
        line = word;
      } else {
        line = longer;
      }
    }
    out += line;
    if (end >= text.size()) break;
    out += "\n";
    start = end + 1;
  }
  return out;
}

bool Fits(const Font& font, std::string_view text, int pixelSize, int width, int height) {
  const TextExtent extent = font.MeasureText(text, pixelSize);
  return extent.width <= width && extent.height <= height;
}

}  // namespace

FittedText FitText(const Font& font, std::string_view text, int pixelSize, int width, int height) {
  // A box without area also returns the text unchanged, since no size could fit it.
  if (Fits(font, text, pixelSize, width, height) || width <= 0 || height <= 0) return {std::string(text), pixelSize};
  for (int size = pixelSize; size >= kSmallestFittedSize;) {
    std::string wrapped = Wrap(font, text, size, width);
    if (Fits(font, wrapped, size, width, height)) return {std::move(wrapped), size};
    // Shrinks by about a tenth: 20 goes to 18, 16, 14, 12, 10, 9, 8.
    const int next = std::min(size - 1, size * 9 / 10);
    if (next < kSmallestFittedSize && size > kSmallestFittedSize) {
      size = kSmallestFittedSize;
    } else {
      size = next;
    }
  }
  // A request already below the smallest size skips the loop and keeps its size: 6 stays 6.
  return {Wrap(font, text, kSmallestFittedSize, width), std::min(pixelSize, kSmallestFittedSize)};
}

}  // namespace engine
