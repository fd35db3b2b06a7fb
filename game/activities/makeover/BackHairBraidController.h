#pragma once

#include <memory>
#include <vector>

#include "engine/color.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "game/activities/framework/PhasedActivity.h"
#include "game/activities/makeover/SceneFinger.h"
#include "kits/paint/blend_mode.h"

// The names of the braid's phases; its player's table uses them too.
namespace braid_phases {
inline constexpr const char* kBraid = "Braid";
inline constexpr const char* kColourPick = "ColourPick";
inline constexpr const char* kSpray = "Spray";
inline constexpr const char* kKeep = "Keep";
}  // namespace braid_phases

// The back hair braided on the close-up: each sideways swipe plaits it one picture further,
// the last one finishes the plait, a spray colours it, and the cat's back-hair holder then
// wears the finished braid in the style the hair wash picked ("BraidStyle").
class BackHairBraidController : public PhasedActivity {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using TexturePtr = std::shared_ptr<engine::Texture>;

  static constexpr ActivityEnding kEnding = ActivityEnding::CloseUp2D;
  static engine::Ref<BackHairBraidController> instance;

  std::vector<TexturePtr> BraidSprites;
  TexturePtr BackHairs;
  ObjectRef SpritePlane;
  ObjectRef BraidHairPlane;
  int CurrentTextureIndex = 0;
  int CurrentColorIndex = 0;
  bool BraidDone = false;
  ObjectRef HairSpray;
  ObjectRef HairSprayPainter;
  std::vector<std::shared_ptr<engine::Sprite>> HairSprays;
  TexturePtr PaintMask;
  std::vector<engine::Color> HairColors;
  ObjectRef PaintSpritePanel;
  TexturePtr Transparent;
  paint::BlendMode blendMode;
  std::vector<TexturePtr> Braids;
  std::vector<TexturePtr> BraidsMask;
  bool HairPainting = false;
  engine::Ref<engine::ParticleEffect> haircolorparticles;

  // One braiding swipe; the template's swipe detectors call it by name.
  void ChangeBraidSprite();
  void HairPaintSelect(int index);
  void SprayDone();
  static bool IsPointerOverUIObject();

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
  void Start() override;
  void StepPhase() override;

 private:
  std::vector<Phase> PhaseTable();
  engine::Routine Opening();
  engine::Routine FinishBraid();
  engine::Routine ShowNextPicture(TexturePtr picture);
  engine::Routine SprayActivator();
  engine::Routine TakeCan();
  engine::Routine KeepBraid();

  SceneFinger finger_;
  bool canBrought_ = false;
};
