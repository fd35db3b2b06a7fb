/*
 * Builds the main scene in code: managers, salon, cat, cameras and interface. Registration only
 * stores the templates and a builder in the world; the objects are made when the scene loads. The
 * builders then fill the fields of one GameController and one UIManager, which is how the running
 * game finds what was built here. Buttons and animation events reach their handlers by name, as
 * text, so renaming a handler means changing the string here too. Order matters, as several steps
 * use fields or look up objects that earlier steps made.
 */
#include "game/scenes/MainScene.h"

#include <cmath>
#include <tuple>

#include <glm/glm.hpp>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/mesh_renderer.h"
#include "engine/particles.h"
#include "engine/ui_canvas.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/core/AnimationController.h"
#include "game/core/CatRotator.h"
#include "game/core/CelebrationSpan.h"
#include "game/core/GalleryController.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LoadingCanvas.h"
#include "game/core/ShownEvent.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/core/VibrationManager.h"
#include "game/core/CameraFieldOfViewFit.h"
#include "game/scenes/DirtyFaceTone.h"
#include "game/scenes/DressUpPanels.h"
#include "game/scenes/DressUpWardrobe.h"
#include "game/scenes/GalleryPanel.h"
#include "game/scenes/InGameAdScreens.h"
#include "game/scenes/LoadingOverlay.h"
#include "game/scenes/ProgressMarkers.h"
#include "game/scenes/RewardPanels.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneKit3D.h"
#include "game/scenes/SettingsPanels.h"
#include "game/scenes/ShopPanel.h"
#include "game/scenes/ToolVariants.h"
#include "game/scenes/UnlockTrack.h"
#include "game/scenes/art/CatModel.h"
#include "game/scenes/art/ClipCatalogue.h"
#include "engine/font.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/PanelLook.h"
#include "game/scenes/art/ProceduralTextures.h"
#include "game/scenes/art/StageLight.h"
#include "game/scenes/art/VectorArt.h"
#include "game/services/RemoteConfigController.h"
#include "kits/touch/finger_selector.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using scenekit::Box;

// Asked for once per tool, so all five tools get the same count of skins.
constexpr int kToolSkins = 6;
const Color kPanel{1.0f, 0.95f, 0.97f, 0.92f};
// Where the cat stands: its face is then where the close-ups of the face activities look,
// and the salon cameras see the whole cat.
const Vec3 kCatAt{-2.4f, 14.6f, 46.55f};
// The salon is framed for a 9:16 portrait at 40 degrees: narrower screens keep its view
// across, and wider ones its view from top to bottom.
constexpr float kSalonView = 40.0f;
const float kSalonViewAcross =
    glm::degrees(2.0f * std::atan(std::tan(glm::radians(kSalonView) * 0.5f) * 9.0f / 16.0f));

void BuildManagers(engine::Scene& scene, const CalendarSource& calendar) {
  SceneObject& levels = scene.CreateObject("LevelManager");
  auto& manager = levels.AddComponent<LevelManager>();
  // The days are asked for while the scene is being built, so whatever the calendar source looks
  // up in the world must be registered by then.
  manager.DAY = calendar(scene.GetWorld());
  manager.dirtyFaceTexture = art::DirtyFace(0);

  SceneObject& sound = scene.CreateObject("SoundManager");
  auto& sounds = sound.AddComponent<SoundManager>();
  // Each source sits on a child of its own, so looping is set for one without touching the others:
  // the background effects and the music loop, while effects and voice lines play through once.
  auto source = [&](const char* name, bool loop) {
    auto& added = sound.CreateChild(name).AddComponent<engine::AudioSource>();
    added.loop = loop;
    return engine::Ref<engine::AudioSource>(added);
  };
  sounds.efxSource = source("efxSource", false);
  sounds.efxBackgrondSource = source("efxBackgrondSource", true);
  sounds.BackgroundmusicSource = source("BackgroundmusicSource", true);
  sounds.VoiceLinesSource = source("VoiceLinesSource", false);
  art::FillClipCatalogue(sounds);

  scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();

}

// Makes a camera with the lens and background that all the scene's cameras share. The one built as
// main gets the tag and stays on; the others start switched off, so the scene opens with a single
// active camera from here.
SceneObject& Camera(engine::Scene& scene, const char* name, Vec3 position, Vec3 rotation, bool main) {
  SceneObject& object = scene.CreateObject(name);
  object.transform.SetLocalPosition(position);
  object.transform.SetLocalEulerAngles(rotation);
  auto& camera = object.AddComponent<engine::Camera>();
  camera.SetFieldOfView(40.0f);
  camera.SetFarClip(500.0f);
  camera.SetClearColor({0.99f, 0.9f, 0.93f, 1.0f});
  if (main) object.SetTag("MainCamera");
  else object.SetActive(false);
  return object;
}

