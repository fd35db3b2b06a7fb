#include "game/activities/makeover/EyePaintingLayer2.h"

#include <string>

#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "engine/singleton.h"
#include "game/core/GameController.h"
#include "game/core/SceneParts.h"
#include "game/core/UIManager.h"

engine::Ref<EyePaintingLayer2> EyePaintingLayer2::instance;

bool EyePaintingLayer2::ClaimInstance() { return engine::ClaimSingleton(instance, *this); }

// The face starts from the first layer's pattern. When that was chosen in an earlier load
// of the scene, the interface no longer holds its picture, and the pattern list gives it.
void EyePaintingLayer2::ExtraStartStep() {
  const UIManager& ui = *UIManager::instance;
  GameController& game = *GameController::instance;
  TexturePtr first = ui.layer1tex;
  if (!first) {
    const int index = ui.layer1index;
    if (index < 0 || index >= static_cast<int>(game.Layer1.size())) {
      engine::DebugLog::Error(Describe() + ": no first-layer pattern " + std::to_string(index) +
                              " to start from; the face keeps its look");
      return;
    }
    first = game.Layer1[static_cast<size_t>(index)].layer1;
  }
  scene_parts::Needed<engine::SurfaceRenderer>(game.FACE, "renderer").MaterialInstance(0)->SetMainTexture(first);
}

const EyePaintingLayerBase::MemberParts& EyePaintingLayer2::Parts() const {
  static const MemberParts parts{&UIManager::PaintLayer2Panel, &UIManager::PaintingLayer2NextButton};
  return parts;
}

EyePaintingLayerBase::TexturePtr EyePaintingLayer2::EndTexture() const { return UIManager::instance->layer2tex; }
