#pragma once

#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/colliders.h"
#include "engine/color.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "game/activities/framework/PhasedActivity.h"
#include "kits/paint/blend_mode.h"
#include "kits/tween/motion.h"

// The names of the hair wash's phases, in their order; its player's table uses them too.
namespace hair_wash_phases {
inline constexpr const char* kSpray = "Spray";
inline constexpr const char* kRinse = "Rinse";
inline constexpr const char* kCap = "Cap";
inline constexpr const char* kDry = "Dry";
inline constexpr const char* kBrushPick = "BrushPick";
inline constexpr const char* kStyle = "Style";
inline constexpr const char* kColourPick = "ColourPick";
inline constexpr const char* kPaint = "Paint";
}  // namespace hair_wash_phases

// The hair wash on the close-up of the cat's head, in five phases: spray foam into the
// hair, rinse the bubbles off, cap and clock, dry and brush in a style, then spray on a
// colour that stays on the cat. The first two phases end on counts of touched spots and
// bubbles; the rest end on Done buttons that appear after fixed delays.
class HairCleaningController : public PhasedActivity {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using EffectRef = engine::Ref<engine::ParticleEffect>;
  using TexturePtr = std::shared_ptr<engine::Texture>;

  static engine::Ref<HairCleaningController> instance;
  static constexpr ActivityEnding kEnding = ActivityEnding::CloseUp2D;

  EffectRef sparkle;
  ObjectRef spraybottle;
  EffectRef BubbleParticles;
  ObjectRef MainRemover;
  int SprayCount = 0;
  bool SprayActive = false;
  std::vector<ObjectRef> Bubbles;
  int popCounter = 0;
  bool removeractive = false;
  EffectRef PopParticles;
  ObjectRef Mainremover;  // whose transform goes back to the remover's rest
  ObjectRef SpritePanel;
  ObjectRef StyleSpritePanel;
  TexturePtr WashedHairs, HairsCap, DryHairs, HairSpikes, Transparent;
  std::vector<TexturePtr> Hairs;
  std::vector<TexturePtr> HairStyles;
  ObjectRef Dryer;
  ObjectRef StylingBrush;
  paint::BlendMode blendMode;
  ObjectRef StylePainter;
  int RandomStyle = 0;
  ObjectRef HairSpray;
  ObjectRef HairSprayPainter;
  std::vector<std::shared_ptr<engine::Sprite>> HairSprays;
  std::vector<TexturePtr> HairPaintStyles;
  std::vector<engine::Color> HairColors;
  ObjectRef PaintSpritePanel;
  bool HairDrying = false;
  bool HairStraightening = false;
  bool HairPainting = false;
  engine::Ref<engine::AudioSource> ShowerSound;
  EffectRef hairSprayparticles;
  ObjectRef hairSprayIndication;
  bool _onHairSprayDone = false;

  void OnTriggerHairForm(engine::Collider& other);
  void Done();
  void CapApplying();
  void DryhairApply();
  void dryerEnd();
  void HairBrushSelection(int index);
  void StyleRandomizer();
  void StylingDOne();
  void HairPaintSelect(int index);
  void SprayActivator();
  void SprayDone();
  static bool IsPointerOverUIObject();

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
  void Start() override;
  void StepPhase() override;

 private:
  void TouchBegan();
  void TouchHeld(const engine::InputState& input);
  void TouchEnded();
  void DriftCamera(engine::Vec3 to, float seconds);
  std::vector<Phase> PhaseTable();

  // The phases' steps, in the order they run.
  engine::Routine EnterSpray();
  engine::Routine Delayer();
  engine::Routine BringRemover();
  engine::Routine FinishCleaning();
  engine::Routine OnCapApplied();
  engine::Routine OnDryHairApplied();
  engine::Routine TakeDryer();
  engine::Routine OnDryerEnd();
  engine::Routine OfferBrushes();
  engine::Routine HairDelayer();
  engine::Routine OnStylingDone();
  engine::Routine OfferColours();
  engine::Routine SprayButtonDelayer();
  engine::Routine KeepPaintedHair();
  engine::Routine Crossfade(TexturePtr texture);

  engine::Ref<tween::Motion> cameraDrift_;
};