// The salon's celebrations burst each time they are switched on.
SceneObject& Celebration(SceneObject& parent, const char* name, Vec3 position, Color color, int burst) {
  SceneObject& object = scenekit::Effect(parent, name, position, scenekit::EffectLook::Celebration(color, burst)).Object();
  // Switched off at once, so that the first burst waits until the game turns the object on.
  object.SetActive(false);
  return object;
}

void BuildSalon(engine::Scene& scene, GameController& game) {
  // The salon camera looks along -Z at the cat.
  art::LightFromTheCamera(scene.GetWorld(), {0, 0, -1});
  SceneObject& environment = scene.CreateObject("Environment3D");
  // Unlit, so the floor stays the pastel it is meant to be under the key light.
  auto floor = engine::Material::Create(engine::Material::kUnlit, "Floor");
  floor->SetMainColor(art::palette::Lilac);
  SceneObject& ground = environment.CreateChild("Floor");
  ground.AddComponent<engine::MeshRenderer>().SetSharedMesh(engine::Mesh::Cube({80, 1, 80}));
  ground.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(floor);
  // The slab is one unit thick, so its centre goes half a unit below the cat's position: 14.6 -
  // 0.5 = 14.1 puts the upper face at 14.6, level with the point where the cat is placed.
  ground.transform.SetLocalPosition({5, kCatAt.y - 0.5f, 50});
  game.Environment3D = &environment;
  // The close-up stage is a separate object at the top of the scene, not a child of the salon, so
  // either can be hidden while the other stays on.
  SceneObject& closeUp = scene.CreateObject("Enviroment2D");
  closeUp.SetActive(false);
  game.Enviroment2D = &closeUp;
  SceneObject& chair = environment.CreateChild("CuttingChair");
  chair.SetActive(false);
  game.CuttingChair = &chair;
}

// Builds the cat and hands its parts, materials and choices of texture to the controller. The same
// set of materials goes to the cat's builder and to the controller's fields; a second call to make
// them would leave the controller holding materials other than those the cat was built with.
void BuildCatAndLooks(engine::Scene& scene, GameController& game) {
  const art::CatMaterials materials = art::MakeCatMaterials();
  SceneObject& stage = scene.CreateObject("Characters");
  art::CatParts cat = art::BuildCat(stage, materials);
  cat.root->transform.SetLocalPosition(kCatAt);
  cat.root->AddComponent<CatRotator>();
  game.Cat = cat.root;
  game.CatBody = cat.body;
  game.FACE = cat.face;
  game.FACE2 = cat.displayFace;
  game.StencilFace = cat.stencilFace;
  game.MAINANIM = cat.animator;
  game.ActiveHairs = cat.hair;
  game.extendedLashLeft = cat.lashLeft;
  game.extendedLashRight = cat.lashRight;
  game.pimples = cat.pimples;
  game.TopBottomCostume = cat.clothes;

  game.FaceMaterial = materials.face;
  game.FaceOverlayMaterial = materials.faceOverlay;
  game.faceDefaultOverlayMaterial = materials.faceDefaultOverlay;
  game.bodyMaterial = materials.body;
  game.faceMaterialSkin = materials.faceSkin;
  game.faceTexture = art::FaceTones();
  game.bodyTexture = art::BodyTones();
  // The first face tone doubles as the starting face and as the clean-eye texture. The list must
  // therefore hold at least one tone, since front() on an empty list is undefined.
  game.FACETEX = game.faceTexture.front();
  game.transparentTexture = art::Transparent();
  game.CleanEyeTexture = game.faceTexture.front();

  game.DressTop = materials.dressTop;
  game.Dressbottom = materials.dressBottom;
  game.Bow = materials.bow;
  game.NecKBand = materials.neckBand;
  game.BowBand = materials.bowBand;
  game.Tops = art::Swatches("Top", 5);
  game.bottoms = art::Swatches("Bottom", 5);
  game.Bows = art::Swatches("Bow", 4);
  game.BowBands = art::Swatches("BowBand", 4);

  // The tool materials are shared by every tool model, so a skin shows on all of them.
  auto tool = [](const char* name) { return engine::Material::Create(engine::Material::kLit, name); };
  game.paintBrush = tool("paintBrush");
  game.hairBrush = tool("hairBrush");
  game.soapBottle = tool("soapBottle");
  game.scissor = tool("scissor");
  game.shower = tool("shower");
  game.paintBrushTextures = art::ToolSkins("paintBrush", kToolSkins);
  game.hairBrushTextures = art::ToolSkins("hairBrush", kToolSkins);
  game.soapBottleTextures = art::ToolSkins("soapBottle", kToolSkins);
  game.scissorTextures = art::ToolSkins("scissor", kToolSkins);
  game.showerTextures = art::ToolSkins("shower", kToolSkins);

  // Both celebrations hang on the stage and not on the cat, so the cat's position has to be added
  // by hand. With the cat at a height of 14.6, this one bursts at 24.6 and the confetti at 32.6.
  // Moving the cat through kCatAt moves them along with it.
  game.ActivityEndParticle = &Celebration(stage, "ActivityEndParticle", kCatAt + Vec3(0, 10, 0), Color::Yellow, 40);
  game.ActivityEndParticle->AddComponent<CelebrationSpan>();
  game.Confetti = &Celebration(stage, "Confetti", kCatAt + Vec3(0, 18, 0), Color::Magenta, 120);
}

