#include "game/scenes/EntranceScene.h"

#include "engine/camera.h"
#include "game/core/EntranceSceneController.h"
#include "game/core/MainMenuLoading.h"
#include "game/core/CameraFieldOfViewFit.h"
#include "game/core/mainLoader.h"
#include "game/scenes/LoadingOverlay.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TitleCard.h"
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
// Both bars of the way in sit under the game's name, so one seems to fill on into the next.
const Box kBarBox = Box::At({0, -360}, {640, 64});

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
  SceneObject& screen = TitleCard(canvas, "LoadingScreen", false);
  scenekit::Label(screen, "Text", "Loading...", Box::At({0, -470}, {800, 100}), 60, art::palette::Ink);
  screen.AddComponent<mainLoader>().loadingBarFill = &scenekit::Meter(screen, "LoadingBar", kBarBox);
  return screen;
}

void BuildEntrance(engine::Scene& scene) {
  SceneObject& view = scene.CreateObject("Main Camera");
  view.SetTag("MainCamera");
  view.transform.SetLocalPosition({0, 6, -12});
  view.AddComponent<engine::Camera>().SetClearColor({0.99f, 0.9f, 0.93f, 1.0f});
  view.AddComponent<cameraperspective>();

  SceneObject& canvas = scenekit::Canvas(scene, "EntranceCanvas", 0);
  // The game's name stays at the top while the cat performs; the screens before and
  // after cover it.
  engine::TextLabel& name = scenekit::Label(canvas, "StageTitle", "Cat Salon", {{0.5f, 1}, {0.5f, 1}, {0, -260}, {900, 200}},
                                            130, art::palette::Candy);
  name.bold = true;
  name.outline = art::palette::Ink;
  // From the first frame: the cat, the game's name, and a bar that fills while it waits.
  SceneObject& intro = TitleCard(canvas, "IntroScreen");
  scenekit::Meter(intro, "IntroBar", kBarBox).Object().AddComponent<FillOverTime>().seconds = kIntroSeconds;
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
