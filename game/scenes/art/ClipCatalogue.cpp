/*
 * Assigns a clip to the sound service's fields, one by one, from a table of names and lengths in
 * seconds. Single sounds go through Clip, and sounds with several variants through Clips, which
 * returns a numbered list. As the sound is synthesised from name and length, changing either here
 * changes what is heard.
 */
#include "game/scenes/art/ClipCatalogue.h"

#include <string>

#include "game/core/SoundManager.h"

namespace art {

namespace {
engine::AudioClipPtr Clip(const char* name, float seconds) { return engine::AudioClip::Make(name, seconds); }

// Numbers the variants from 0 and makes each 0.1 s longer than the one before, so they differ in
// both name and length. A count of 0 gives an empty list.
std::vector<engine::AudioClipPtr> Clips(const char* name, int count, float seconds) {
  std::vector<engine::AudioClipPtr> clips;
  for (int i = 0; i < count; ++i) clips.push_back(engine::AudioClip::Make(name + std::to_string(i), seconds + 0.1f * static_cast<float>(i)));
  return clips;
}
}  // namespace

// Clip names repeat the field names, so a renamed field needs its string looked at too.
void FillClipCatalogue(SoundManager& s) {
  s.EyePluck = Clip("EyePluck", 0.3f);
  s.HairCap = Clip("HairCap", 0.5f);
  s.NailAttach = Clip("NailAttach", 0.3f);
  s.btnsound = Clip("btnsound", 0.15f);
  s.Donebutton = Clip("Donebutton", 0.4f);
  s.EyeBubbles = Clip("EyeBubbles", 0.6f);
  s.Eyespray = Clip("Eyespray", 0.8f);
  s.Eyepaint = Clip("Eyepaint", 0.7f);
  s.ActivityDone = Clip("ActivityDone", 1.2f);
  s.playbtn = Clip("playbtn", 0.4f);
  s.StickerRemove = Clip("StickerRemove", 0.5f);
  s.Cutting = Clip("Cutting", 0.4f);
  s.CuttingHair = Clip("CuttingHair", 0.4f);
  s.SpraySound = Clip("SpraySound", 0.8f);
  s.IngameBG = Clip("IngameBG", 32.0f);
  s.titleBGM = Clip("titleBGM", 28.0f);
  s.PanelOpen = Clip("PanelOpen", 0.3f);
  s.PanelClose = Clip("PanelClose", 0.3f);
  // Gives ShortActivityEnd0, 1 and 2, lasting 0.8, 0.9 and 1.0 s.
  s.ShortActivityEnd = Clips("ShortActivityEnd", 3, 0.8f);
  s.nothanks = Clip("nothanks", 0.4f);
  s.levelEnd = Clip("levelEnd", 2.0f);
  s.UnlockSound = Clip("UnlockSound", 0.8f);
  s.UnlockItemSound = Clip("UnlockItemSound", 1.0f);
  s.InsufficientCash = Clip("InsufficientCash", 0.6f);
  s.SelectionSound = Clip("SelectionSound", 0.2f);
  s.IngameSelectionSound = Clip("IngameSelectionSound", 0.2f);
  s.BonusSound = Clip("BonusSound", 0.8f);
  s.MultiplierSound = Clip("MultiplierSound", 0.9f);
  s.HairCutting = Clip("HairCutting", 1.5f);
  s.ClockTicking = Clip("ClockTicking", 3.0f);
  s.ClothCleaning = Clip("ClothCleaning", 1.5f);
  s.HairComb = Clip("HairComb", 1.0f);
  s.Nailcutting = Clip("Nailcutting", 0.6f);
  s.HairDrying = Clip("HairDrying", 3.0f);
  s.HairPainting = Clip("HairPainting", 1.5f);
  s.playVoiceline = Clip("playVoiceline", 1.6f);
  s.NailActivity = Clip("NailActivity", 1.8f);
  s.HairCleaningActivity = Clip("HairCleaningActivity", 1.8f);
  s.EyePainting = Clip("EyePainting", 1.8f);
  s.NailDesigning = Clip("NailDesigning", 1.8f);
  s.faceCleaning = Clip("faceCleaning", 1.8f);
  s.FacePainting = Clip("FacePainting", 1.8f);
  // Four variants, from 1.4 up to 1.7 s.
  s.Comments = Clips("Comments", 4, 1.4f);
  s.StartLines = Clips("StartLines", 3, 1.5f);
  s.CoinsCollection = Clip("CoinsCollection", 1.0f);
  s.ItemUnlock = Clip("ItemUnlock", 0.8f);
  s.itemlocked = Clip("itemlocked", 0.4f);
  s.lechiSound = Clip("lechiSound", 1.0f);
}

}  // namespace art