void BuildCameras(engine::Scene& scene, GameController& game) {
  SceneObject& main = Camera(scene, "Main Camera", {10, 23, 77}, {4.97f, -161.787f, 0}, true);
  // The intro flies in once the loading overlay is done, and ends by opening the title.
  auto& intro = main.AddComponent<engine::Animator>();
  intro.SetController(scenekit::OneShot("Intro", 2.0f, "playScene"));
  // Left enabled, the two-second clip would start with the scene and could run out behind the
  // loading overlay.
  intro.SetEnabled(false);
  // Clip events go to the components of the animator's own object, so the receiver has to sit here
  // on the camera.
  main.AddComponent<AnimationController>();
  auto& fit = main.AddComponent<cameraperspective>();
  // The first value is the angle across, about 23.1 degrees, and the second the angle from top to
  // bottom, 40. A 9:20 screen, for example, needs about 49 degrees from top to bottom to show the
  // same width as 9:16 does at 40.
  fit.defaultFOV = kSalonViewAcross;
  fit.minFOV = kSalonView;
  // Both fields hold the same object, so switching it off through one switches it off for the
  // other as well.
  game.maincamera = &main;
  game.MainCamera3D = &main;
  // A yaw of 180 looks straight along -Z. From 90.9 to the cat at 46.55 the distance is about 44
  // units. The camera below has the same height and heading but stands 105.1 units further back.
  game.MainCamera2D = &Camera(scene, "MainCamera2D", {0.1f, 22, 90.9f}, {0, 180, 0}, false);
  // The pedicure's close-up looks at a stage of its own, well away from the salon.
  game.MainCamera2DActivity = &Camera(scene, "MainCamera2DActivity", {0.1f, 22, 196.0f}, {0, 180, 0}, false);
}

// The player's coins, once, at the top right.
void BuildCoinCounter(SceneObject& title, UIManager& ui) {
  ui.TitleCoins = &scenekit::CoinCounter(title, "TitleCoinsCounter", "TitleCoinIcon", "TitleCoins",
                                         {{1, 1}, {1, 1}, {-210, -90}, {340, 110}});
  // The design's two other coin labels are kept up to date, and not shown twice more.
  ui.TitleCoins2 = &scenekit::Label(title, "TitleCoins2", "0", {{1, 1}, {1, 1}, {-150, -170}, {240, 60}}, 36);
  ui.TitleCoins3 = &scenekit::Label(title, "TitleCoins3", "0", {{0, 1}, {0, 1}, {150, -80}, {240, 60}}, 36);
  ui.TitleCoins2->Object().SetActive(false);
  ui.TitleCoins3->Object().SetActive(false);
}

