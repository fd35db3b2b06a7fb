#pragma once

#include "game/activities/grooming/LeechesLinks.h"

// On each leech: `canPick` is true while the magnifying glass lies over it.
class LeechesCollisionDetection : public LeechPickLink {};
