/*
 * Checks tweens that change colours on images, materials and groups, and which object they belong
 * to. A test starts a tween, runs frames at 60 a second and reads the colour back.
 */
#include "kits/tween/colour_tweens.h"

#include "engine/material.h"
#include "engine/ui_group.h"
#include "engine/ui_image.h"
#include "kits/tween/ui_tweens.h"
#include "tests/kits/tween/tween_fixture.h"

namespace {

using tween::Ease;
using tween_testing::TweenTest;

TEST_F(TweenTest, AFadeMovesOnlyTheAlphaSoATintSetMeanwhileStays) {
  engine::Image& coin = cat.AddComponent<engine::Image>();
  coin.color = engine::Color::Red;
  tween::Fade(coin, 0.0f, 1.0f).Curve(Ease::Linear);
  play.Frames(30);
  // Halfway through, the tint changes but the present alpha is kept. A fade that wrote the whole
  // colour would bring red back.
  coin.color = engine::Color::Blue.WithAlpha(coin.color.a);
  play.Frames(30);
  EXPECT_EQ(coin.color, engine::Color::Blue.WithAlpha(0.0f));
}

TEST_F(TweenTest, MaterialColoursTweenByPropertyAndStopWithTheirOwner) {
  auto panel = engine::Material::Create(engine::Material::kSeeThrough, "PaintSpritePanel");
  panel->SetColor("_RimColor", engine::Color::White);
  tween::Fade(cat, panel, 0.0f, 1.0f);
  tween::Tint(cat, panel, engine::Color::Green, 1.0f, "_RimColor").Curve(Ease::Linear);
  play.Frames(60);
  EXPECT_EQ(panel->MainColor(), engine::Color::White.WithAlpha(0.0f));
  EXPECT_EQ(panel->GetColor("_RimColor"), engine::Color::Green);

  // The material is not part of the cat, so the tween has to stop because its owner is gone, not
  // its target. The 60 frames after the destruction outlast what was left of the tween.
  tween::Tint(cat, panel, engine::Color::Red, 1.0f);
  play.Frames(10);
  play.World().Destroy(cat);
  play.Frames(1);  // destruction waits for the end of the frame
  const engine::Color before = panel->MainColor();
  play.Frames(60);
  EXPECT_EQ(panel->MainColor(), before);
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(TweenTest, AGroupFadesAsAWholeAndIsFoundThroughItsObject) {
  engine::UiGroup& group = cat.AddComponent<engine::UiGroup>();
  engine::Image& image = cat.AddComponent<engine::Image>();
  tween::Fade(group, 0.0f, 1.0f).Curve(Ease::Linear);
  tween::Tint(image, engine::Color::Black, 1.0f);
  play.Frames(30);
  EXPECT_NEAR(group.Alpha(), 0.5f, 1e-3f);
  // Both tweens are only half done here, so both still count, though one was started on the group
  // and the other on the image.
  EXPECT_EQ(tween::KillTweensOf(cat), 2);
}

}  // namespace
