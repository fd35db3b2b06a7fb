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
#include "kits/paint/blend_mode.h"
#include "kits/tween/motion.h"

// One stencil of a face set: the design cut out of the sheet, the can's label and the
// colour sprayed through it.
struct FaceLayer2 {
  std::shared_ptr<engine::Texture> StencilTexture;
  std::shared_ptr<engine::Texture> SprayTexture;
  engine::Color StencilColor = engine::Color::White;
};

// A face set: its stencils in the order they are sprayed, and the face they leave.
struct FaceLayer1 {
  std::shared_ptr<engine::Texture> FinalStencil;
  std::vector<FaceLayer2> Stencils;
};

// The phases of a face stencil set: after the intro, a spray and a peel per stencil.
namespace face_stencil_phases {
inline constexpr const char* kIntro = "Intro";
inline constexpr const char* kSpray = "Spray";
inline constexpr const char* kPeel = "Peel";
inline constexpr const char* kComplete = "Complete";
}  // namespace face_stencil_phases

// The face stencils. For each stencil of a set picked at random a sheet slides onto the
// face, the player sprays it with a can that follows the finger, presses Next and peels
// the sheet off with a held finger, which leaves the design on a new layer over the
// face. The sheet's animation events reach it through the animation receiver. After the
// last stencil the display face shows the set's finished face and the activity-complete
// button ends the activity.
class FaceStencilController : public PhasedActivity {
 public:
  static constexpr ActivityEnding kEnding = ActivityEnding::Salon3D;

  using ObjectRef = engine::Ref<engine::SceneObject>;
  using MaterialPtr = std::shared_ptr<engine::Material>;
  using TexturePtr = std::shared_ptr<engine::Texture>;

  ObjectRef painter;
  ObjectRef paintspherepainter;
  ObjectRef MaskPainter;
  paint::BlendMode blendMode;
  bool stickerblend = false;
  engine::Ref<engine::Animator> stickeranim;
  bool StickerPaint = false;
  ObjectRef sticker, sticker2;
  std::vector<ObjectRef> PaintableSticker;
  std::vector<ObjectRef> PaintableSticker2;
  ObjectRef stickerparent;
  std::vector<FaceLayer1> Layer1;
  int SelectedStencilIndex = 0;
  int CurrentSelectedStencil = 0;
  ObjectRef nextStencil;
  TexturePtr t2;
  static engine::Ref<FaceStencilController> instance;
  float prevlayerGameobject = 0.005f;
  engine::Ref<engine::ParticleEffect> Trailparticle;
  ObjectRef StencilFace;
  MaterialPtr transprentmat1, transprentmat2;
  ObjectRef ActiveLayer1Gameobject, ActiveLayer2GameObject;
  engine::Ref<engine::ParticleEffect> SprayParticles;

  void nextblendbutton();
  void StickerAutomater();
  void finisher();
  void Nailpolishactivator();
  void ExtendedStencilScene();
  void RandomNumberGenerator();

  engine::Routine OnRandomNumberGenerator();
  engine::Routine OnTextureSelect();
  engine::Routine naildelayer();
  engine::Routine OnBlendButton();
  engine::Routine OnFinisher();

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
  void Start() override;
  void StepPhase() override;

 private:
  std::vector<Phase> PhaseTable();
  engine::Routine OfferComplete();
  // The current stencil; null, with a line in the log, when the set has none at that index.
  const FaceLayer2* Current() const;
  const FaceLayer1* CurrentSet() const;
  std::vector<ObjectRef>& SurfacesInUse();
  void CopyLayers();
  void SprayEnded();
  void SprayBegan();
  void SprayHeld(const SceneTouch& touch);

  SceneFinger finger_;
  engine::Ref<tween::Motion> drift_;
};
