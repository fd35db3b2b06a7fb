#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/scenes/art/SvgSupport.h"
#include "game/scenes/art/VectorArt.h"
#include "tests/support/temp_directory.h"

// The page draws the game's pictures with resvg (compiled to WebAssembly, pinned in npm/),
// the desktop with librsvg. Both are handed the same text, fitted the same way, so a
// player sees the same picture in a browser tab: this draws a few of the game's drawings
// with the page's renderer under node, turns its pixels into a texture as the page does,
// and compares them with the desktop's. It runs where scripts/setup --web installed the
// npm packages and node is there.
namespace {

namespace fs = std::filesystem;

// The two renderers smooth edges and blur a little differently: a pixel may look this
// much different over any background, and only this share of pixels may.
constexpr int kLookTolerance = 40;
constexpr double kChangedShare = 0.01;

struct Picture {
  std::string name;
  std::string svg;
  int width, height;
};

std::vector<Picture> Pictures() {
  std::vector<Picture> pictures;
  // Boxes of another shape than the drawing's, so the drawing is centred, by half pixels too.
  for (const char* name : {"icons/coin", "cat/lash-candy", "dressup/glasses-heart", "tools/toothbrush"})
    pictures.push_back({name, std::string(art::VectorSource(name)), 97, 64});
  // A card as the panels draw theirs: a blurred shadow, a clipped band, an outline.
  pictures.push_back(
      {"card",
       R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120 80"><defs><filter id="soft" x="-5%" y="-5%" width="110%" height="120%"><feGaussianBlur stdDeviation="2"/></filter><clipPath id="inside"><rect x="3" y="3" width="114" height="68" rx="20"/></clipPath></defs>)svg"
       R"svg(<rect x="3" y="9" width="114" height="68" rx="20" fill="#4A2E3A" opacity="0.3" filter="url(#soft)"/><rect x="3" y="3" width="114" height="68" rx="20" fill="#FFFFFF"/>)svg"
       R"svg(<rect x="0" y="56" width="120" height="68" fill="#000000" opacity="0.16" clip-path="url(#inside)"/><rect x="3" y="3" width="114" height="68" rx="20" fill="none" stroke="#4A2E3A" stroke-width="3"/></svg>)svg",
       150, 100});
  return pictures;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string FileName(std::string name) {
  std::replace(name.begin(), name.end(), '/', '-');
  return name;
}

// How different two straight pixels look over any background: the coverage, and the
// colour as far as it covers.
int LookDifference(const engine::Rgba8& a, const engine::Rgba8& b) {
  const int cover = std::max(a.a, b.a);
  const int colour = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) * cover / 255;
  return std::max(std::abs(a.a - b.a), colour);
}

TEST(ResvgMatchTest, ThePagesRendererDrawsTheGamesPicturesAsTheDesktopDoes) {
  const fs::path package = fs::path(CATSALON_SOURCE_DIR) / "npm" / "node_modules" / "@resvg" / "resvg-wasm";
  if (!fs::exists(package / "index_bg.wasm")) GTEST_SKIP() << "the page's SVG renderer is installed by scripts/setup --web";
  if (std::system("node --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "node is not installed";

  testing_support::TempDirectory folder;
  const std::vector<Picture> pictures = Pictures();
  for (const Picture& picture : pictures) {
    ASSERT_FALSE(picture.svg.empty()) << picture.name;
    const std::optional<std::string> sized = art::svg::SizedTo(picture.svg, picture.width, picture.height);
    ASSERT_TRUE(sized.has_value()) << picture.name;
    std::ofstream(folder.Path() / (FileName(picture.name) + ".svg"), std::ios::binary) << *sized;
  }
  const fs::path script = fs::path(CATSALON_SOURCE_DIR) / "tests" / "game" / "art" / "resvg_draw.js";
  const fs::path output = folder.Path() / "node-output.txt";
  const int status = std::system(("node " + Quoted(script) + " " + Quoted(package) + " " + Quoted(folder.Path()) + " >" +
                                  Quoted(output) + " 2>&1")
                                     .c_str());
  std::ifstream said(output);
  ASSERT_EQ(status, 0) << std::string(std::istreambuf_iterator<char>(said), {});

  for (const Picture& picture : pictures) {
    SCOPED_TRACE(picture.name);
    std::ifstream raw(folder.Path() / (FileName(picture.name) + ".rgba"), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(raw), {}};
    auto page = engine::Texture::Create(picture.width, picture.height);
    ASSERT_EQ(bytes.size(), page->Data().size_bytes());
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(page->Data().data()));
    art::svg::StraightenInPlace(*page);
    const auto desktop = art::RenderSvg(picture.svg, picture.width, picture.height, picture.name);

    size_t changed = 0, covered = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        changed += LookDifference(page->GetPixel(x, y), desktop->GetPixel(x, y)) > kLookTolerance;
        covered += desktop->GetPixel(x, y).a > 0;
      }
    // A picture that came out clear in both would match without showing anything.
    EXPECT_GT(covered, page->Data().size() / 20);
    EXPECT_LE(static_cast<double>(changed) / page->Data().size(), kChangedShare) << changed << " pixels look different";
  }
}

}  // namespace
