/*
 * Fills the UI manager with the hand care's widgets: three Done buttons that call handlers on the
 * manager's own object, a sideways scrolling panel of nail pieces, and the rubbing and swipe
 * hints. Pressing a free item spawns a piece and switches scrolling off. Items past the free ones
 * have their spawner off under a badge, whose press goes to the panel. The piece templates must be
 * registered before this runs, or the items have nothing to hand out.
 */
#include "game/scenes/activities/NailsCuttingPanels.h"

#include <string>
#include <vector>

#include "engine/ui_image.h"
#include "engine/ui_rect.h"
#include "engine/ui_scroll_view.h"
#include "game/activities/grooming/NailActivity.h"
#include "game/core/UIManager.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/activities/NailArt.h"
#include "game/scenes/activities/PaintPanels.h"
#include "game/scenes/activities/NailsCuttingTemplate.h"
#include "game/scenes/art/VectorArt.h"
#include "kits/touch/finger_down_spawner.h"

namespace {

using engine::SceneObject;
using scenekit::Box;

const engine::Color kPanel{1.0f, 0.95f, 0.97f, 0.92f};
constexpr float kItemStep = 230.0f;

// An item that hands out pieces of its colour; a locked one is covered by an ad badge that
// catches the press until a rewarded ad has been watched.
void Item(SceneObject& list, SceneObject& panel, int index, engine::Color colour, engine::ScrollView& scroll) {
  // Centres sit half a step in: index 0 at 115, index 1 at 345. Items 200 wide in steps of 230
  // leave gaps of 30.
  const Box place{{0, 0.5f}, {0, 0.5f}, {kItemStep * (static_cast<float>(index) + 0.5f), 0}, {200, 200}};
  SceneObject& item = scenekit::Panel(list, "NailItem" + std::to_string(index), place, engine::Color::White);
  item.GetComponent<engine::Image>()->sprite = nail_art::NailPiece(colour, 150.0f / 48.0f)->GetTexture();
  auto& spawner = item.AddComponent<touch::FingerDownSpawner>();
  // A world without the hand care (a test of another activity) has no pieces to hand out.
  engine::TemplateLibrary& templates = item.GetWorld().Templates();
  if (templates.Has(nails_cutting::NailPieceTemplate(index)))
    spawner.prefab = templates.Find(nails_cutting::NailPieceTemplate(index));
  spawner.distance = nails_cutting::kPieceDistance;
  // A piece on its way to a nail must not drag the list along with it.
  spawner.onSpawned.AddListener([view = engine::Ref<engine::ScrollView>(&scroll)](engine::Ref<SceneObject>) {
    // The view is held through a Ref and tested, as it may be gone by the time a piece spawns.
    // NailActivity gets the same view as scrollRect.
    if (view) view->SetEnabled(false);
  });
  if (index < nails_cutting::kFreePieces) return;
  spawner.SetEnabled(false);
  SceneObject& badge =
      scenekit::Button(item, "NailAdBadge" + std::to_string(index), "", Box::Fill(), nullptr, "", {}, {1, 1, 1, 0.6f})
          .Object();
  scenekit::Panel(badge, "Video", Box::At({0, 0}, {120, 120}), engine::Color::White).GetComponent<engine::Image>()->sprite =
      art::VectorTexture("icons/video", 120, 120);
  auto& press = *badge.GetComponent<engine::Button>();
  // ButtonClicked passes the badge and OnRewardAd passes nothing, so the first call is what tells
  // the panel which item was pressed.
  press.onClick.AddPersistentListener(&panel, "ButtonClicked", engine::Ref<SceneObject>(&badge));
  press.onClick.AddPersistentListener(&panel, "OnRewardAd");
}

SceneObject& SelectionPanel(SceneObject& canvas) {
  SceneObject& panel = scenekit::Panel(canvas, "NailSelectionPanel", {{0, 0}, {1, 0}, {0, 140}, {0, 260}}, kPanel, false);
  auto& scroll = panel.AddComponent<engine::ScrollView>();
  scroll.horizontal = true;
  scroll.vertical = false;
  const std::vector<engine::Color> colours = nail_art::NailPieceColours();
  SceneObject& list = panel.CreateChild("List");
  auto& content = list.AddComponent<engine::RectBox>();
  content.SetAnchors({0, 0}, {0, 1});
  content.SetPivot({0, 0.5f});
  // The list is pinned to the left edge and grows rightwards by one step per colour, so eight
  // colours would make it 1840 wide. The width must follow the item count for the last item to be
  // reachable.
  content.SetSizeDelta({kItemStep * static_cast<float>(colours.size()), 0});
  scroll.SetContent(&content);
  for (size_t i = 0; i < colours.size(); ++i) Item(list, panel, static_cast<int>(i), colours[i], scroll);
  panel.AddComponent<NailActivity>().scrollRect = &scroll;
  return panel;
}

}  // namespace

void BuildNailsCuttingPanels(SceneObject& canvas, UIManager& ui) {
  SceneObject& target = ui.Object();
  ui.HandCleaningDone = &scenekit::DoneButton(canvas, target, "HandCleaningDone", "HandCleaningDonePressed");
  ui.HandHairsDone = &scenekit::DoneButton(canvas, target, "HandHairsDone", "HandsHairDonePressed");
  ui.NailCuttingDOne = &scenekit::DoneButton(canvas, target, "NailCuttingDOne", "NailCuttingDonePressed");
  ui.NailSelectionPanel = &SelectionPanel(canvas);
  RubbingHint(canvas, ui);
  // An existing hint is kept, since building a second would leave the first on the canvas with
  // this field no longer pointing to it.
  if (!ui.SwipeUpIndication)
    ui.SwipeUpIndication =
        &scenekit::GestureHint(canvas, "SwipeUpIndication", {{0.5f, 0}, {0.5f, 0}, {0, 700}, {220, 220}}, Gesture::Swipe);
}
