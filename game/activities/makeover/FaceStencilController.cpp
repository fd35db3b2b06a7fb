/*
 * Runs the face stencil activity: a set is drawn at random, and each of its stencils is sprayed
 * and then peeled. For a stencil, OnTextureSelect brings the sheet and the can and copies two face
 * parts as new layers, and OnBlendButton puts the finished design on those layers and hands over
 * to peeling. OnFinisher then moves to the next stencil. StickerPaint and stickerblend decide
 * whether touches spray or peel, and CurrentSelectedStencil ties the steps to one stencil. Most
 * scene work sits in small attempts, so one missing part does not stop the steps after it.
 */
#include "game/activities/makeover/FaceStencilController.h"

#include <string>

#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "game/activities/makeover/StencilSteps.h"
#include "game/activities/makeover/StickerPeel.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/OwnAudio.h"
#include "game/core/SceneParts.h"
#include "game/core/PartCopy.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "kits/paint/sphere_brush.h"
#include "kits/touch/selectable.h"
#include "kits/tween/transform_tweens.h"
#include "kits/tween/tween_runner.h"

engine::Ref<FaceStencilController> FaceStencilController::instance;

namespace {

using engine::Vec3;
using ObjectRef = FaceStencilController::ObjectRef;
using scene_parts::FirstChild;
using scene_parts::Needed;
using namespace stencil_steps;

const Vec3 kCloseUp{-0.1f, 26.0f, 68.0f};
const Vec3 kCloseUpTurn{8.862f, 180.0f, 0.0f};
// While the can sprays, the camera drifts a little against the stroke.
const Vec3 kDriftWhenRight{-0.7f, 26.0f, 68.0f};
const Vec3 kDriftWhenLeft{0.7f, 26.0f, 68.0f};
const Vec3 kCanRest{-3.4f, -3.51f, 2.87f};
constexpr float kCanGone = -14.3f;
constexpr float kSheetStep = 0.007f;
// After the first layer every copy sits this far out from the part it copies.
constexpr float kLayerOffset = 0.005f;
// Large enough to cover the whole face once the player is done.
constexpr float kFinishingRadius = 5.0f;
// The radius OnBlendButton restores after the finishing pass, ready for the next stencil.
constexpr float kSprayRadius = 0.52f;
constexpr float kPeelSpeed = 1.8f;

GameController& Game() { return *GameController::instance; }
UIManager& Ui() { return *UIManager::instance; }
SoundManager& Sound() { return *SoundManager::instance; }

paint::SphereBrush& BrushOn(const ObjectRef& carrier) { return Needed<paint::SphereBrush>(carrier, "sphere brush"); }

}  // namespace

const engine::MessageTable& FaceStencilController::Messages() const {
  // Built once, on the first call, and chained to the base class's table. The strings are the
  // names these methods are reached by, so renaming a method must not change them.
  static const engine::MessageTable table(&Component::Messages(), {
      engine::Message("nextblendbutton", &FaceStencilController::nextblendbutton),
      engine::Message("StickerAutomater", &FaceStencilController::StickerAutomater),
      engine::Message("finisher", &FaceStencilController::finisher),
  });
  return table;
}

void FaceStencilController::Wake() {
  if (!engine::ClaimSingleton(instance, *this)) return;
  endReportsCompletion = true;
  endJingle = false;
}

void FaceStencilController::Start() {
  Attempt("The greeting", [] { Sound().PlayVoiceline(Sound().FacePainting); });
  Attempt("The layers' skin", [&] {
    const auto skin = Game().faceMaterialSkin->MainTexture();
    transprentmat1->SetMainTexture(skin);
    transprentmat2->SetMainTexture(skin);
  });
  // Kept as a member because naildelayer shows this button and OnBlendButton hides it.
  Attempt("Taking the Next button", [&] { nextStencil = Ui().FaceStencilNextButton; });
  Attempt("Swapping in the stencil face", [&] {
    // The stencil face stands in for the display face until OfferComplete swaps them back.
    Show(Game().FACE2, false);
    StencilFace = Game().StencilFace;
    Show(StencilFace, true);
  });
  Attempt("Closing the cat's eyes", [] { Game().MAINANIM->Play("EyeClose"); });
  // CloseUpOnTheFace would turn the camera to its own fixed angle, 16.211 about x; this view needs
  // 8.862, so the flight is written out here.
  Attempt("The close-up camera", [] {
    engine::Transform& camera = Game().maincamera->transform;
    tween::MoveLocal(camera, kCloseUp, 2.0f);
    tween::TurnLocal(camera, kCloseUpTurn, 2.0f);
  });
  ExtendedStencilScene();
  // The set decides how many stencils there are, so the phases are laid out once it is chosen.
  SetPhases(PhaseTable(), kEnding);
  BeginPhases();
}