// The cat speaks from a bubble above and beside its head, never over its face.
void BuildSpeechBubble(SceneObject& title, UIManager& ui) {
  SceneObject& bubble = scenekit::Panel(title, "Dialogue", Box::At({-250, 470}, {540, 230}), Color::White, false);
  // The bubble is 230 high, so its lower edge is 115 below its centre; puffs centred 140 and 190
  // below trail away from it, the smaller one last. Only the first entry spells out the tuple: the
  // second takes its type from it, so both need the same three kinds of value.
  for (const auto& [name, at, size] : {std::tuple{"Puff", Vec2{210, -140}, 50.0f}, {"SmallPuff", Vec2{270, -190}, 30.0f}})
    scenekit::Panel(bubble, name, Box::At(at, Vec2(size)), Color::White);
  ui.Dialogue = &bubble;
  // Stretched between the bubble's corners, so the size is a difference from the bubble's own: 540
  // by 230 less 60 by 50 leaves 480 by 180 for the words. Resizing the bubble resizes the label
  // with it.
  ui.DialogueText = &scenekit::Label(bubble, "DialogueText", "", {{0, 0}, {1, 1}, {0, 6}, {-60, -50}}, 44,
                                     art::palette::Ink);
}

// Fills the title panel. The buttons send their presses to uiObject, which must already carry the
// UIManager whose fields are set here.
void BuildTitle(SceneObject& canvas, UIManager& ui, SceneObject& uiObject) {
  SceneObject& title = scenekit::Panel(canvas, "TitlePanel", Box::Fill());
  ui.TitlePanel = &title;
  ui.Days = &scenekit::Label(title, "Days", "DAY  1", {{0.5f, 1}, {0.5f, 1}, {0, -230}, {600, 130}}, 96, Color::White);
  ui.Days->bold = true;
  ui.Days->outline = art::palette::Ink;
  // The day is shown once; the design's second day label is kept up to date out of sight.
  ui.Days2 = &scenekit::Label(title, "Days2", "DAY  1", {{0.5f, 1}, {0.5f, 1}, {0, -230}, {600, 80}}, 48);
  ui.Days2->Object().SetActive(false);
  BuildCoinCounter(title, ui);
  SceneObject& markers = scenekit::Panel(title, "Levels", {{0.5f, 1}, {0.5f, 1}, {0, -340}, {800, 100}});
  // Set on the title's row alone; the row shown during play keeps the component's default.
  markers.AddComponent<MarkerRow>().markNext = true;
  ui.Levels = &markers;
  BuildSpeechBubble(title, ui);
  ui.PlayButton = &scenekit::Button(title, "PlayButton", "PLAY", {{0.5f, 0}, {0.5f, 0}, {0, 260}, {520, 200}}, &uiObject,
                                    "PlayButtonPressed", {}, scenekit::kGoColour)
                       .Object();
  ui.PlayButton->SetActive(false);
  engine::Button& petRoom = scenekit::Button(title, "PetRoomButton", "", {{0, 0}, {0, 0}, {130, 260}, {170, 170}},
                                             &uiObject, "LoadVirtualPetScene", {}, art::palette::Mint);
  // The emoji is drawn at 120, the size of its box, so the two numbers should change together to
  // keep the icon from being scaled.
  scenekit::Panel(petRoom.Object(), "Icon", Box::At({0, 0}, {120, 120}), Color::White).GetComponent<engine::Image>()->sprite =
      engine::RenderEmoji("\U0001F3E1", 120);
}

void BuildGameplay(SceneObject& canvas, UIManager& ui, SceneObject& uiObject) {
  SceneObject& gameplay = scenekit::Panel(canvas, "GamePlayPanel", Box::Fill(), Color::Clear, false);
  ui.GamePlayPanel = &gameplay;
  ui.InGameDays = &scenekit::Label(gameplay, "InGameDays", "DAY  1", {{0, 1}, {0, 1}, {200, -80}, {360, 90}}, 56);
  ui.ActivityCount = &scenekit::Panel(gameplay, "ActivityCount", {{0.5f, 1}, {0.5f, 1}, {0, -80}, {700, 90}});
  ui.ActivityCount->AddComponent<MarkerRow>();
  scenekit::Button(gameplay, "HomeButton", "HOME", {{1, 1}, {1, 1}, {-110, -80}, {180, 110}}, &uiObject, "Home");
  // The names cross over here: the object called HomeButton calls Home, while this restart button
  // calls the handler called HomeButton.
  scenekit::Button(gameplay, "RestartButton", "AGAIN", {{1, 1}, {1, 1}, {-110, -210}, {180, 110}}, &uiObject,
                   "HomeButton");
  ui.StencilActivityComplete = &scenekit::Button(gameplay, "StencilActivityComplete", "DONE",
                                                 {{0.5f, 0}, {0.5f, 0}, {0, 200}, {420, 160}}, &uiObject,
                                                 "StencilActivityCompleted", {}, scenekit::kGoColour)
                                    .Object();
  ui.StencilActivityComplete->SetActive(false);
  // The close-up activities' last Done; like the one above, it moves the strip on.
  engine::Button& braidDone = scenekit::Button(gameplay, "HairBraidColorDone", "DONE", {{0.5f, 0}, {0.5f, 0}, {0, 200}, {420, 160}},
                                               &uiObject, "HaidBraiActivityDone", {}, scenekit::kGoColour);
  // A second listener beside the one given to the button, so one press makes two calls: the
  // braid's own handler and the general one that ends an activity.
  braidDone.onClick.AddPersistentListener(&uiObject, "ActivityDone");
  ui.HairBraidColorDone = &braidDone.Object();
  // This button and the stencil one fill the same box at the bottom of the screen, so both start
  // hidden and no more than one should be shown at a time.
  ui.HairBraidColorDone->SetActive(false);

  // A child of the canvas and not of the gameplay panel, so that it can later be moved in front of
  // all the other panels.
  ui.InGameLoading = &scenekit::InGameLoadingOverlay(canvas, false);
}

