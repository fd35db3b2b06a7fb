/*
 * Swaps the intro screen for the main menu on request. The two steps are attempted apart, so a
 * missing intro screen still lets the menu appear.
 */
#include "game/core/MainMenuLoading.h"

#include "game/core/Attempt.h"

const engine::MessageTable& MainMenuLoading::Messages() const {
  static const engine::MessageTable table(
      &Component::Messages(), {engine::Message("ActivateMainScreen", &MainMenuLoading::ActivateMainScreen)});
  return table;
}

void MainMenuLoading::ActivateMainScreen() {
  Attempt("Hiding the intro screen", [&] { introScreen->SetActive(false); });
  Attempt("Showing the main menu", [&] { mainMenu->SetActive(true); });
}