// A spray and a peel for each stencil of the set. A set with nothing to spray goes
// straight to its finished face, so the player is never left waiting for a sheet.
std::vector<Phase> FaceStencilController::PhaseTable() {
  using namespace face_stencil_phases;
  // Binds a member routine to this object, in the form the phase table takes for its start and end
  // steps.
  auto step = [this](engine::Routine (FaceStencilController::*routine)()) {
    return [this, routine] { return (this->*routine)(); };
  };
  std::vector<Phase> phases{
      {kIntro, "", Gesture::Tap, step(&FaceStencilController::OnRandomNumberGenerator), {}, PhaseEnd::Counter(0), {}}};
  const FaceLayer1* set = CurrentSet();
  // A missing set counts as zero stencils, which leaves just the intro and the complete phase.
  const size_t stencils = set ? set->Stencils.size() : 0;
  if (stencils == 0)
    engine::DebugLog::Error(Describe() + ": set " + std::to_string(SelectedStencilIndex) +
                            " has no stencil 0; the face is finished as it is");
  // Three stencils give eight phases: the intro, three pairs of spray and peel, and the complete
  // phase. The pairs are alike; CurrentSelectedStencil decides which stencil a pair works on.
  for (size_t i = 0; i < stencils; ++i) {
    // The signal comes from nextblendbutton, and OnBlendButton then runs as the phase's closing
    // step.
    phases.push_back({kSpray, "Spray over the stencil", Gesture::Rub, step(&FaceStencilController::OnTextureSelect), {},
                      PhaseEnd::Signal(), step(&FaceStencilController::OnBlendButton)});
    // The signal comes from finisher, and OnFinisher then moves on to the next stencil before its
    // spray phase starts.
    phases.push_back({kPeel, "Hold and swipe to peel it off", Gesture::Swipe, {}, {}, PhaseEnd::Signal(),
                      step(&FaceStencilController::OnFinisher)});
  }
  phases.push_back({kComplete, "All done? Finish the look", Gesture::Tap, step(&FaceStencilController::OfferComplete),
                    {}, PhaseEnd::Done([] { return Ui().StencilActivityComplete; }, 0.0), {}});
  return phases;
}

void FaceStencilController::ExtendedStencilScene() {
  Click();
  RandomNumberGenerator();
}

void FaceStencilController::RandomNumberGenerator() {
  // With no sets the index keeps its old value, and CurrentSet answers null for it because the
  // list is empty.
  if (Layer1.empty()) engine::DebugLog::Error(Describe() + ": there are no stencil sets");
  else SelectedStencilIndex = GetWorld().Rng().Range(0, static_cast<int>(Layer1.size()));
  CurrentSelectedStencil = 0;
}

engine::Routine FaceStencilController::OnRandomNumberGenerator() {
  // Matches the 2 s camera flight begun in Start, so the activity's own audio follows the
  // close-up.
  co_await engine::Seconds(2.0);
  PlayOwnAudio(*this);
}

const FaceLayer1* FaceStencilController::CurrentSet() const {
  // The negative test comes before the cast, because -1 as a size_t would be a huge index. The
  // pointer returned leads into Layer1 and holds only while that list is unchanged.
  if (SelectedStencilIndex < 0 || SelectedStencilIndex >= static_cast<int>(Layer1.size())) return nullptr;
  return &Layer1[static_cast<size_t>(SelectedStencilIndex)];
}

// Null when there is no set or the stencil index is outside it; the spray steps take that as a
// reason to do nothing.
const FaceLayer2* FaceStencilController::Current() const {
  const FaceLayer1* set = CurrentSet();
  if (!set || CurrentSelectedStencil < 0 || CurrentSelectedStencil >= static_cast<int>(set->Stencils.size()))
    return nullptr;
  return &set->Stencils[static_cast<size_t>(CurrentSelectedStencil)];
}