// Ties the finish panel to three owners: the gallery controller gets the picture, the UIManager
// the coins and buttons, and the GameController the event sent when the panel is shown. That event
// goes to the controller's own object, unlike the buttons, which call uiObject.
void BuildFinish(SceneObject& canvas, UIManager& ui, SceneObject& uiObject, GalleryController& gallery,
                 GameController& game) {
  SceneObject& finish = scenekit::Panel(canvas, "finishPanel", Box::Fill(), kPanel, false);
  ui.finishPanel = &finish;
  // The cat blinks at the player a moment after the finish panel opens.
  finish.AddComponent<ShownEvent>().onShown.AddPersistentListener(&game.Object(), "finishCoroutinecaller");
  scenekit::Label(finish, "Title", "WELL DONE!", {{0.5f, 1}, {0.5f, 1}, {0, -200}, {900, 160}}, 96);
  // 540 by 960 is 9:16, the same portrait shape the salon is framed for.
  SceneObject& picture = scenekit::Panel(finish, "FinishPanelImage", Box::At({0, 200}, {540, 960}), Color::White);
  gallery.FinishPanelImage = picture.GetComponent<engine::Image>();
  ui.FinishCoins = &scenekit::CoinCounter(finish, "FinishCoinsCounter", "FinishCoinIcon", "FinishCoins",
                                          {{1, 1}, {1, 1}, {-210, -90}, {340, 110}});
  // The level's reward: the coin and the amount on a card of its own, above the buttons
  // that take it.
  ui.ActivityCoins = &scenekit::CoinCounter(finish, "ActivityReward", "ActivityCoinIcon", "ActivityCoins",
                                            Box::At({0, -430}, {380, 130}));
  ui.ActivityCoins->text = "100";
  // The column is spaced so that nothing overlaps: the reward card ends at -430 - 65 = -495, this
  // button runs from -515 to -685, and the one below it starts at -730.
  ui.ClaimButton = &scenekit::Button(finish, "ClaimButton", "CLAIM", Box::At({-140, -600}, {420, 170}), &uiObject,
                                     "CoinsClaim", {}, scenekit::kGoColour);
  ui.NothanksButton = &scenekit::Button(finish, "NothanksButton", "No thanks", Box::At({0, -780}, {360, 100}),
                                        &uiObject, "finshPressed")
                           .Object();

  BuildUnlockTrack(finish, canvas, ui);

  // Placed on the canvas, so hiding the finish panel does not hide the flash.
  SceneObject& flash = scenekit::Panel(canvas, "flashIcon", Box::At({0, 0}, {200, 200}), Color::White, false);
  game.flashIcon = &flash;
}

