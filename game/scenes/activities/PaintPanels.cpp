/*
 * Prepares the main scene for eye painting: it makes the face paintable, hands the pattern layers
 * to the game controller, and builds three pattern panels, their Next buttons and the rubbing
 * hint. A pattern button sends its index to a named handler on the UI manager's object, so the
 * order of the pictures is what gives an index its meaning. PatternPanel and RubbingHint can also
 * be called on their own by other panel builders.
 */
#include "game/scenes/activities/PaintPanels.h"

#include <string>
#include <vector>

#include "game/core/GameController.h"
#include "game/core/UIManager.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/art/EyePatterns.h"
#include "kits/paint/change_counter.h"
#include "kits/paint/paintable.h"
#include "kits/paint/paintable_texture.h"

namespace {

using engine::Color;
using engine::SceneObject;
using scenekit::Box;
using TexturePtr = std::shared_ptr<engine::Texture>;

const Color kPanel{1.0f, 0.95f, 0.97f, 0.92f};

// game.FACE must already be set, since the components go straight onto it.
void MakeFacePaintable(GameController& game) {
  SceneObject& face = *game.FACE;
  // Switched on by the activity; until then no brush paints the face.
  face.AddComponent<paint::Paintable>().SetEnabled(false);
  face.AddComponent<paint::PaintableTexture>();
  face.AddComponent<paint::ChangeCounter>();
}

}  // namespace

SceneObject& PatternPanel(SceneObject& canvas, SceneObject& target, const char* name, const char* handler,
                          const std::vector<TexturePtr>& pictures) {
  SceneObject& panel = scenekit::Panel(canvas, name, {{0, 0}, {1, 0}, {0, 220}, {0, 280}}, kPanel, false);
  // The buttons share a row 1000 wide. Four pictures give a step of 250, centres at -375, -125,
  // 125 and 375, and buttons 220 wide; three give a step of 333 and buttons held at 240. An empty
  // list leaves a panel without buttons.
  const float step = 1000.0f / static_cast<float>(pictures.size());
  for (size_t i = 0; i < pictures.size(); ++i) {
    const int index = static_cast<int>(i);
    const Box place = Box::At({-500.0f + step * (static_cast<float>(i) + 0.5f), 0}, {std::min(step - 30.0f, 240.0f), 240});
    auto& button = scenekit::Button(panel, std::string(name) + "Pattern" + std::to_string(index), "", place, &target,
                                    handler, index, Color::White);
    button.Object().GetComponent<engine::Image>()->sprite = pictures[i];
  }
  return panel;
}

void RubbingHint(SceneObject& canvas, UIManager& ui) {
  if (ui.InfinityIndication) return;
  ui.InfinityIndication =
      &scenekit::GestureHint(canvas, "InfinityIndication", {{0.5f, 0}, {0.5f, 0}, {0, 700}, {240, 240}}, Gesture::Rub);
}

void BuildPaintPanels(SceneObject& canvas, UIManager& ui, GameController& game) {
  const art::EyePatternSet& patterns = art::EyePatterns();
  // The first-layer buttons are made from this same list in the same order, so the index one of
  // them passes is also the place of its entry in Layer1. Sorting or filtering one without the
  // other would select the wrong pattern.
  game.Layer1 = patterns.layers;
  MakeFacePaintable(game);

  SceneObject& target = ui.Object();
  std::vector<TexturePtr> firsts;
  for (const patterns::Layer1& first : patterns.layers) firsts.push_back(first.layer1);
  ui.simplePaintLayerPanel = &PatternPanel(canvas, target, "simplePaintLayerPanel", "SimplePaintLayerSelect", patterns.simple);
  ui.PaintLayer1Panel = &PatternPanel(canvas, target, "PaintLayer1Panel", "PaintLayer1Select", firsts);
  // Every first layer has its second layers in the same order, so one row of buttons
  // serves whichever was chosen.
  ui.PaintLayer2Panel = &PatternPanel(canvas, target, "PaintLayer2Panel", "PaintLayer2Select", patterns.secondDesigns);
  ui.simplePaintingLayerNextButton = &scenekit::NextButton(canvas, target, "simplePaintingLayerNextButton", "SimplePaintLayerDone");
  ui.PaintingLayer1NextButton = &scenekit::NextButton(canvas, target, "PaintingLayer1NextButton", "PaintLayer1Done");
  ui.PaintingLayer2NextButton = &scenekit::NextButton(canvas, target, "PaintingLayer2NextButton", "PaintLayer2Done");

  RubbingHint(canvas, ui);
  // The strip moves on when the player ends an activity with the shared complete button.
  if (auto* complete = ui.StencilActivityComplete ? ui.StencilActivityComplete->GetComponent<engine::Button>() : nullptr)
    complete->onClick.AddPersistentListener(&target, "ActivityDone");
}
