/*
 * Checks that pictures come out as separate copies, by painting over one set and comparing a later
 * set with one nobody touched. ExpectFreshCopies compares two sets pair by pair and Scribble
 * spoils a set in place. The untouched set and the later one are separate requests, so a shared
 * texture would show up as an equal pointer and spilled paint as different pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/texture.h"
#include "game/scenes/activities/HairCleaningArt.h"
#include "game/scenes/art/ProceduralTextures.h"

namespace {

using art::TexturePtr;

bool SamePixels(const engine::Texture& a, const engine::Texture& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() && std::ranges::equal(a.Data(), b.Data());
}

// Pictures drawn once are handed out as copies: what one scene paints on its copy must
// never show on the next scene's, and every copy starts as the picture was drawn.
void ExpectFreshCopies(const std::vector<TexturePtr>& first, const std::vector<TexturePtr>& second) {
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(first[i]->Name());
    EXPECT_NE(first[i].get(), second[i].get());
    EXPECT_EQ(first[i]->Name(), second[i]->Name());
    EXPECT_TRUE(SamePixels(*first[i], *second[i]));
  }
}

// The vector is const but the textures behind its pointers are not, so the paint lands on the
// caller's own pictures.
void Scribble(const std::vector<TexturePtr>& textures) {
  for (const TexturePtr& texture : textures) texture->Fill(engine::Rgba8{1, 2, 3, 4});
}

TEST(DrawnOnceTest, SkinsComeAsCopiesThatPaintDoesNotCarryOver) {
  const auto faces = art::FaceTones();
  const auto bodies = art::BodyTones();
  ASSERT_EQ(faces.size(), static_cast<size_t>(art::kFurTones));
  // Taken before any paint is applied, so it records how the skins were drawn.
  const auto untouchedFaces = art::FaceTones();
  Scribble(faces);
  Scribble(bodies);
  ExpectFreshCopies(untouchedFaces, art::FaceTones());
  ExpectFreshCopies(art::BodyTones(), art::BodyTones());
  // Proves that the scribble took hold. Without that, the comparisons above would pass without
  // testing anything.
  EXPECT_FALSE(SamePixels(*faces[0], *art::FaceTones()[0]));
}

// The head is left out, so scribbling on this list does not paint it and it can still be compared
// with another cat's head.
std::vector<TexturePtr> Paintable(const art::HairWashArt& art) {
  std::vector<TexturePtr> all = art.dirty;
  all.insert(all.end(), art.styles.begin(), art.styles.end());
  all.insert(all.end(), art.paintPatterns.begin(), art.paintPatterns.end());
  for (const TexturePtr& one : {art.washed, art.capped, art.dry, art.spiky, art.clear}) all.push_back(one);
  for (const auto& label : art.labels) all.push_back(label->GetTexture());
  return all;
}

TEST(DrawnOnceTest, EachHairWashGetsItsOwnPicturesAndTheCatsOwnHead) {
  const art::HairWashArt first = art::DrawHairWashArt(0);
  const std::vector<TexturePtr> untouched = Paintable(art::DrawHairWashArt(0));
  // The list is new but points to the pictures of first, so those are the ones painted over.
  Scribble(Paintable(first));
  ExpectFreshCopies(untouched, Paintable(art::DrawHairWashArt(0)));

  const art::HairWashArt grey = art::DrawHairWashArt(1);
  EXPECT_FALSE(SamePixels(*first.head, *grey.head)) << "the close-up shows the fur of the cat that came in";
  // Asking twice for the same cat gives the same head, so the difference above comes from the cat
  // and not from chance in the drawing.
  EXPECT_TRUE(SamePixels(*grey.head, *art::DrawHairWashArt(1).head));
}

}  // namespace