std::vector<ObjectRef>& FaceStencilController::SurfacesInUse() {
  // Stencil 0 uses the first group of surfaces and later ones the second. The answer depends on
  // the counter, so the counter must not move between showing the surfaces in OnTextureSelect and
  // hiding them in OnBlendButton.
  return CurrentSelectedStencil > 0 ? PaintableSticker2 : PaintableSticker;
}

engine::Routine FaceStencilController::OnTextureSelect() {
  if (!Current()) co_return;
  const FaceLayer2 stencil = *Current();
  const std::string which =
      "Face stencil " + std::to_string(CurrentSelectedStencil) + " of set " + std::to_string(SelectedStencilIndex);
  Click();
  const auto cut = CutOut(t2, stencil.StencilTexture, stencil_cut_out::Hole::ClearWhite, which, true);
  Attempt("Moving the sheet out", [&] { MoveAlongOwnZ(*stickerparent, kSheetStep); });
  for (const ObjectRef* mesh : {&sticker, &sticker2})
    Attempt("The sheet's look", [&] {
      engine::Material& look = SharedMaterial(*mesh);
      look.SetMainTexture(cut);
      // OnBlendButton tints the sheet with the stencil's colour, so the tint is reset here or the
      // next sheet would arrive already coloured.
      look.SetMainColor(engine::Color::White);
    });
  for (const ObjectRef& surface : SurfacesInUse())
    Attempt("A sheet surface", [&] {
      SharedMaterial(surface).SetMainTexture(cut);
      Show(surface, true);
      SwitchPainting(*surface, true);
    });
  Attempt("Bringing the sheet", [&] { Show(stickerparent, true); });
  // Called before the sheet slides in, so the can approaches and the naildelayer countdown runs
  // during the slide.
  Nailpolishactivator();
  Attempt("The sheet slides in", [&] { stickeranim->Play("stickerIN", 0.0f); });
  // The face parts are copied only once the sheet has had a second to slide in.
  co_await engine::Seconds(1.0);
  CopyLayers();
}

// The new layers start out as the cat's skin; the spray reveals the design on them.
void FaceStencilController::CopyLayers() {
  Attempt("The first layer", [&] {
    engine::SceneObject& face = *StencilFace;
    engine::SceneObject& copy = CopyPart(FirstChild(StencilFace), face, true);
    // Hides whatever hangs under the copied part, so the copy adds only its own surface to the
    // face.
    for (const auto& child : copy.Children()) child->SetActive(false);
    MoveAlongOwnZ(copy, prevlayerGameobject);
    // Changed between the two copies: the very first copy uses the starting offset, while the
    // second copy and those of later stencils use 0.005.
    prevlayerGameobject = kLayerOffset;
    Needed<engine::SurfaceRenderer>(&copy, "renderer").SetSharedMaterial(transprentmat1);
    SwitchPainting(copy, true);
    // Remembered for OnBlendButton, which puts the final design on it. The next stencil overwrites
    // the reference but does not remove the older copy.
    ActiveLayer1Gameobject = &copy;
  });
  Attempt("The second layer", [&] {
    engine::SceneObject& face = *StencilFace;
    // Checked before the second child is indexed; the throw ends this attempt only, and the first
    // layer stays in place.
    if (face.ChildCount() < 2) throw engine::MissingObject(face.Name() + " has no second part");
    engine::SceneObject& copy = CopyPart(*face.Children()[1], face, true);
    copy.transform.SetLocalScale(Vec3(1.0f));
    for (const auto& child : copy.Children()) child->SetActive(false);
    MoveAlongOwnZ(copy, prevlayerGameobject);
    Needed<engine::SurfaceRenderer>(&copy, "renderer").SetSharedMaterial(transprentmat2);
    SwitchPainting(copy, true);
    ActiveLayer2GameObject = &copy;
  });
}

