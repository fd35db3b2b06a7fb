#pragma once

#include <memory>
#include <vector>

#include "engine/particles.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "game/activities/framework/PhasedActivity.h"
#include "game/activities/makeover/SceneFinger.h"
#include "kits/paint/blend_mode.h"

// The phases of the blush; its player's table uses the names too.
namespace blush_phases {
inline constexpr const char* kPattern = "Pattern";
inline constexpr const char* kTool = "Tool";
inline constexpr const char* kBlush = "Blush";
}  // namespace blush_phases

// The blush. The camera flies to the face, a panel offers blush patterns and then a
// panel offers brushes; the chosen brush slides in beside the cheeks, which an outline
// rings, and wherever it rubs the face takes the pattern. Done, offered 4 s after the
// brush was chosen, puts the whole pattern on both faces whatever was rubbed.
class BlushController : public PhasedActivity {
 public:
  static constexpr ActivityEnding kEnding = ActivityEnding::Salon3D;
  // Where the brush waits beside the cheeks, and goes back to whenever the finger lifts.
  static inline const engine::Vec3 kPainterRest{-3.8f, -1.1f, 2.41f};

  using ObjectRef = engine::Ref<engine::SceneObject>;
  using TexturePtr = std::shared_ptr<engine::Texture>;

  static engine::Ref<BlushController> instance;
  ObjectRef Painter;
  ObjectRef PAINT;
  ObjectRef outLine;
  paint::BlendMode blendMode;
  TexturePtr activeBlushTexture;
  std::vector<TexturePtr> blushTextures;
  engine::Ref<engine::ParticleEffect> Trailparticle;
  bool painterenable = false;

  // Whether `index` names one of the patterns; a line in the log when it does not.
  bool OffersPattern(int index) const;
  void SelectBlushTexture(int index);
  void BlusherToolSelection(int index);
  void BlushDone();
  void painterenabler();

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
  void Start() override;
  void StepPhase() override;

 private:
  std::vector<Phase> PhaseTable();
  void BlushActiver();
  engine::Routine sceneDelayer();
  engine::Routine OfferTools();
  engine::Routine PaintEnable();
  engine::Routine Finish();
  void TouchBegan();
  void TouchHeld(const SceneTouch& touch);
  void TouchEnded();
  void Bend(float oneWay, float otherWay);

  SceneFinger finger_;
  bool stroking_ = false;  // the finger went down on the face while the brush could paint
};
