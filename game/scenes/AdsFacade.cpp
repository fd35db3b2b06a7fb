/*
 * Assembles the ad facade on one object: the manager, the canvas for its panels, its templates and
 * the in-game countdown. The order matters, since templates must be registered before they are
 * looked up and the canvas must exist before the countdown is built on it. One set of placements
 * serves both the countdown and the Jasonexample component.
 */
#include "game/scenes/AdsFacade.h"

#include <memory>

#include "engine/ui_canvas.h"
#include "engine/world.h"
#include "game/core/Jasonexample.h"
#include "game/scenes/AdPanels.h"
#include "game/scenes/InGameAdScreens.h"
#include "game/scenes/SceneKit.h"
#include "game/services/ads/InGameAdCaller.h"

namespace {

using engine::SceneObject;
using scenekit::Box;

// Above every scene's own canvases: an ad's panels cover the game.
constexpr int kAdsCanvasOrder = 80;

void BuildCountdown(SceneObject& canvas, const std::shared_ptr<const InGameAdPlacements>& placements) {
  SceneObject& panel = scenekit::Panel(canvas, "InGameAdCountdown", Box::Fill(), {0.1f, 0.05f, 0.12f, 0.55f}, false);
  SceneObject& disk = scenekit::Panel(panel, "Disk", Box::At({0, 60}, {420, 420}));
  disk.AddComponent<engine::Image>().sprite = adpanels::CountdownDisk();
  auto& caller = panel.AddComponent<InGameAdCaller>();
  caller.placements = placements;
  // Starts at the same number the caller's placements give, so the label is right before the first
  // tick.
  caller.Count = &scenekit::Label(disk, "Count", std::to_string(placements->countdownFrom), Box::Fill(), 200,
                                  engine::Color::White);
  scenekit::Label(panel, "Caption", "Ad starting in...", Box::At({0, 360}, {900, 120}), 60, engine::Color::White);
}

}  // namespace

AdsManager& BuildAdsFacade(SceneObject& object) {
  engine::World& world = object.GetWorld();
  // Comes before the lookups below, which need the names registered; calling it for a second
  // facade is harmless.
  adpanels::RegisterTemplates(world);
  auto& facade = object.AddComponent<AdsManager>();
  SceneObject& canvas = object.CreateChild("AdsCanvas");
  auto& surface = canvas.AddComponent<engine::Canvas>();
  surface.SetSortOrder(kAdsCanvasOrder);
  // Sizes on this canvas, such as the countdown's 420 by 420 disk, are meant for a portrait screen
  // of 1080 by 1920.
  surface.SetReferenceResolution({1080.0f, 1920.0f});
  facade.panelParent = &canvas;
  engine::TemplateLibrary& templates = world.Templates();
  facade.noRewardAdPanel = templates.Find(adpanels::kNoRewardAdPanel);
  facade.consentDialogue = templates.Find(adpanels::kConsentDialogue);
  facade.loadingPanelForAppOpenReplacement = templates.Find(adpanels::kLoadingPanel);
  facade.internetConnectivityPanel = templates.Find(adpanels::kOfflinePanel);

  // Both holders share ownership, so the set lives as long as either needs it, and being const it
  // cannot be changed by one under the other.
  const auto placements = std::make_shared<const InGameAdPlacements>(GameAdPlacements());
  object.AddComponent<Jasonexample>().instance = placements;
  BuildCountdown(canvas, placements);
  return facade;
}
