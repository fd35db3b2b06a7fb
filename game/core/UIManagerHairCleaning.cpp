/*
 * Hands the hair-cleaning buttons on to HairCleaningController and keeps no state of its own. The
 * two pickers play the selection sound first, inside an Attempt, and pass their index through
 * unchecked. Each handler uses the controller's instance directly, so it must exist while these
 * buttons can be pressed.
 */
#include "game/activities/grooming/HairCleaningController.h"
#include "game/core/Attempt.h"
#include "game/core/SoundManager.h"
#include "game/core/UIManager.h"

void UIManager::DryerDonePressed() { HairCleaningController::instance->dryerEnd(); }

void UIManager::HairBrushToolSelection_styling(int index) {
  Attempt("Selection sound", [] { SoundManager::instance->PlaySingle(SoundManager::instance->IngameSelectionSound); });
  HairCleaningController::instance->HairBrushSelection(index);
}

void UIManager::StylingDonePressed() { HairCleaningController::instance->StylingDOne(); }

void UIManager::HairPaintSelectindex(int index) {
  Attempt("Selection sound", [] { SoundManager::instance->PlaySingle(SoundManager::instance->IngameSelectionSound); });
  HairCleaningController::instance->HairPaintSelect(index);
}

void UIManager::HairPaintDonePressed() { HairCleaningController::instance->SprayDone(); }
