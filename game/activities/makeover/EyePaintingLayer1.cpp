/*
 * Supplies the first layer's share of the painting flow in EyePaintingLayerBase, which calls these
 * overrides at its start, for its panel and button, and at its end.
 */
#include "game/activities/makeover/EyePaintingLayer1.h"

#include "engine/singleton.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"

engine::Ref<EyePaintingLayer1> EyePaintingLayer1::instance;

bool EyePaintingLayer1::ClaimInstance() { return engine::ClaimSingleton(instance, *this); }

void EyePaintingLayer1::ExtraStartStep() { SoundManager::instance->PlayVoiceline(SoundManager::instance->EyePainting); }

const EyePaintingLayerBase::MemberParts& EyePaintingLayer1::Parts() const {
  // Holds pointers to members, so the objects are looked up in the current UIManager at each use.
  static const MemberParts parts{&UIManager::PaintLayer1Panel, &UIManager::PaintingLayer1NextButton};
  return parts;
}

EyePaintingLayerBase::TexturePtr EyePaintingLayer1::EndTexture() const { return UIManager::instance->layer1tex; }
