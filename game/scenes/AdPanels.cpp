/*
 * Builds the ad facade's panels and draws the round textures used for its badge and countdown.
 * Each builder fills the root it is given: a shade over the whole screen, a card on top, then
 * whatever that panel needs. RegisterTemplates files the builders under the names by which the
 * facade finds them. The textures are computed point by point from the distance to the centre, so
 * no image files are involved.
 */
#include "game/scenes/AdPanels.h"

#include <cmath>

#include "engine/ui_slider.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/art/ProceduralTextures.h"
#include "game/services/ads/ConsentManager.h"
#include "game/services/ads/InternetConnectivity.h"

namespace adpanels {

namespace {

using engine::Color;
using engine::SceneObject;
using scenekit::Box;

const Color kShade{0.1f, 0.05f, 0.12f, 0.6f};
const Color kCard{1.0f, 0.95f, 0.97f, 1.0f};
const Color kAccent{0.95f, 0.45f, 0.6f, 1.0f};
const Color kTrack{0.85f, 0.8f, 0.85f, 1.0f};
const Color kLink{0.75f, 0.85f, 1.0f, 1.0f};
// Sets the slider's upper end, so ages run from 0 to 99 in whole years.
constexpr float kOldestAge = 99.0f;

// Every panel covers the whole screen, so that nothing of the game behind it can be
// pressed while it is up.
SceneObject& Cover(SceneObject& root) {
  auto& rect = root.AddComponent<engine::RectBox>();
  // Anchors in opposite corners with no extra size make the panel take its parent's size, whatever
  // the screen.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  root.AddComponent<engine::Image>().color = kShade;
  return root;
}

// Returns the card rather than the root, so that a caller can place more on it, as the no-reward
// panel does with its badge.
SceneObject& Notice(SceneObject& root, const char* text) {
  SceneObject& card = scenekit::Panel(Cover(root), "Card", Box::At({0, 0}, {860, 360}), kCard);
  scenekit::Label(card, "Text", text, Box::Fill(), 52);
  return card;
}

void BuildNoReward(SceneObject& root) {
  SceneObject& card = Notice(root, "No video available right now");
  scenekit::Panel(card, "Badge", Box::At({0, 240}, {160, 160})).AddComponent<engine::Image>().sprite = PlayVideoBadge();
}

void BuildLoading(SceneObject& root) { Notice(root, "Loading..."); }

void BuildOffline(SceneObject& root) {
  Notice(root, "No internet connection.\nPlease connect to keep playing.");
  root.AddComponent<InternetConnectivity>();
}

void BuildConsent(SceneObject& root) {
  // The manager sits on the root because the three buttons below send their messages there by
  // name. Renaming one of its handlers means changing the matching string here.
  auto& consent = root.AddComponent<ConsentManager>();
  consent.consentDialogue = &root;
  SceneObject& card = scenekit::Panel(Cover(root), "Card", Box::At({0, 0}, {900, 1100}), kCard);
  scenekit::Label(card, "Title", "Before we play", Box::At({0, 420}, {800, 120}), 64);
  scenekit::Label(card, "Question", "How old are you?", Box::At({0, 280}, {800, 100}), 48);
  // The starting text agrees with the slider's first value of 0, which is set without a
  // notification and so would not update it.
  consent.ageCounter = &scenekit::Label(card, "AgeCounter", "0 Year(s) old", Box::At({0, 160}, {800, 100}), 56);

  // The age slider: a track, the part filled up to the age, and a round handle.
  SceneObject& track = scenekit::Panel(card, "AgeSlider", Box::At({0, 20}, {700, 60}), kTrack);
  SceneObject& fill = scenekit::Panel(track, "Fill", Box::Fill(), kAccent);
  SceneObject& handle = scenekit::Panel(track, "Handle", Box::At({0, 0}, {90, 90}));
  handle.AddComponent<engine::Image>().sprite = art::Drawn("SliderHandle", 32, [](float u, float v) {
    // Distance from the centre, with the texture running from 0 to 1 each way. At (0.95, 0.5) it
    // is 0.45, which falls in the accent ring between 0.42 and 0.5; nearer points are white and
    // farther ones clear.
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    return d < 0.42f ? Color(1, 1, 1, 1) : d < 0.5f ? kAccent : Color::Clear;
  });
  auto& slider = track.AddComponent<engine::Slider>();
  slider.SetRange(0.0f, kOldestAge);
  slider.SetWholeNumbers(true);
  slider.SetFillBox(fill.GetComponent<engine::RectBox>());
  slider.SetHandleBox(handle.GetComponent<engine::RectBox>());
  slider.SetValueWithoutNotify(0.0f);
  // The listener keeps an engine reference and looks the dialog up at each change, so a change
  // that comes after the dialog is gone does nothing.
  engine::Ref<ConsentManager> manager(consent);
  slider.onValueChanged.AddListener([manager](float value) {
    if (ConsentManager* dialog = manager.Get()) dialog->OnSliderValueChange(value);
  });

  // The manager keeps this button and the age label, so both are handed over as they are built.
  consent.continueButton = &scenekit::Button(card, "ContinueButton", "I agree", Box::At({0, -180}, {420, 140}), &root,
                                             "OnConsentButtonPressed", {}, kAccent);
  scenekit::Button(card, "PrivacyPolicyButton", "Privacy policy", Box::At({-210, -400}, {380, 110}), &root,
                   "OnPrivacyPolicyButtonClicked", {}, kLink);
  scenekit::Button(card, "TermsOfUseButton", "Terms of use", Box::At({210, -400}, {380, 110}), &root,
                   "OnTermsOfUserButtonClicked", {}, kLink);
}

}  // namespace

std::shared_ptr<engine::Texture> PlayVideoBadge() {
  return art::Drawn("PlayVideoBadge", 48, [](float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    // Clears the corners first, so the tests below deal only with points inside the disk.
    if (d > 0.5f) return Color::Clear;
    // A triangle pointing right, the sign every player knows for "play".
    const float x = u - 0.38f, y = std::abs(v - 0.5f);
    // The triangle's left edge is at u 0.38 and its tip at 0.70. Its half-height shrinks evenly
    // from 0.2 to 0, so halfway along, at x 0.16, it reaches 0.1 above and below the middle.
    const bool play = x > 0.0f && x < 0.32f && y < 0.2f * (1.0f - x / 0.32f);
    return play ? Color(1, 1, 1, 1) : d > 0.44f ? Color(1, 1, 1, 1) : Color(0.9f, 0.25f, 0.35f, 1.0f);
  });
}

std::shared_ptr<engine::Texture> CountdownDisk() {
  return art::Drawn("CountdownDisk", 64, [](float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    // From the centre out: accent up to 0.44, a white rim up to 0.5, then clear. The order of the
    // tests matters, since a point past 0.5 is also past 0.44.
    return d > 0.5f ? Color::Clear : d > 0.44f ? Color(1, 1, 1, 1) : kAccent;
  });
}

void RegisterTemplates(engine::World& world) {
  engine::TemplateLibrary& templates = world.Templates();
  // One name answers for all four, which are registered together, so a repeated call changes
  // nothing. A new panel belongs in the same group below this test.
  if (templates.Has(kConsentDialogue)) return;
  templates.Register(kNoRewardAdPanel, BuildNoReward);
  templates.Register(kConsentDialogue, BuildConsent);
  templates.Register(kLoadingPanel, BuildLoading);
  templates.Register(kOfflinePanel, BuildOffline);
}

}  // namespace adpanels