void FaceStencilController::Nailpolishactivator() {
  const FaceLayer2* stencil = Current();
  if (!stencil) return;
  Click();
  for (const ObjectRef& surface : SurfacesInUse())
    Attempt("A sheet surface", [&] {
      Show(surface, true);
      SwitchPainting(*surface, true);
    });
  Attempt("Bringing the can", [&] {
    Show(painter, true);
    Show(Ui().InfinityIndication, true);
    tween::MoveLocal(painter->transform, kCanRest, 1.5f);
  });
  // The main brush lays down the stencil's texture, while MaskPainter below is given the flat
  // stencil colour.
  blendMode = {paint::BlendKind::ReplaceCustom, engine::Color::White, stencil->StencilTexture, engine::Vec4(1.0f)};
  Attempt("Loading the can", [&] {
    BrushOn(paintspherepainter).blendMode = blendMode;
    BrushOn(MaskPainter).blendMode.color = stencil->StencilColor;
  });
  Attempt("The can's label", [&] {
    // The label is on the can's first child, and the spray effect is that child's own first child,
    // so the order of children in the can matters.
    engine::SceneObject& body = FirstChild(painter);
    SharedMaterial(&body).SetMainTexture(stencil->SprayTexture);
    Needed<engine::ParticleEffect>(&FirstChild(&body), "spray effect").startColor = stencil->StencilColor;
  });
  // Started as a separate routine, so the sheet's entrance goes on while the delay runs.
  StartRoutine(naildelayer());
}

// Spraying is allowed after 1 s and Next appears 4 s later, about 5 s in all, whether or not the
// player has sprayed. The first wait is in real time, the second in game time.
engine::Routine FaceStencilController::naildelayer() {
  co_await engine::RealSeconds(1.0);
  StickerPaint = true;
  co_await engine::Seconds(4.0);
  Show(nextStencil, true);
}

void FaceStencilController::StepPhase() {
  const SceneTouch touch = finger_.Read(GetWorld().Input());
  if (StickerPaint) {
    // The end of a touch is handled before a beginning, so if one reading carries both, the can is
    // left spraying.
    if (touch.ended) SprayEnded();
    if (touch.began) SprayBegan();
    if (touch.held) SprayHeld(touch);
  }
  if (stickerblend)
    Attempt("Peeling the sheet", [&] { PeelStep(touch, *stickeranim, kPeelSpeed); });
}

void FaceStencilController::SprayEnded() {
  Attempt("The spray stops", [&] { SprayParticles->Stop(); });
  Attempt("The camera settles", [] { tween::MoveLocal(Game().maincamera->transform, kCloseUp, 2.0f); });
  Attempt("The can goes back", [&] { tween::MoveLocal(painter->transform, kCanRest, 0.5f); });
  Attempt("The spray's hiss stops", [] { Sound().StopPlaySingle(); });
  Attempt("The spraying hint", [] { Show(Ui().InfinityIndication, true); });
}

void FaceStencilController::SprayBegan() {
  Attempt("The can's brushes", [&] {
    Show(paintspherepainter, true);
    Show(MaskPainter, true);
  });
  Attempt("The spray", [&] { SprayParticles->Play(); });
  Attempt("Taking the can", [&] {
    // SprayEnded may have left a tween taking the can back to its rest; unless stopped, it would
    // pull against the finger.
    tween::KillTweensOf(painter->transform);
    Needed<touch::Selectable>(painter, "selectable").Select();
  });
  Attempt("The spraying hint", [] { Show(Ui().InfinityIndication, false); });
  Attempt("The trail", [&] { Trailparticle->Play(); });
  Attempt("The spray's hiss", [] { Sound().PlayMulti(Sound().SpraySound); });
}

void FaceStencilController::SprayHeld(const SceneTouch& touch) {
  // A touch without sideways movement starts no new drift and lets the current one run on.
  if (touch.movedX == 0.0f) return;
  Attempt("The camera drifts", [&] {
    // The previous drift is stopped first, so repeated movement does not pile up tweens pulling
    // the camera both ways. A movedX of 3 heads for x -0.7, one of -3 for x 0.7.
    if (tween::Motion* drifting = drift_.Get()) drifting->Kill();
    drift_ = &tween::MoveLocal(Game().maincamera->transform, touch.movedX > 0.0f ? kDriftWhenRight : kDriftWhenLeft, 1.0f);
  });
}

void FaceStencilController::nextblendbutton() {
  // EndPhase refuses when spraying is not the current phase, so a second press on Next cannot
  // finish the same stencil twice.
  if (!EndPhase(face_stencil_phases::kSpray))
    engine::DebugLog::Warning(Describe() + ": Next is not on offer now; the press is ignored");
}