// Builds the main canvas panel by panel, then the separate canvas of the loading screen. The
// UIManager is added first because the panel builders write their objects into its fields.
void BuildInterface(engine::Scene& scene, GameController& game, GalleryController& gallery) {
  SceneObject& canvas = scenekit::Canvas(scene, "MainCanvas", 0);
  SceneObject& uiObject = canvas.CreateChild("UIManager");
  auto& ui = uiObject.AddComponent<UIManager>();
  // These names must match the ones used in RegisterTemplates, which runs before the scene is
  // registered and so before this lookup.
  ui.Activtyobj = scene.GetWorld().Templates().Find("Activtyobj");
  ui.EyePrefab = scene.GetWorld().Templates().Find("EyePrefab");
  ui.levelManagerPrefab = scene.GetWorld().Templates().Find("LevelManagerPrefab");
  BuildTitle(canvas, ui, uiObject);
  BuildGameplay(canvas, ui, uiObject);
  // From here on the title and gameplay panels are dereferenced, so the two builders that set them
  // have to come first.
  BuildGalleryPanel(canvas, *ui.TitlePanel, ui, uiObject, gallery);
  BuildTitleSettings(*ui.TitlePanel);
  BuildInGameSettings(scene, *ui.GamePlayPanel);
  BuildFinish(canvas, ui, uiObject, gallery, game);
  // Has to follow BuildFinish: the banner's screen is found by name among the canvas's children,
  // and a panel not yet built would be logged as missing and left without a banner.
  PlaceRectBanners(canvas, GameAdPlacements());
  BuildBonusOffers(canvas, ui, uiObject, game);
  BuildDressUpPanel(canvas, ui, uiObject, game);
  activity_catalogue::BuildPanels({scene, canvas, ui, game});
  BuildShopPanel(canvas, ui, game);
  BuildRewardPanels(scene, canvas, ui);
  // The touch kit's input: a finger going down on a tool selects it; hiding this
  // object stops selection by touch while a panel is open.
  SceneObject& touchInput = scene.CreateObject("TouchInput");
  touchInput.AddComponent<touch::FingerSelector>();
  ui.TouchInput = &touchInput;
  // The loading overlay covers whatever the activities and panels put on the canvas.
  ui.InGameLoading->SetSiblingIndex(canvas.ChildCount() - 1);

  // Order 10 against the main canvas's 0 puts this loading screen in front of everything there,
  // the in-game overlay included.
  SceneObject& overlayCanvas = scenekit::Canvas(scene, "LoadingCanvas", 10);
  SceneObject& panel = scenekit::Panel(overlayCanvas, "loadingpanel", Box::Fill(), scenekit::kLoadingColour);
  SceneObject& bar = scenekit::Meter(panel, "fillbar", {{0.5f, 0}, {0.5f, 0}, {0, 300}, {700, 64}}).Object();
  auto& loading = overlayCanvas.AddComponent<LoadingCanvas>();
  loading.loadingpanel = &panel;
  loading.fillbar = &bar;
}

void RegisterTemplates(engine::World& world, const CalendarSource& calendar) {
  auto& templates = world.Templates();
  templates.Register("Activtyobj", BuildStripItem);
  templates.Register("EyePrefab", BuildDayMarker);
  // The calendar as a template, for reading the day's marker count without the live one.
  templates.Register("LevelManagerPrefab", [calendar](SceneObject& root) {
    root.AddComponent<LevelManager>().DAY = calendar(root.GetWorld());
  });
}

// The hub and its controllers come before the salon, cat and cameras because those builders write
// straight into the GameController's fields. The interface comes last, and takes both the game and
// the gallery controller to connect its panels to them.
void BuildMainScene(engine::Scene& scene, const CalendarSource& calendar) {
  BuildManagers(scene, calendar);
  SceneObject& hub = scene.CreateObject("GAMEMANAGER");
  auto& game = hub.AddComponent<GameController>();
  game.GAMEMANAGER = &hub;
  auto& remote = hub.AddComponent<RemoteConfigController>();
  remote.adOnlyOnNextButton = "adOnlyOnNextButton";
  hub.AddComponent<engine::AudioSource>().clip = engine::AudioClip::Make("GalleryChime", 0.6f);
  auto& gallery = hub.AddComponent<GalleryController>();
  // Beside the controller that draws the tone: the level manager may be one kept from an
  // earlier load, whose own components do not start again.
  hub.AddComponent<DirtyFaceTone>();
  BuildSalon(scene, game);
  BuildCatAndLooks(scene, game);
  BuildWardrobe(game);
  BuildToolVariants(scene, game);
  BuildCameras(scene, game);
  BuildInterface(scene, game, gallery);
}

}  // namespace

// Templates go in first, so they are there whenever the scene is loaded. The builder keeps its own
// copy of the calendar source and runs it on each build of the scene, so the source must be fit to
// be called more than once.
void RegisterMainScene(engine::World& world, int buildIndex, CalendarSource calendar) {
  RegisterTemplates(world, calendar);
  world.Scenes().Register("MainScene", buildIndex,
                          [calendar](engine::Scene& scene) { BuildMainScene(scene, calendar); });
}
