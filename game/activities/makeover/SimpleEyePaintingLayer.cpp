/*
 * Supplies what the shared eye painting base asks of this layer: its singleton, voice line,
 * interface parts and end texture. Choosing a pattern stores it and arms the base with it.
 */
#include "game/activities/makeover/SimpleEyePaintingLayer.h"

#include <string>

#include "engine/debug_log.h"
#include "engine/singleton.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"

engine::Ref<SimpleEyePaintingLayer> SimpleEyePaintingLayer::instance;

bool SimpleEyePaintingLayer::ClaimInstance() { return engine::ClaimSingleton(instance, *this); }

void SimpleEyePaintingLayer::ExtraStartStep() { SoundManager::instance->PlayVoiceline(SoundManager::instance->EyePainting); }

const EyePaintingLayerBase::MemberParts& SimpleEyePaintingLayer::Parts() const {
  // Pointers to members, not to objects, so this static table can be built without a live
  // UIManager.
  static const MemberParts parts{&UIManager::simplePaintLayerPanel, &UIManager::simplePaintingLayerNextButton};
  return parts;
}

// An index outside the list is logged and leaves the current pattern unchanged.
void SimpleEyePaintingLayer::Layer1Selecter(int index) {
  if (index < 0 || index >= static_cast<int>(eyePaints.size())) {
    engine::DebugLog::Error(Describe() + ": there is no pattern " + std::to_string(index));
    return;
  }
  currentTex = eyePaints[static_cast<size_t>(index)];
  Arm(currentTex);
}