engine::Routine FaceStencilController::OnBlendButton() {
  const FaceLayer2* current = Current();
  if (!current) co_return;
  // A copy, because the texture is needed again after the first wait below, when a pointer into
  // Layer1 might no longer hold.
  const FaceLayer2 stencil = *current;
  StickerPaint = false;
  Attempt("The spray stops", [&] { SprayParticles->Stop(); });
  Attempt("Letting go of the can", [&] { Needed<touch::Selectable>(painter, "selectable").Deselect(); });
  Attempt("The spray's hiss stops", [] { Sound().StopPlaySingle(); });
  Attempt("Hiding the hint and Next", [&] {
    Show(Ui().InfinityIndication, false);
    Show(nextStencil, false);
  });
  for (const ObjectRef& surface : SurfacesInUse())
    Attempt("Putting a sheet surface away", [&] {
      SwitchPainting(*surface, false);
      Show(surface, false);
    });
  // The sheet now looks sprayed all over, whatever was sprayed.
  const auto cut = CutOut(t2, stencil.StencilTexture, stencil_cut_out::Hole::ClearWhite, "", false);
  for (const ObjectRef* mesh : {&sticker, &sticker2})
    Attempt("The sprayed sheet", [&] {
      engine::Material& look = SharedMaterial(*mesh);
      look.SetMainTexture(cut);
      look.SetMainColor(stencil.StencilColor);
    });
  Attempt("Widening the spray", [&] { BrushOn(paintspherepainter).radius = kFinishingRadius; });
  // The widened brush stays in use for this half second, before the brushes are hidden.
  co_await engine::Seconds(0.5);

  Attempt("The can leaves", [&] { tween::MoveLocal(painter->transform, tween::Axis::X, kCanGone, 2.0f); });
  for (const ObjectRef* layer : {&ActiveLayer1Gameobject, &ActiveLayer2GameObject})
    Attempt("The design on the face", [&] {
      SwitchPainting(**layer, false);
      // Written to the copy's own material instance, because transprentmat1 and transprentmat2 are
      // used again for later copies, which must start out as plain skin.
      Needed<engine::SurfaceRenderer>(*layer, "renderer").MaterialInstance(0)->SetMainTexture(stencil.StencilTexture);
    });
  Attempt("Putting the can's brushes away", [&] {
    Show(paintspherepainter, false);
    Show(MaskPainter, false);
  });
  co_await engine::Seconds(0.5);

  // Narrowed only after the brushes are hidden, so the wide radius lasts through the finishing
  // pass and the next stencil starts at 0.52.
  Attempt("Narrowing the spray", [&] { BrushOn(paintspherepainter).radius = kSprayRadius; });
  Attempt("Putting the can away", [&] {
    Show(painter, false);
    Show(paintspherepainter, false);
  });
  // Set last, so swipes do not move the sheet until the can has been put away.
  stickerblend = true;
  Attempt("The swipe hint", [] { Show(Ui().SwipeRightIndication, true); });
  Click();
}

// Takes the peel over from the finger: with stickerblend off, StepPhase stops calling PeelStep,
// and the animation runs on at normal speed.
void FaceStencilController::StickerAutomater() {
  Attempt("Hiding the swipe hint", [] { Show(Ui().SwipeRightIndication, false); });
  stickerblend = false;
  Attempt("The sheet comes off", [&] { stickeranim->SetSpeed(1.0f); });
}

// Ends the peel phase, which sets off OnFinisher. The result of EndPhase is ignored, so a refusal
// is not reported here.
void FaceStencilController::finisher() { EndPhase(face_stencil_phases::kPeel); }

// The sheet is off: the next stencil's sheet comes, or the set is finished. The layer
// copies of earlier stencils stay on the face.
engine::Routine FaceStencilController::OnFinisher() {
  Attempt("Putting the sheet away", [&] { Show(stickerparent, false); });
  stickerblend = false;
  const FaceLayer1* set = CurrentSet();
  // Stops at the last stencil: with three, the index goes 0, 1, 2 and stays at 2. It moves here,
  // after the peel, so the surfaces and textures of the finished stencil are no longer being
  // looked up.
  if (set && CurrentSelectedStencil < static_cast<int>(set->Stencils.size()) - 1) ++CurrentSelectedStencil;
  co_return;
}

engine::Routine FaceStencilController::OfferComplete() {
  const FaceLayer1* set = CurrentSet();
  Attempt("The finished face", [&] {
    Show(Game().FACE2, true);
    Show(StencilFace, false);
    Show(stickerparent, false);
    // With no set chosen this passes a null texture, and the face swap above has already been made
    // by then.
    ShowFinalFace(set ? set->FinalStencil : nullptr);
  });
  co_await engine::Seconds(1.0);
}
