#include "game/scenes/EntranceScene.h"

#include "engine/camera.h"
#include "game/core/EntranceSceneController.h"
#include "game/core/MainMenuLoading.h"
#include "game/core/CameraFieldOfViewFit.h"
#include "game/core/mainLoader.h"
#include "game/scenes/LoadingOverlay.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/art/CatModel.h"
#include "game/scenes/art/FillOverTime.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/PanelLook.h"
#include "game/scenes/art/ProceduralTextures.h"
#include "game/scenes/art/StageLight.h"

namespace {

using engine::SceneObject;
using scenekit::Box;

constexpr float kIntroSeconds = 1.5f;

// Each move ends by starting the next one, and the last opens the loading screen.
std::shared_ptr<engine::AnimatorController> CharacterMoves() {
  struct Move {
    const char* state;
    float length;
    const char* then;
  };
  const Move moves[] = {
      {"Idle", 1.0f, "PlayCharacterWalkAnimation"},
      {"Walk", 2.0f, "PlayCharacterJumpAnimation"},
      {"Jump", 1.0f, "PlayCharacterTurnSitAnimation"},
      {"Turn and sit", 1.0f, "PlayCharacterTalkingAnimation"},
      {"Sad Talking", 2.0f, "ActivateMainMenu"},
  };
  auto controller = std::make_shared<engine::AnimatorController>();
  for (const Move& move : moves) {
    engine::AnimatorState state{move.state, move.length, false};
    state.events.push_back({move.length, move.then});
    controller->states.push_back(state);
  }
  controller->defaultState = "Idle";
  return controller;
}

SceneObject& LoadingScreen(SceneObject& canvas) {
  SceneObject& screen = scenekit::Panel(canvas, "LoadingScreen", Box::Fill(), scenekit::kLoadingColour, false);
  scenekit::Label(screen, "Text", "Loading...", Box::At({0, 0}, {800, 120}), 72);
  SceneObject& track =
      scenekit::Panel(screen, "LoadingBar", {{0.5f, 0}, {0.5f, 0}, {0, 300}, {700, 60}}, engine::Color::White);
  SceneObject& fill = scenekit::Panel(track, "LoadingBarFill", Box::Fill(), {0.95f, 0.6f, 0.75f, 1});
  auto* bar = fill.GetComponent<engine::Image>();
  bar->fillMethod = engine::FillMethod::Horizontal;
  bar->SetFillAmount(0.0f);
  screen.AddComponent<mainLoader>().loadingBarFill = bar;
  return screen;
}

void BuildEntrance(engine::Scene& scene) {
  SceneObject& view = scene.CreateObject("Main Camera");
  view.SetTag("MainCamera");
  view.transform.SetLocalPosition({0, 6, -12});
  view.AddComponent<engine::Camera>().SetClearColor({0.99f, 0.9f, 0.93f, 1.0f});
  view.AddComponent<cameraperspective>();

  SceneObject& canvas = scenekit::Canvas(scene, "EntranceCanvas", 0);
  SceneObject& intro = scenekit::Panel(canvas, "IntroScreen", Box::Fill(), scenekit::kLoadingColour);
  // From the first frame: the cat, the game's name, and a bar that fills while it waits.
  SceneObject& picture = scenekit::Panel(intro, "CatPicture", Box::At({0, 330}, {620, 620}));
  picture.AddComponent<engine::Image>().raycastTarget = false;
  auto& look = picture.AddComponent<IconLook>();
  look.picture = "cat/closeup-head";
  look.colours = {{"fur", art::FurTone(0).coat}, {"muzzle", art::palette::Muzzle}, {"iris", art::palette::EyeIris}};
  engine::TextLabel& title = scenekit::Label(intro, "Title", "Cat Salon", Box::At({0, -120}, {900, 200}), 150,
                                             art::palette::Candy);
  title.bold = true;
  title.outline = art::palette::Ink;
  SceneObject& track = scenekit::Panel(intro, "IntroBar", Box::At({0, -360}, {640, 56}), engine::Color::White);
  SceneObject& fill = scenekit::Panel(track, "IntroBarFill", Box::Fill(), art::palette::Candy);
  auto& bar = *fill.GetComponent<engine::Image>();
  bar.fillMethod = engine::FillMethod::Horizontal;
  bar.SetFillAmount(0.0f);
  fill.AddComponent<FillOverTime>().seconds = kIntroSeconds;
  SceneObject& loading = LoadingScreen(canvas);

  SceneObject& stage = scene.CreateObject("CharacterStage");
  SceneObject& character = stage.CreateChild("Character");
  const art::CatMaterials looks = art::MakeCatMaterials();
  art::BuildCat(character, looks);
  art::WearFur(looks, 0);
  art::LightFromTheCamera(scene.GetWorld(), {0, 0, 1});
  auto& moves = character.AddComponent<engine::Animator>();
  moves.SetController(CharacterMoves());
  auto& show = character.AddComponent<EntranceSceneController>();
  show.mainCharacterAnimator = &moves;
  show.loadingScreen = &loading;
  stage.SetActive(false);

  // The title holds for a moment before the cat comes on.
  SceneObject& entrance = scene.CreateObject("Entrance");
  entrance.AddComponent<engine::Animator>().SetController(scenekit::OneShot("Intro", kIntroSeconds, "ActivateMainScreen"));
  auto& menu = entrance.AddComponent<MainMenuLoading>();
  menu.introScreen = &intro;
  menu.mainMenu = &stage;
}

}  // namespace

void RegisterEntranceScene(engine::World& world, int buildIndex) {
  world.Scenes().Register(kEntranceSceneName, buildIndex, BuildEntrance);
}
