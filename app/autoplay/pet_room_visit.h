#pragma once

#include <filesystem>

#include "app/autoplay/scripted_finger.h"
#include "app/autoplay/timeline.h"

// One visit to the pet room from the title, by presses only: the room's button, each
// category with a seeded pick of a free item other than the one shown, one purchase of
// the cheapest lock the coins exceed and then its item, a picture of the room saved as
// pet-room.png in the data directory, and home again. False when the room did not open
// or would not let the player leave.
bool VisitPetRoom(ScriptedFinger& finger, Timeline& timeline, const std::filesystem::path& dataDirectory);
