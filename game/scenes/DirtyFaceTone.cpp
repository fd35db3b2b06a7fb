/*
 * Repaints the level's existing dirty-face texture in place from the cat's skin tone index,
 * leaving it alone when either singleton or the texture is missing.
 */
#include "game/scenes/DirtyFaceTone.h"

#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/scenes/art/ProceduralTextures.h"

void DirtyFaceTone::Start() {
  const LevelManager* levels = LevelManager::Instance.Get();
  const GameController* game = GameController::instance.Get();
  if (!levels || !game || !levels->dirtyFaceTexture) return;
  art::PaintDirtyFace(*levels->dirtyFaceTexture, game->skinToneIndex);
}
