#pragma once

#include <string>

// A message for a person at the desk who started the game from a launcher and would
// never see a line on the terminal. Waits until it is closed.
void ShowMessageWindow(const std::string& title, const std::string& text);
