#pragma once

#include <memory>
#include <vector>

#include "engine/animator.h"
#include "engine/color.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "game/activities/framework/PhasedActivity.h"
#include "game/activities/makeover/SceneFinger.h"
#include "kits/paint/blend_mode.h"

// The names of the back hair's phases; its player's table uses them too.
namespace back_hair_phases {
inline constexpr const char* kBrush = "Brush";
inline constexpr const char* kCut = "Cut";
inline constexpr const char* kColourPick = "ColourPick";
inline constexpr const char* kSpray = "Spray";
inline constexpr const char* kKeep = "Keep";
}  // namespace back_hair_phases

// The back of the cat's head on the close-up, in three works on flat hair planes: a
// picked brush straightens the tangles, scissors cut the ends level (their "SCissor" clip
// runs while the finger holds and offers Done at its end), and a spray colours the cut
// hair, which then stays on the cat's back-hair holder for the rest of the level.
class BacKHairsActivityController : public PhasedActivity {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using TexturePtr = std::shared_ptr<engine::Texture>;
  using EffectRef = engine::Ref<engine::ParticleEffect>;

  static constexpr ActivityEnding kEnding = ActivityEnding::CloseUp2D;
  static engine::Ref<BacKHairsActivityController> instance;

  ObjectRef SpritePlane;
  TexturePtr NormalHair, RoughHairs, StraightHairs;
  ObjectRef HairBrush;
  ObjectRef CuttingSpritePlane;
  TexturePtr CuttingNormalHair, CuttingRoughHairs, CuttingStraightHairs;
  ObjectRef CuttingScissor;
  engine::Ref<engine::Animator> Scissor;
  EffectRef CuttingHairparticles;
  ObjectRef HairSpray;
  ObjectRef HairSprayPainter;
  std::vector<std::shared_ptr<engine::Sprite>> HairSprays;
  TexturePtr PaintMask;
  std::vector<engine::Color> HairColors;
  ObjectRef PaintSpritePanel;
  TexturePtr Transparent;
  paint::BlendMode blendMode;
  bool HairStraightening = false;
  bool HairPainting = false;
  bool HairCutting = false;
  EffectRef haircolorParticles;

  void HairBrushSelection(int index);
  void HairStraighteningDone();
  void HairCuttingDone();
  // Offers the cut's Done button; the scissors' clip calls it at its end.
  void CuttingDoneButtonDelayer();
  void HairPaintSelect(int index);
  void SprayDone();
  static bool IsPointerOverUIObject();

 protected:
  void Wake() override;
  void Start() override;
  void StepPhase() override;

 private:
  std::vector<Phase> PhaseTable();
  engine::Routine Opening();
  engine::Routine PutBrushAway();
  engine::Routine CuttingStart();
  engine::Routine PutScissorsAway();
  engine::Routine SprayActivator();
  engine::Routine KeepPaintedHair();
  void Cut(const SceneTouch& touch);
  void Spray(const SceneTouch& touch);

  SceneFinger finger_;
  bool brushPicked_ = false;
  bool canBrought_ = false;
};
