/*
 * Gives the settings panel its sounds and its outside links. Opening and closing each play their
 * own clip and switch the panel and its open animation. The three link handlers go through
 * OpenLink, so each clicks before the platform opens the address.
 */
#include "game/core/SettingController.h"

#include "engine/world.h"
#include "game/core/Attempt.h"
#include "game/core/SoundManager.h"

namespace {

// Takes the clip as a member pointer, so the SoundManager is first touched inside the attempt;
// without one, the panel still opens, closes and follows its links.
void PlaySingle(const char* what, SoundManager::Clip SoundManager::*clip) {
  Attempt(what, [clip] {
    SoundManager& sound = *SoundManager::instance;
    sound.PlaySingle(sound.*clip);
  });
}

}  // namespace

const engine::MessageTable& SettingController::Messages() const {
  // Chains to the table of SettingsPanel rather than Component, which keeps the base panel's
  // messages reachable.
  static const engine::MessageTable table(&SettingsPanel::Messages(), {
      engine::Message("privacyPolicy", &SettingController::privacyPolicy),
      engine::Message("Rate", &SettingController::Rate),
      engine::Message("MoreGames", &SettingController::MoreGames),
  });
  return table;
}

void SettingController::ButtonSound() { PlaySingle("Settings button sound", &SoundManager::btnsound); }

void SettingController::settingbtn() {
  PlaySingle("Settings open sound", &SoundManager::PanelOpen);
  Show(setting, true);
  SetOpenAnimation(true);
}

void SettingController::crossbtn() {
  Show(setting, false);
  PlaySingle("Settings close sound", &SoundManager::PanelClose);
  SetOpenAnimation(false);
}

void SettingController::privacyPolicy() { OpenLink(links.privacyPolicy); }

void SettingController::Rate() { OpenLink(StorePageLink(GetWorld().Platform().ApplicationId(), links.storeDetails)); }

void SettingController::MoreGames() { OpenLink(links.moreGames); }

void SettingController::OpenLink(const std::string& url) {
  ButtonSound();
  GetWorld().Platform().OpenLink(url);
}
