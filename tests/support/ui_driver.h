#pragma once

#include <optional>
#include <string_view>

#include "engine/math.h"
#include "tests/support/test_world.h"

namespace testing_support {

// The middle of an object's box on the screen; nothing when it has no box.
std::optional<engine::Vec2> ScreenCentre(const engine::SceneObject& object);

// Taps the active object of that name (a button, as a player would press it). False when
// there is no such object on screen, or something else covers its middle.
bool PressButton(TestWorld& game, std::string_view name);

// Answers the ad facade's consent dialog as a player does: taps the age slider where it
// reads `age` and presses the consent button. False when the dialog is not on screen.
bool AnswerConsent(TestWorld& game, int age);

// Waits for the full-screen ad on screen to offer its close button and presses it, as
// a player does. False when no ad came up or it never offered one.
bool CloseTheAd(TestWorld& game, double timeoutSeconds = 10.0);

}  // namespace testing_support
