/*
 * Builds the hidden full-screen gallery and the title-screen button that opens it. The day
 * pictures are drawn as SVG on first use and kept for later builds, while the frames and buttons
 * are made anew with each call. Pictures start switched off and are listed in UIManager by day,
 * which lets other code reveal them. Opening and closing go through listeners that hold a checked
 * reference to the panel.
 */
#include "game/scenes/GalleryPanel.h"

#include <string>
#include <vector>

#include "engine/font.h"
#include "game/core/Feedback.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/art/Palette.h"
#include "game/scenes/art/VectorArt.h"

namespace {

using engine::SceneObject;
using scenekit::Box;

constexpr int kPictures = 12;
// Twelve pictures in three columns make four rows.
constexpr int kColumns = 3;
constexpr float kFrameWidth = 300.0f, kFrameHeight = 360.0f;
// With frames of 300 by 360, these steps leave gaps of 30 across and 25 down.
constexpr float kStepAcross = 330.0f, kStepDown = 385.0f;

// One day's picture: the cat's face on a backdrop of the day, in the look it was given.
std::shared_ptr<engine::Texture> DrawDayPicture(int day) {
  // Backdrop and fur share the index day % 5, so a given fur comes with the same backdrop each
  // time. New colours have to be added to both arrays, and the 5 changed with them.
  static const char* backdrops[] = {"#FFE4EC", "#DDF5EC", "#DCEBFF", "#FFF6E5", "#EDE4FF"};
  static const char* furs[] = {"#F2A65A", "#F6E3C6", "#B8BCC8", "#FFFBF5", "#B07D56"};
  // Four looks against five colours repeat as a pair only after 20 days, so the twelve pictures
  // all differ. Index 5, for example, has the colours of index 0 but wears the bow instead of the
  // crown.
  static const char* looks[] = {
      // a crown
      "<path d='M78 78 L86 46 L104 66 L128 38 L152 66 L170 46 L178 78 Z' fill='#FFC93C' stroke='#4A2E3A' stroke-width='6' "
      "stroke-linejoin='round'/>",
      // a bow
      "<path d='M170 70 L196 54 L196 90 Z M170 70 L144 54 L144 90 Z' fill='#FF6FA8' stroke='#4A2E3A' stroke-width='6' "
      "stroke-linejoin='round'/><circle cx='170' cy='72' r='9' fill='#D94C86' stroke='#4A2E3A' stroke-width='5'/>",
      // a top hat
      "<rect x='98' y='26' width='60' height='52' rx='6' fill='#4A2E3A'/><rect x='78' y='74' width='100' height='12' "
      "rx='6' fill='#4A2E3A'/><rect x='98' y='62' width='60' height='10' fill='#FF6FA8'/>",
      // round glasses
      "<circle cx='102' cy='136' r='22' fill='none' stroke='#4A2E3A' stroke-width='7'/><circle cx='154' cy='136' r='22' "
      "fill='none' stroke='#4A2E3A' stroke-width='7'/><path d='M124 134 L132 134' stroke='#4A2E3A' stroke-width='7'/>",
  };
  const std::string fur = furs[day % 5];
  // The order of the pieces is the painting order: the backdrop first, the ears before the head
  // that covers their base, and the look last, on top of the face. The pale circle's x is 40 plus
  // the remainder of day times 17 by 180, so index 11 gives 47 and it stays between 40 and 219.
  const std::string svg =
      std::string("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 256 256'>") + "<rect width='256' height='256' rx='24' fill='" +
      backdrops[day % 5] + "'/>" + "<circle cx='" + std::to_string(40 + day * 17 % 180) + "' cy='220' r='18' fill='#FFFFFF' opacity='0.7'/>" +
      "<path d='M62 120 L70 48 L112 86 Z M194 120 L186 48 L144 86 Z' fill='" + fur +
      "' stroke='#4A2E3A' stroke-width='6' stroke-linejoin='round'/>" + "<ellipse cx='128' cy='150' rx='80' ry='70' fill='" + fur +
      "' stroke='#4A2E3A' stroke-width='6'/>" +
      "<ellipse cx='102' cy='138' rx='12' ry='16' fill='#4A2E3A'/><ellipse cx='154' cy='138' rx='12' ry='16' fill='#4A2E3A'/>" +
      "<circle cx='98' cy='132' r='4' fill='#FFFFFF'/><circle cx='150' cy='132' r='4' fill='#FFFFFF'/>" +
      "<path d='M120 164 L136 164 L128 174 Z' fill='#FF9EB5' stroke='#4A2E3A' stroke-width='3' stroke-linejoin='round'/>" +
      "<path d='M112 182 Q128 194 144 182' fill='none' stroke='#4A2E3A' stroke-width='5' stroke-linecap='round'/>" +
      looks[day % 4] + "</svg>";
  // Days count from 0 in the code but from 1 in names and labels.
  return art::RenderSvg(svg, 256, 256, "GalleryDay" + std::to_string(day + 1));
}

// A day's picture depends on the day alone, and the salon is built again after every
// level: the pictures are drawn once for the whole game.
const std::shared_ptr<engine::Texture>& DayPicture(int day) {
  // The static is filled on the first call, which draws all twelve at once; later calls just look
  // one up.
  static const std::vector<std::shared_ptr<engine::Texture>> pictures = [] {
    std::vector<std::shared_ptr<engine::Texture>> drawn;
    for (int i = 0; i < kPictures; ++i) drawn.push_back(DrawDayPicture(i));
    return drawn;
  }();
  // The index is not checked, so day must be from 0 to 11.
  return pictures[static_cast<size_t>(day)];
}

}  // namespace

