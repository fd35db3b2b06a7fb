/*
 * Builds the visit's screen layer and hands each piece to the object that drives it: hints, Done
 * button, jingle and loading overlay go to the UIManangerMedicine component on the canvas, while
 * the board's rows and the temperature reading go to the visit controller. The pieces are made
 * once, up front; the reading and the Done button start inactive. The tools have to exist first,
 * because a tool's hint takes that tool's object as its target. Buttons name a target object and a
 * message, so those strings have to match their receivers.
 */
#include "game/scenes/medical/ClinicInterface.h"

#include <string>

#include "engine/animator.h"
#include "engine/font.h"
#include "engine/ui_image.h"
#include "engine/ui_rect.h"
#include "game/core/AnimationController.h"
#include "game/medical/ScreenMarker.h"
#include "game/medical/TaskBoardManager.h"
#include "game/medical/TreatmentPoses.h"
#include "game/scenes/LoadingOverlay.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/art/Palette.h"
#include "kits/tween/transform_tweens.h"
#include "kits/tween/ui_tweens.h"

namespace clinic {

namespace {

using engine::SceneObject;
using engine::Vec2;
using scenekit::Box;
namespace palette = art::palette;

constexpr float kBoardWidth = 268.0f;
constexpr float kRowHeight = 62.0f;
// The reading falls from a fever to well over its clip.
constexpr float kReadingClip = 0.8f;

// A hint: a bright badge that beats gently, with a line saying what to do.
SceneObject& Hint(SceneObject& canvas, const char* name, const std::string& text, const Box& box) {
  SceneObject& hint = scenekit::Panel(canvas, name, box, palette::Sunshine, false);
  scenekit::Label(hint, "Text", text, {{0, 0}, {1, 1}, {40, 0}, {-80, 0}}, 28, palette::Ink);
  // The pointing hand sits at the badge's left end.
  scenekit::Panel(hint, "Hand", {{0, 0.5f}, {0, 0.5f}, {40, 0}, {80, 80}}, palette::Paper)
      .GetComponent<engine::Image>()
      ->sprite = engine::RenderEmoji("\U0001F446", 80);
  // The beat works on the scale, while DragHint animates the anchored position, so both tweens can
  // run on one badge without overwriting each other.
  tween::Scale(hint.transform, 1.12f, 0.5f).Repeat(tween::kForever, tween::LoopStyle::BackAndForth);
  return hint;
}

// A hint that stays beside its tool on the screen.
engine::Ref<SceneObject> ToolHint(SceneObject& canvas, const char* name, const std::string& text,
                                  engine::Component* tool, Vec2 offset) {
  // The offset serves twice: here as the badge's first place on the canvas, and below as the
  // marker's offset from its target.
  SceneObject& hint = Hint(canvas, name, text, Box::At(offset, {420, 80}));
  auto& marker = hint.AddComponent<ScreenMarker>();
  // `tool` must not be null, as its object is read while the hint is being built.
  marker.target = &tool->Object();
  marker.offset = offset;
  return &hint;
}

// A hint of the drag: the badge slides up and down the lower screen.
engine::Ref<SceneObject> DragHint(SceneObject& canvas, const char* name, const std::string& text) {
  SceneObject& hint = Hint(canvas, name, text, {{0.5f, 0}, {0.5f, 0}, {0, 420}, {560, 90}});
  // Each pass runs from height 420 to 620, then Restart jumps straight back to 420, so the visible
  // glide is upwards, the way the tool is to be dragged.
  tween::MoveAnchored(*hint.GetComponent<engine::RectBox>(), {0, 620}, 1.0f)
      .Repeat(tween::kForever, tween::LoopStyle::Restart);
  return &hint;
}

void BuildHints(SceneObject& canvas, UIManangerMedicine& ui, const ClinicTools& tools) {
  // Above each tool, leaning towards the middle of the screen.
  const Vec2 fromLeft{-150, 130}, fromRight{150, 130};
  ui.Thermometerindication =
      ToolHint(canvas, "Thermometerindication", "Tap the thermometer", tools.thermometer, fromLeft);
  ui.MedicineIndication = ToolHint(canvas, "MedicineIndication", "Tap the capsule", tools.capsule, fromLeft);
  ui.StethoscopeIndication =
      ToolHint(canvas, "StethoscopeIndication", "Tap the stethoscope", tools.stethoscope, fromLeft);
  ui.SpoonIndication = ToolHint(canvas, "SpoonIndication", "Tap the syrup", tools.spoon, fromLeft);
  ui.Towelindication = ToolHint(canvas, "Towelindication", "Tap the wet cloth", tools.wetCloth, fromRight);
  ui.waterIndication = ToolHint(canvas, "waterIndication", "Tap the water", tools.glass, fromRight);
  ui.EyeDropIndication = ToolHint(canvas, "EyeDropIndication", "Tap the eye drops", tools.eyeDropper, fromRight);
  // The drag hints have no tool to follow, so they get no ScreenMarker and stay at the bottom
  // centre.
  ui.Slideuphandindication = DragHint(canvas, "Slideuphandindication", "Drag it onto the cat");
  ui.WaterSwipUp = DragHint(canvas, "WaterSwipUp", "Drag the glass up to the mouth");
}

// The board pinned at the top right; each row's own image is its tick, the first child
// its line of text.
void BuildTaskBoard(SceneObject& canvas, MedicineSceneController& visit, int rows) {
  // 130 units are shared by the title and the Zoom button, and each row adds 62: five rows make a
  // board 440 high.
  const float height = 130.0f + kRowHeight * static_cast<float>(rows);
  SceneObject& board = scenekit::Panel(canvas, "TaskBoard", Box::At({412, 876}, {kBoardWidth, height}), palette::Cream);
  auto* box = board.GetComponent<engine::RectBox>();
  // A pivot at 85% of the height makes the board tilt about a point near its top. It also sends
  // growth mostly downwards: a board 440 high has 66 units above the pivot and 374 below.
  box->SetPivot({0.5f, 0.85f});
  board.transform.SetLocalEulerAngles({0, 0, 11.462f});
  board.AddComponent<TaskBoardManager>();
  scenekit::Label(board, "Title", "To do", {{0, 1}, {1, 1}, {0, -40}, {0, 60}}, 44, palette::Ink);
  for (int i = 0; i < rows; ++i) {
    SceneObject& row = board.CreateChild("Treatment" + std::to_string(i));
    auto& place = row.AddComponent<engine::RectBox>();
    place.SetAnchors({0, 1}, {0, 1});
    // Measured down from the board's top left corner: rows 0, 1 and 2 sit at -100, -162 and -224,
    // leaving the space above them to the title.
    place.SetAnchoredPosition({30, -100 - kRowHeight * static_cast<float>(i)});
    place.SetSizeDelta({36, 36});
    auto& tick = row.AddComponent<engine::Image>();
    tick.color = palette::Grass;
    // Only the image component is switched off. Deactivating the row itself would hide its line of
    // text too, as the label is its child.
    tick.SetEnabled(false);
    scenekit::Label(row, "Text", "", {{0, 0.5f}, {0, 0.5f}, {116, 0}, {190, kRowHeight}}, 21, palette::Ink).align =
        engine::TextAlign::Left;
    // Rows are added from top to bottom, so an index into treatmentBoardList is also the row's
    // place on the board.
    visit.treatmentBoardList.push_back(&row);
  }
  scenekit::Button(board, "ZoomButton", "Zoom", {{0.5f, 0}, {0.5f, 0}, {0, 40}, {160, 60}}, &board, "Zoom", {},
                   palette::Aqua);
}

// The reading beside the cat: a bar that falls from red to green, then goes.
void BuildReading(SceneObject& canvas, MedicineSceneController& visit) {
  SceneObject& reading = scenekit::Panel(canvas, "tempThermometer", Box::At({-430, 330}, {100, 380}), palette::Paper);
  scenekit::Label(reading, "Title", "Temp", {{0, 1}, {1, 1}, {0, 30}, {0, 50}}, 36, palette::Ink);
  SceneObject& column = scenekit::Panel(reading, "Column", Box::At({0, -20}, {40, 300}), palette::Candy);
  auto& bar = *column.GetComponent<engine::Image>();
  bar.fillMethod = engine::FillMethod::Vertical;
  auto& clock = reading.AddComponent<engine::Animator>();
  // The animator only keeps time here; the picture is drawn by the pose added below. Both use the
  // name "Reading", so the two have to be renamed together.
  clock.SetController(scenekit::OneShot("Reading", kReadingClip, "DisbleThermometer"));
  reading.AddComponent<AnimationController>().thermometerImage = &bar;
  auto& poses = reading.AddComponent<TreatmentPoses>();
  poses.animator = &clock;
  const engine::Ref<engine::Image> fill = &bar;
  // With t running from 0 to 1, the fill drops from 0.95 through 0.65 at the halfway point to
  // 0.35, so the column never looks quite full or empty. The lambda holds a Ref of its own because
  // it runs long after this function has returned.
  poses.Add("Reading", [fill](float t) { fill->SetFillAmount(0.95f - 0.6f * t); });
  reading.SetActive(false);
  visit.tempThermometer = &reading;
  visit.tempThermometerAnimator = &clock;
}

}  // namespace

UIManangerMedicine& BuildInterface(engine::Scene& scene, MedicineSceneController& visit, const ClinicTools& tools,
                                   int rows) {
  SceneObject& canvas = scenekit::Canvas(scene, "MedicineCanvas", 0);
  auto& ui = canvas.AddComponent<UIManangerMedicine>();
  BuildTaskBoard(canvas, visit, rows);
  BuildReading(canvas, visit);
  BuildHints(canvas, ui, tools);
  // The click is addressed to the canvas, which is the object that carries UIManangerMedicine.
  SceneObject& done = scenekit::Button(canvas, "DoneButton", "Done", {{0.5f, 0}, {0.5f, 0}, {0, 200}, {360, 140}},
                                       &canvas, "DoneButton", {}, palette::Grass)
                          .Object();
  done.SetActive(false);
  ui.doneButton = &done;
  auto& home = scenekit::Button(canvas, "HomeButton", "Home", {{0, 1}, {0, 1}, {110, -80}, {180, 110}}, &canvas,
                                "HomeButton", {}, palette::Candy);
  // One press of this button has two receivers: the canvas gets "HomeButton" and the visit's
  // object gets "Home".
  home.onClick.AddPersistentListener(&visit.Object(), "Home");
  auto& jingle = canvas.AddComponent<engine::AudioSource>();
  jingle.clip = engine::AudioClip::Make("levelCompleteSound", 1.5f);
  ui.levelCompleteSound = &jingle;

  // Above the rest, so that nothing under it can be pressed while it shows.
  SceneObject& cover = scenekit::Canvas(scene, "LoadingCanvas", 10);
  ui.InGameLoading = &scenekit::InGameLoadingOverlay(cover, true);
  return ui;
}

}  // namespace clinic
