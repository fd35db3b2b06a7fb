#include <gtest/gtest.h>

#include <librsvg/rsvg.h>

#include <string>

#include "game/scenes/art/SvgSupport.h"
#include "game/scenes/art/VectorArt.h"

namespace {

// The size a document declares for itself, as a renderer that draws it unscaled sees it.
std::pair<double, double> OwnSize(const std::string& svg) {
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr);
  if (!handle) return {0, 0};
  double width = 0, height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) width = height = 0;
  g_object_unref(handle);
  return {width, height};
}

// The browser draws a document at its own size; the desktop fits it into the box asked for.
// The sized document has the box as its own size and, drawn into that box, looks exactly as
// the original fitted into it.
TEST(SvgSupportTest, ASizedDocumentIsTheBoxAndLooksAsTheOriginalFittedIntoIt) {
  const std::string shapes = R"(<circle cx="5" cy="5" r="4" fill="#336699" opacity="0.5"/><rect width="3" height="10" fill="#FF0000"/>)";
  struct Case {
    const char* what;
    std::string svg;
  };
  const Case cases[] = {
      {"a view box", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)" + shapes + "</svg>"},
      {"a view box stretched",
       R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" preserveAspectRatio="none">)" + shapes + "</svg>"},
      {"a size and no view box", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10px" height="10">)" + shapes + "</svg>"},
      {"a size of its own and a view box",
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300" viewBox="0 0 10 10">)" + shapes + "</svg>"},
      {"neither size nor view box", R"(<svg xmlns="http://www.w3.org/2000/svg">)" + shapes + "</svg>"},
      {"a prolog and single quotes",
       "\xEF\xBB\xBF<?xml version='1.0'?>\n<!-- <svg width='1'> -->\n<!DOCTYPE svg [ <!ATTLIST svg id CDATA #IMPLIED> ]>\n"
       "<svg\n xmlns='http://www.w3.org/2000/svg'\tviewBox = '0 0 10 10' >" +
           shapes + "</svg>"},
  };
  for (const Case& c : cases) {
    for (const auto& [width, height] : {std::pair{40, 20}, std::pair{17, 33}}) {
      SCOPED_TRACE(std::string(c.what) + " in " + std::to_string(width) + "x" + std::to_string(height));
      const std::optional<std::string> sized = art::svg::SizedTo(c.svg, width, height);
      ASSERT_TRUE(sized.has_value());
      EXPECT_EQ(OwnSize(*sized), (std::pair<double, double>(width, height)));
      const auto original = art::RenderSvg(c.svg, width, height, "original");
      const auto resized = art::RenderSvg(*sized, width, height, "sized");
      bool same = true;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) same = same && original->GetPixel(x, y) == resized->GetPixel(x, y);
      EXPECT_TRUE(same);
    }
  }
}

TEST(SvgSupportTest, TextWithoutAReadableSvgTagIsNotSized) {
  for (const char* text : {"", "plain words", "<svgx viewBox='0 0 1 1'/>", "<html><svg/></html>", "<!-- never closed <svg/>",
                           "<svg viewBox='0 0 1 1", "<svg viewBox=0>", "<svg =''/>"})
    EXPECT_FALSE(art::svg::SizedTo(text, 8, 8).has_value()) << text;
  EXPECT_EQ(art::svg::SizedTo("<svg/>", 3, 4), R"(<svg width="3" height="4"/>)");
}

TEST(SvgSupportTest, PremultipliedPixelsComeOutStraight) {
  struct Case {
    engine::Rgba8 premultiplied;
    engine::Rgba8 straight;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 0}},              // clear stays clear
      {{12, 34, 56, 0}, {0, 0, 0, 0}},           // colour in a clear pixel means nothing
      {{51, 102, 153, 255}, {51, 102, 153, 255}},  // opaque is already straight
      {{26, 51, 77, 128}, {52, 102, 153, 128}},  // half strength, rounded to nearest
      {{1, 0, 1, 1}, {255, 0, 255, 1}},
      {{200, 90, 10, 100}, {255, 230, 26, 100}},  // more colour than coverage is clamped
  };
  for (const Case& c : cases) {
    const auto [r, g, b, a] = c.premultiplied;
    EXPECT_EQ(art::svg::Straight(r, g, b, a), c.straight) << int(r) << "," << int(g) << "," << int(b) << "," << int(a);
  }
}

// The page draws SVG without fonts, so words in a drawing would be missing in a browser tab.
TEST(SvgSupportTest, NoBuiltInDrawingHoldsText) {
  for (std::string_view name : art::VectorNames())
    EXPECT_EQ(art::VectorSource(name).find("<text"), std::string_view::npos) << name;
}

}  // namespace
