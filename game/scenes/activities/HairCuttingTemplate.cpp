#include "game/scenes/activities/HairCuttingTemplate.h"

#include <iterator>
#include <string>
#include <string_view>

#include "engine/animator.h"
#include "engine/audio.h"
#include "game/activities/makeover/HairCutting2D.h"
#include "game/core/GameController.h"
#include "game/core/SoundManager.h"
#include "game/scenes/PoseTrack.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/activities/FrontHairStage.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/ToolArt.h"
#include "kits/paint/sphere_brush.h"
#include "kits/touch/finger_updater.h"
#include "kits/touch/local_position_constraint.h"
#include "kits/touch/manual_translator.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using scenekit::Plain;

// The cutters wait off the screen at the left, a little in front of the hair.
const Vec3 kCutterWaiting{-12.0f, -0.5f, 6.0f};
// Where the cut happens: up the blades from the pivot, at the depth of the hair.
constexpr float kTipHeight = 1.3f;
constexpr float kSnipSeconds = 0.3f;

std::shared_ptr<engine::AnimatorController> Snipping() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Snip", kSnipSeconds, true}};
  return controller;
}

// The pivot of the blades on the pictures, as a fraction of their width and height.
constexpr engine::Vec2 kPivot{0.5f, 150.0f / 256.0f};

struct CutterLook {
  float height;
  engine::Color blades;
};
// Long blades, short blades and thinning blades, as the panel offers them.
constexpr CutterLook kCutters[] = {{3.2f, art::palette::Steel}, {2.4f, art::palette::Sunshine}, {2.8f, art::palette::Aqua}};

// A cutter: a pair of scissors in the shop's skin, held at the pivot; one blade opens and
// closes while the cutter's animator runs.
SceneObject& Cutter(SceneObject& holder, int variant, const scenekit::MaterialPtr& skin) {
  const CutterLook& look = kCutters[variant];
  SceneObject& cutter = holder.CreateChild("Cutter" + std::to_string(variant));
  auto& blades = cutter.AddComponent<engine::Animator>();
  blades.SetController(Snipping());
  for (const char* half : {"tools/scissorblade-b", "tools/scissorblade-a"}) {
    const bool opens = half[std::string_view(half).size() - 1] == 'a';
    SceneObject& blade = cutter.CreateChild(opens ? "OpeningBlade" : "Blade");
    // The opening blade lies just in front of the other.
    blade.transform.SetLocalPosition({0.0f, 0.0f, opens ? -0.02f : 0.0f});
    art::DrawTool(blade, "Picture",
                  art::ToolLook(half, look.height, kPivot).Skin(skin, art::palette::Coral).Colour("accent", look.blades));
    if (!opens) continue;
    PoseTrack& snip = blade.AddComponent<PoseTrack>();
    snip.animator = &blades;
    const Vec3 at = blade.transform.LocalPosition();
    snip.SetKeys("Snip", {{0.0f, at, Vec3(0.0f)}, {kSnipSeconds * 0.5f, at, {0.0f, 0.0f, -20.0f}}, {kSnipSeconds, at, Vec3(0.0f)}});
  }
  cutter.SetActive(false);
  return cutter;
}

void BuildCutters(SceneObject& stage, HairCutting2D& cut, engine::Camera* closeUp) {
  SceneObject& holder = stage.CreateChild("HairBrush");
  holder.transform.SetLocalPosition(kCutterWaiting);
  holder.AddComponent<touch::FingerUpdater>().SetEnabled(false);
  auto& follow = holder.AddComponent<touch::ManualTranslator>();
  follow.camera = closeUp;
  follow.SetEnabled(false);
  auto& box = holder.AddComponent<touch::LocalPositionConstraint>();
  box.x = {true, -7.0f, 0.0f};
  box.y = {true, -4.0f, 3.0f};
  box.SetEnabled(false);

  GameController* game = GameController::instance.Get();
  const auto skin = game && game->scissor ? game->scissor : Plain("scissor", art::palette::Coral);
  for (int i = 0; i < static_cast<int>(std::size(kCutters)); ++i) Cutter(holder, i, skin);

  SceneObject& tip = holder.CreateChild("painter");
  tip.transform.SetLocalPosition({0.0f, kTipHeight, front_hair::kPlaneAt.z - kCutterWaiting.z});
  auto& brush = tip.AddComponent<paint::SphereBrush>();
  brush.radius = 0.55f;
  brush.blendMode = front_hair::WipeStrands();
  tip.SetActive(false);
  follow.tip = &tip;
  cut.painter = &tip;
  cut.Hairparticles = &scenekit::Effect(holder, "Hairparticles", {0.0f, kTipHeight, 0.0f},
                                        scenekit::EffectLook::Stream(art::palette::FurGinger));
  cut.HairBrush = &holder;
  holder.SetActive(false);

  if (SoundManager* sound = SoundManager::instance.Get()) cut.scissorSounds = {sound->Cutting, sound->CuttingHair, sound->HairCutting};
}

void BuildHairCutting(SceneObject& root) {
  GameController* game = GameController::instance.Get();
  const art::FrontHairArt art = art::DrawFrontHairArt(game ? game->skinToneIndex : 0);
  auto& cut = root.AddComponent<HairCutting2D>();
  auto& opening = root.AddComponent<engine::AudioSource>();
  opening.clip = engine::AudioClip::Make("HairCuttingOpening", 1.5f);
  const front_hair::Stage stage = front_hair::BuildStage(root, art);
  cut.SpritePlane = &stage.plane;
  cut.NormalHair = art.neat;
  cut.RoughHairs = art.shaggy;
  cut.StraightHairs = art.sleek;
  BuildCutters(stage.stage, cut, stage.closeUp);
}

}  // namespace

void RegisterHairCuttingTemplate(engine::World& world) { world.Templates().Register("HairCutting2D", BuildHairCutting); }
