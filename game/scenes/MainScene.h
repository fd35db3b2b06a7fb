#pragma once

#include <functional>
#include <vector>

#include "engine/world.h"
#include "game/core/Calendar.h"

// The calendar a main scene is built with: the game's own, or a test's.
using CalendarSource = std::function<std::vector<calendar::Days>(engine::World&)>;

// Registers "MainScene" under the build index, with the templates it uses.
void RegisterMainScene(engine::World& world, int buildIndex, CalendarSource calendar);
