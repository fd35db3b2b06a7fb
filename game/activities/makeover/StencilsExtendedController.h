#pragma once

#include <memory>
#include <vector>

#include "engine/animator.h"
#include "engine/material.h"
#include "engine/particles.h"
#include "engine/routine.h"
#include "engine/texture.h"
#include "game/activities/framework/PhasedActivity.h"
#include "game/activities/makeover/SceneFinger.h"
#include "game/core/IPetLevelState.h"
#include "kits/tween/motion.h"

// One stencil of an eye set: the design cut out of the sheet and the colour it is
// painted in.
struct EyeLayer2 {
  std::shared_ptr<engine::Texture> StencilTexture;
  engine::Color TextureColor = engine::Color::White;
};

// An eye set: its stencils in the order they are painted, and the face they leave.
struct EyeLayer1 {
  std::shared_ptr<engine::Texture> FinalStencil;
  std::vector<EyeLayer2> Stencils;
};

// The phases of an eye stencil set: a paint and a peel per stencil.
namespace eye_stencil_phases {
inline constexpr const char* kPaint = "Paint";
inline constexpr const char* kPeel = "Peel";
inline constexpr const char* kComplete = "Complete";
}  // namespace eye_stencil_phases

// The eye-area stencils, the face stencils' sibling on the display face. The very first
// run uses a set chosen for newcomers, later runs one at random. For each stencil a
// fresh paintable sheet slides over the eyes, the player paints it with a brush in the
// stencil's colour, presses Next, which lays the design on a new layer of the eye patch,
// and peels the sheet off with a held finger. The sheet's animation events come straight
// to this component. The set's finished face and the activity-complete button end it.
class StencilsExtendedController : public PhasedActivity, public IPetLevelState {
 public:
  static constexpr ActivityEnding kEnding = ActivityEnding::Salon3D;

  using ObjectRef = engine::Ref<engine::SceneObject>;
  using MaterialPtr = std::shared_ptr<engine::Material>;
  using TexturePtr = std::shared_ptr<engine::Texture>;

  // The set a newcomer's first run always uses.
  static constexpr int kFirstTimeSet = 8;

  ObjectRef painter;
  ObjectRef paintspherepainter;
  bool stickerblend = false;
  engine::Ref<engine::Animator> stickeranim;
  bool StickerPaint = false;
  ObjectRef sticker;
  ObjectRef PaintableSticker;
  ObjectRef stickerparent;
  std::vector<EyeLayer1> Layer1;
  int SelectedStencilIndex = 0;
  engine::Color nailactivecolor = engine::Color::White;
  int CurrentSelectedStencil = 0;
  ObjectRef nextStencil;
  TexturePtr t2;
  static engine::Ref<StencilsExtendedController> instance;
  MaterialPtr TransperentMat;
  float prevlayerGameobject = 0.005f;
  ObjectRef ActivePaintablesticker;
  engine::Ref<engine::ParticleEffect> Trailparticle;
  ObjectRef EyePatch;
  MaterialPtr brushTipMaterial;

  void NextBlendButton();
  void StickerAutomater();
  void finisher();
  void SetPetInitialState() override {}

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
  void Start() override;
  void StepPhase() override;

 private:
  std::vector<Phase> PhaseTable();
  const EyeLayer1* CurrentSet() const;
  const EyeLayer2* Current() const;
  void ChooseSet();
  engine::Routine SheetRoutine();
  engine::Routine SheetToPaint();
  engine::Routine PaintReady();
  engine::Routine SheetOff();
  engine::Routine FinishRoutine();
  void CopyLayer(const EyeLayer2& stencil);
  void PaintEnded();
  void PaintBegan();
  void PaintHeld(const SceneTouch& touch);

  SceneFinger finger_;
  engine::Ref<tween::Motion> drift_;
  bool nextOffered_ = false;
};
