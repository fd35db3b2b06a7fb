#pragma once

#include <memory>

#include "app/autoplay/activity_player.h"

class Timeline;

// The scripted players of a level's end: the dress-up, one seeded pick in each category
// and on to the next up to the hair's apply button; and a head accessory offer, one seeded
// item and its apply button. Each notes what it did in the log.
std::unique_ptr<ActivityPlayer> DressUpPlayer(Timeline& timeline);
std::unique_ptr<ActivityPlayer> HeadAccessoryPlayer(Timeline& timeline);
