/*
 * Registers three eye-painting activities, each as a static record that joins a scene template,
 * its button handlers, a scripted player and an ending. A pick handler finds the live layer,
 * checks the index, plays the selection sound and hands the choice on. The first and second layers
 * are linked through UIManager: the first pick leaves its index there, and the second pick uses it
 * to find which list of patterns to read. The scripted players go through the same buttons, phase
 * by phase.
 */
#include <string>

#include "engine/debug_log.h"
#include "game/activities/framework/ActivityCatalogue.h"
#include "game/activities/framework/HandlerChecks.h"
#include "game/activities/framework/PlayerGestures.h"
#include "game/activities/makeover/EyePaintingGestures.h"
#include "game/activities/makeover/EyePaintingLayer1.h"
#include "game/activities/makeover/EyePaintingLayer2.h"
#include "game/activities/makeover/SimpleEyePaintingLayer.h"
#include "game/core/GameController.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/scenes/activities/EyePaintingTemplates.h"
#include "game/scenes/activities/PaintPanels.h"

// The three eye-painting activities. Each handler checks what it needs before it changes
// anything: a press that cannot be carried out is an error line and leaves the game as it was.
namespace {

using TexturePtr = std::shared_ptr<engine::Texture>;

using handler_checks::Live;
using handler_checks::PlayClip;

bool InRange(int index, size_t count, const char* handler, const char* list) {
  return handler_checks::InList(handler, index, count, list);
}

// Gives null after logging, so a caller has to test the result before it reads a pattern list.
GameController* Game(const char* handler) {
  GameController* game = GameController::instance.Get();
  if (!game) engine::DebugLog::Error(std::string(handler) + ": there is no game controller with the patterns");
  return game;
}

UIManager& Ui() { return *UIManager::instance; }

void SimplePaintLayerSelect(int index) {
  auto* layer = Live<SimpleEyePaintingLayer>("SimplePaintLayerSelect", "simple eye painting");
  // The order of the test matters: eyePaints is read only once the layer is known to exist.
  if (!layer || !InRange(index, layer->eyePaints.size(), "SimplePaintLayerSelect", "eyePaints")) return;
  PlayClip(&SoundManager::IngameSelectionSound);
  // This layer is given the index itself, where the other two are given a texture.
  layer->Layer1Selecter(index);
}

void PaintLayer1Select(int index) {
  auto* layer = Live<EyePaintingLayer1>("PaintLayer1Select", "first eye-painting layer");
  // Looked up even when the layer is missing, so one press can report the lack of both.
  GameController* game = Game("PaintLayer1Select");
  if (!layer || !game || !InRange(index, game->Layer1.size(), "PaintLayer1Select", "Layer1")) return;
  PlayClip(&SoundManager::IngameSelectionSound);
  const TexturePtr texture = game->Layer1[static_cast<size_t>(index)].layer1;
  Ui().layer1tex = texture;
  layer->Layer1Selecter(texture);
  // PaintLayer2Select reads this index later to choose its list, so it has to stay in step with
  // layer1tex.
  Ui().layer1index = index;
}

void PaintLayer2Select(int index) {
  UIManager& ui = Ui();
  auto* layer = Live<EyePaintingLayer2>("PaintLayer2Select", "second eye-painting layer");
  GameController* game = Game("PaintLayer2Select");
  // The remembered index comes from an earlier press, so it is checked against Layer1 again before
  // it is used.
  if (!layer || !game || !InRange(ui.layer1index, game->Layer1.size(), "PaintLayer2Select", "Layer1")) return;
  // The second layer's patterns hang under the first layer's choice: layer1index 2 and index 1
  // lead to Layer1[2].list[1].layer2.
  const auto& seconds = game->Layer1[static_cast<size_t>(ui.layer1index)].list;
  if (!InRange(index, seconds.size(), "PaintLayer2Select", "the first layer's list")) return;
  PlayClip(&SoundManager::IngameSelectionSound);
  ui.layer2index = index;
  const TexturePtr texture = seconds[static_cast<size_t>(index)].layer2;
  ui.layer2tex = texture;
  layer->Layer2Selecter(texture);
}

// Next of any member: the button's sound, then the member finishes its painting.
template <class Member>
engine::MessageEntry NextHandler(const char* handler, const char* member) {
  // The lambda keeps the two pointers and not the text behind them, so callers must pass strings
  // that outlive the entry, as literals do.
  return UiHandler(handler, [handler, member] {
    // The member is looked up at each press, since the entry is built before there is an activity
    // to find.
    auto* layer = Live<Member>(handler, member);
    if (!layer) return;
    PlayClip(&SoundManager::Donebutton);
    layer->NextButton();
  });
}

// A member's player: a pattern picked by the seed, a rub across the eyes, Next and the
// complete button.
PlayerTable MemberPlayer(std::string panel, engine::Ref<engine::SceneObject> UIManager::*next,
                         std::function<EyePaintingLayerBase*()> live) {
  using namespace eye_painting_phases;
  // The steps capture the panel name, the button's member pointer and the lookup by value, because
  // the table outlives this call. The button itself is read from UIManager only when its step
  // runs.
  return {{
      {kPick,
       [panel](PlayerHand& hand) {
         const engine::SceneObject* patterns = hand.World().FindObject(panel);
         if (!patterns) return gestures::GiveUp(panel, "its patterns were never offered");
         // The panel's children are counted as its patterns, and the button's name is built from
         // the number: pick 2 on PaintLayer1Panel presses PaintLayer1PanelPattern2. The panel's
         // children and button names must keep to this scheme.
         const int pick = hand.Choose(patterns->ChildCount());
         return hand.Press(panel + "Pattern" + std::to_string(pick)) || gestures::GiveUp(panel, "no pattern button");
       }},
      {kPaint,
       [next, live](PlayerHand& hand) {
         // With no live activity the rub is skipped, and the step then depends on Next showing up
         // within its limit.
         if (EyePaintingLayerBase* activity = live()) RubAcrossTheEyes(hand, *activity);
         return gestures::PressWhenShown(hand, Ui().*next, 4.0) || gestures::GiveUp("eye painting", "Next never came");
       }},
      {kComplete,
       [](PlayerHand& hand) {
         return gestures::PressWhenShown(hand, Ui().StencilActivityComplete, 5.0) ||
                gestures::GiveUp("eye painting", "the complete button never came");
       }},
  }};
}

// Fills in what the three records have in common and leaves buildPanels alone, so a record that
// builds panels must add that itself.
ActivityRecord Member(std::string name, std::function<void(engine::World&)> registerTemplate,
                      std::vector<engine::MessageEntry> handlers, PlayerTable player) {
  ActivityRecord record;
  record.name = std::move(name);
  record.registerTemplate = std::move(registerTemplate);
  record.uiHandlers = std::move(handlers);
  record.player = std::move(player);
  record.ending = EyePaintingLayerBase::kEnding;
  return record;
}

// Built during static initialisation, before any scene exists. The instance is therefore read
// inside a lambda, when the player asks for it.
const ActivityRegistration simple{Member(
    "SimpleEyePaintingLayer", RegisterSimpleEyePaintingTemplate,
    {UiPick("SimplePaintLayerSelect", SimplePaintLayerSelect),
     NextHandler<SimpleEyePaintingLayer>("SimplePaintLayerDone", "simple eye painting")},
    MemberPlayer("simplePaintLayerPanel", &UIManager::simplePaintingLayerNextButton,
                 [] { return SimpleEyePaintingLayer::instance.Get(); }))};

// The first layer's record also builds the family's panels, face and pattern lists, which
// the three members share.
const ActivityRegistration first{[] {
  // The lambda is called on the spot, so the record can still be changed before it goes into the
  // constant registration.
  ActivityRecord record = Member(
      "EyePaintingLayer1", RegisterEyePaintingLayer1Template,
      {UiPick("PaintLayer1Select", PaintLayer1Select),
       NextHandler<EyePaintingLayer1>("PaintLayer1Done", "first eye-painting layer")},
      MemberPlayer("PaintLayer1Panel", &UIManager::PaintingLayer1NextButton,
                   [] { return EyePaintingLayer1::instance.Get(); }));
  record.buildPanels = [](const PanelSite& site) { BuildPaintPanels(site.canvas, site.ui, site.game); };
  return record;
}()};

const ActivityRegistration second{Member(
    "EyePaintingLayer2", RegisterEyePaintingLayer2Template,
    {UiPick("PaintLayer2Select", PaintLayer2Select),
     NextHandler<EyePaintingLayer2>("PaintLayer2Done", "second eye-painting layer")},
    MemberPlayer("PaintLayer2Panel", &UIManager::PaintingLayer2NextButton,
                 [] { return EyePaintingLayer2::instance.Get(); }))};

}  // namespace
