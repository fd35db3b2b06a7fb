#include "game/scenes/SettingsPanels.h"

#include "game/core/InGamesetting.h"
#include "game/core/SettingController.h"
#include "game/scenes/SceneKit.h"
#include "game/services/ads/StorePageButtons.h"

namespace {

using engine::SceneObject;
using scenekit::Box;

const engine::Color kOff{0.8f, 0.8f, 0.8f, 1};

// One toggle row: the "on" icon turns the setting off when pressed, the "off" icon on.
void ToggleRow(SceneObject& card, SettingsPanel& panel, const char* what, float y, const char* turnOff,
               const char* turnOn, engine::Ref<SceneObject>& onIcon, engine::Ref<SceneObject>& offIcon) {
  scenekit::Label(card, std::string(what) + "Label", what, Box::At({-180, y}, {360, 110}), 52);
  SceneObject& target = panel.Object();
  onIcon = &scenekit::Button(card, std::string(what) + "On", "ON", Box::At({200, y}, {220, 110}), &target, turnOff, {},
                             scenekit::kGoColour).Object();
  offIcon = &scenekit::Button(card, std::string(what) + "Off", "OFF", Box::At({200, y}, {220, 110}), &target, turnOn,
                              {}, kOff).Object();
}

// The card with the three toggle rows and the close button, which pops open.
SceneObject& Card(SceneObject& setting, SettingsPanel& panel, const char* prefix) {
  SceneObject& card = scenekit::Panel(setting, std::string(prefix) + "Card", Box::At({0, 0}, {860, 1000}),
                                      {1, 0.97f, 0.98f, 1});
  scenekit::PopOpen(card);
  ToggleRow(card, panel, "Sound", 300, "soundonn", "soundof", panel.soundon, panel.soundoff);
  ToggleRow(card, panel, "Music", 150, "Musiconn", "Musicof", panel.musicon, panel.musicoff);
  ToggleRow(card, panel, "Vibration", 0, "vibrationonn", "vibratrationof", panel.vibrationoff, panel.vibrationon);
  scenekit::Button(card, std::string(prefix) + "Close", "X", Box::At({380, 450}, {110, 110}), &panel.Object(),
                   "crossbtn");
  return card;
}

}  // namespace

void BuildTitleSettings(SceneObject& titlePanel) {
  SceneObject& host = titlePanel.CreateChild("SettingController");
  auto& panel = host.AddComponent<SettingController>();
  scenekit::Button(titlePanel, "SettingsButton", "SET", {{0, 0}, {0, 0}, {120, 120}, {160, 160}}, &host, "settingbtn");
  SceneObject& setting = scenekit::Panel(titlePanel, "setting", Box::Fill(), {0, 0, 0, 0.4f}, false);
  panel.setting = &setting;
  SceneObject& card = Card(setting, panel, "Title");
  scenekit::Button(card, "PrivacyButton", "Privacy", Box::At({-260, -300}, {240, 110}), &host, "privacyPolicy");
  scenekit::Button(card, "RateButton", "Rate", Box::At({0, -300}, {240, 110}), &host, "Rate");
  scenekit::Button(card, "MoreGamesButton", "More", Box::At({260, -300}, {240, 110}), &host, "MoreGames");
  host.AddComponent<GameUpdate>();
  host.AddComponent<Privacy>();
  scenekit::Button(card, "UpdateButton", "Update", Box::At({-140, -430}, {260, 100}), &host, "OnUpdateButtonPressed");
  scenekit::Button(card, "AdPrivacyButton", "Ad privacy", Box::At({140, -430}, {260, 100}), &host, "Pri");
}

void BuildInGameSettings(engine::Scene& scene, SceneObject& gameplayPanel) {
  SceneObject& host = gameplayPanel.CreateChild("InGamesetting");
  auto& panel = host.AddComponent<InGamesetting>();
  scenekit::Button(gameplayPanel, "InGameSettingsButton", "SET", {{0, 1}, {0, 1}, {100, -200}, {150, 110}}, &host,
                   "settingbtn");
  // Over the play and over the activities' own canvases, under the loading overlay: while
  // it is open the shade takes every touch, so only the card answers.
  SceneObject& canvas = scenekit::Canvas(scene, "InGameSettingsCanvas", 8);
  SceneObject& setting = scenekit::Panel(canvas, "InGameSetting", Box::Fill());
  panel.setting = &setting;
  // The panel opens by showing its first two children: the shade, which fades in as its
  // open animation, and the card above it, which pops open on its own.
  SceneObject& shade = scenekit::Panel(setting, "Shade", Box::Fill(), {0, 0, 0, 0.3f}, false);
  auto& fade = shade.AddComponent<tween::TweenPlayer>();
  fade.kind = tween::PlayerKind::Fade;
  fade.from = engine::Vec4(0.0f);
  fade.to = engine::Vec4(0.3f);
  fade.duration = 0.2f;
  Card(setting, panel, "InGame").SetActive(false);
}
