#pragma once

#include "game/activities/grooming/SoapBathLinks.h"

// On each soap of the bath: its index among the bath's soaps, and whether it waits for a
// rewarded ad (its badge shows until one is watched).
class soapInformationHandler : public SoapInformationLink {};
