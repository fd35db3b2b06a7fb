#pragma once

#include <string>

#include "engine/component.h"
#include "game/core/SettingsPanel.h"
#include "game/services/StoreLink.h"

// Where the title panel's links lead. The store page is the details address followed by
// the application identifier.
struct SettingLinks {
  std::string privacyPolicy = "https://catsalon.example/privacy";
  std::string moreGames = "https://catsalon.example/games";
  std::string storeDetails = kStoreDetailsLink;
};

// The title screen's settings panel: clicks on every toggle, and links to the privacy
// policy, the store page to rate the game and the maker's other games.
class SettingController : public SettingsPanel {
 public:
  SettingLinks links;

  void settingbtn() override;
  void crossbtn() override;
  void privacyPolicy();
  void Rate();
  void MoreGames();

  const engine::MessageTable& Messages() const override;

 protected:
  void ButtonSound() override;

 private:
  void OpenLink(const std::string& url);
};