void BuildGalleryPanel(SceneObject& canvas, SceneObject& title, UIManager& ui, SceneObject& uiObject,
                       GalleryController& gallery) {
  SceneObject& panel = scenekit::Panel(canvas, "GalleryPanel", Box::Fill(), art::palette::Lilac, false);
  scenekit::Label(panel, "Title", "GALLERY", {{0.5f, 1}, {0.5f, 1}, {0, -150}, {700, 140}}, 88, art::palette::Ink);
  for (int i = 0; i < kPictures; ++i) {
    // Column and row come from the remainder and the quotient: index 7 is the middle column of the
    // third row, at x 0 and y -210.
    const float x = (i % kColumns - 1) * kStepAcross;
    const float y = 560.0f - (i / kColumns) * kStepDown;
    SceneObject& frame = scenekit::Panel(panel, "Frame" + std::to_string(i + 1), Box::At({x, y}, {kFrameWidth, kFrameHeight}),
                                         art::palette::Paper);
    // An empty frame shows a lock until its day's picture is in.
    SceneObject& lock = scenekit::Panel(frame, "Lock", Box::At({0, 25}, {110, 110}), engine::Color::White);
    lock.GetComponent<engine::Image>()->sprite = art::VectorTexture("icons/lock", 110, 110);
    // Made after the lock, on the same centre and larger, 256 against 110, so switching the
    // picture on covers the lock without having to hide it.
    SceneObject& picture = scenekit::Panel(frame, "Picture" + std::to_string(i + 1), Box::At({0, 25}, {256, 256}),
                                           engine::Color::White, false);
    picture.GetComponent<engine::Image>()->sprite = DayPicture(i);
    scenekit::Label(frame, "Day", "DAY " + std::to_string(i + 1), {{0.5f, 0}, {0.5f, 0}, {0, 40}, {260, 60}}, 40,
                    art::palette::Ink);
    // Pushed in day order, so entry 0 is day 1.
    ui.GalleryObj.push_back(&picture);
  }
  // Both listeners below copy this reference and test it when they run, since they outlive this
  // function and may find the panel gone.
  engine::Ref<SceneObject> shown(&panel);
  engine::Button& close = scenekit::Button(panel, "GalleryCloseButton", "X", {{1, 1}, {1, 1}, {-110, -150}, {150, 150}},
                                           nullptr, "");
  close.onClick.AddListener([shown] {
    feedback::Sound(&SoundManager::PanelClose);
    if (SceneObject* open = shown.Get()) open->SetActive(false);
  });

  // The button belongs to the title while the panel belongs to the canvas, so the panel's
  // visibility does not depend on the title's.
  engine::Button& button = scenekit::Button(title, "GalleryButton", "", {{0, 0}, {0, 0}, {130, 450}, {170, 170}}, &uiObject,
                                            "GallayPanalOpenSound", {}, art::palette::Sky);
  button.onClick.AddPersistentListener(&uiObject, "GalleryManager");
  button.onClick.AddPersistentListener(&gallery.Object(), "GalleryOpen");
  // Added after the handlers for the sound, GalleryManager and GalleryOpen.
  button.onClick.AddListener([shown] {
    if (SceneObject* open = shown.Get()) open->SetActive(true);
  });
  SceneObject& icon = scenekit::Panel(button.Object(), "Icon", Box::At({0, 0}, {120, 120}), engine::Color::White);
  icon.GetComponent<engine::Image>()->sprite = engine::RenderEmoji("\U0001F5BC", 120);
  // Lets a press on the icon reach the button beneath it.
  icon.GetComponent<engine::Image>()->raycastTarget = false;
}
