/*
 * Turns presses on the eye-painting screens into calls on the painting layer that is live. A
 * layered pick looks its texture up in the game controller's Layer1, keeps texture and index on
 * the UIManager and hands the texture to the layer; a Done moves the layer on through NextButton.
 * The two layers are linked by layer1index: the first pick decides which list the second pick is
 * taken from.
 */
#include <string>

#include "engine/debug_log.h"
#include "game/activities/makeover/EyePaintingLayer1.h"
#include "game/activities/makeover/EyePaintingLayer2.h"
#include "game/activities/makeover/SimpleEyePaintingLayer.h"
#include "game/core/Attempt.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"
#include "game/services/analytics/AnalyticsManager.h"

// Each handler checks what it needs before it changes anything: a press that cannot be
// carried out is an error line and leaves the game as it was.
namespace {

// Finds the running layer through its static instance. A null result has already been logged, so
// the caller only has to return; the member text serves the message alone.
template <class Member>
Member* Live(const char* handler, const char* member) {
  Member* live = Member::instance.Get();
  if (!live) engine::DebugLog::Error(std::string(handler) + ": there is no " + member + " to take it");
  return live;
}

// The bounds are checked on the signed index, so a negative one is refused instead of turning into
// a huge size_t. With 4 entries 0 to 3 pass; with an empty list nothing does.
bool InRange(int index, size_t count, const char* handler, const char* list) {
  if (index >= 0 && index < static_cast<int>(count)) return true;
  engine::DebugLog::Error(std::string(handler) + ": " + std::to_string(index) + " is not an index of " + list + " (" +
                          std::to_string(count) + " entries)");
  return false;
}

// Takes a pointer to member, not the clip itself, so that SoundManager::instance is first touched
// inside the Attempt and not while the caller builds its argument.
void Play(SoundManager::Clip SoundManager::*clip) {
  Attempt("A button sound", [&] {
    SoundManager& sound = *SoundManager::instance;
    sound.PlaySingle(sound.*clip);
  });
}

GameController* Game(const char* handler) {
  GameController* game = GameController::instance.Get();
  if (!game) engine::DebugLog::Error(std::string(handler) + ": there is no game controller with the patterns");
  return game;
}

}  // namespace

// This layer is given the index and not a texture, so the check is against the layer's own
// eyePaints.
void UIManager::SimplePaintLayerSelect(int index) {
  auto* layer = Live<SimpleEyePaintingLayer>("SimplePaintLayerSelect", "simple eye painting");
  if (!layer || !InRange(index, layer->eyePaints.size(), "SimplePaintLayerSelect", "eyePaints")) return;
  Play(&SoundManager::IngameSelectionSound);
  layer->Layer1Selecter(index);
}

void UIManager::SimplePaintLayerDone() {
  auto* layer = Live<SimpleEyePaintingLayer>("SimplePaintLayerDone", "simple eye painting");
  if (!layer) return;
  Play(&SoundManager::Donebutton);
  layer->NextButton();
}

// Layer and game controller are both looked up before either is tested, so one press reports both
// when both are missing.
void UIManager::PaintLayer1Select(int index) {
  auto* layer = Live<EyePaintingLayer1>("PaintLayer1Select", "first eye-painting layer");
  GameController* game = Game("PaintLayer1Select");
  if (!layer || !game || !InRange(index, game->Layer1.size(), "PaintLayer1Select", "Layer1")) return;
  Play(&SoundManager::IngameSelectionSound);
  const TexturePtr texture = game->Layer1[static_cast<size_t>(index)].layer1;
  layer1tex = texture;
  layer->Layer1Selecter(texture);
  // Kept for PaintLayer2Select, which opens this entry's list of second textures.
  layer1index = index;
}

void UIManager::PaintLayer1Done() {
  auto* layer = Live<EyePaintingLayer1>("PaintLayer1Done", "first eye-painting layer");
  if (!layer) return;
  Play(&SoundManager::Donebutton);
  layer->NextButton();
}

// Resolves the texture in two stages: the stored first pick, then the press. With layer1index 2
// and index 1 it is Layer1[2].list[1].layer2.
void UIManager::PaintLayer2Select(int index) {
  auto* layer = Live<EyePaintingLayer2>("PaintLayer2Select", "second eye-painting layer");
  GameController* game = Game("PaintLayer2Select");
  // layer1index is checked again although it was valid when stored, because the list may only be
  // read once the entry is known to exist.
  if (!layer || !game || !InRange(layer1index, game->Layer1.size(), "PaintLayer2Select", "Layer1")) return;
  const auto& seconds = game->Layer1[static_cast<size_t>(layer1index)].list;
  if (!InRange(index, seconds.size(), "PaintLayer2Select", "the first layer's list")) return;
  Play(&SoundManager::IngameSelectionSound);
  layer2index = index;
  const TexturePtr texture = seconds[static_cast<size_t>(index)].layer2;
  layer2tex = texture;
  layer->Layer2Selecter(texture);
}

void UIManager::PaintLayer2Done() {
  auto* layer = Live<EyePaintingLayer2>("PaintLayer2Done", "second eye-painting layer");
  if (!layer) return;
  Play(&SoundManager::Donebutton);
  layer->NextButton();
}

void UIManager::StencilActivityCompleted() {
  Attempt("The completion event", [] {
    const LevelManager& levels = *LevelManager::Instance;
    AnalyticsManager::TriggerFirebaseEvent("D_" + std::to_string(levels.CurrentDay) + "_A_" +
                                           std::to_string(levels.CurrentActivityNum) + "_Completed");
  });
  Attempt("Hiding the complete button", [&] { StencilActivityComplete->SetActive(false); });
  Attempt("The ad break", [] { LevelManager::Instance->Adds(); });
  Attempt("Ending the activity", [] { GameController::instance->activityEnd(); });
}
