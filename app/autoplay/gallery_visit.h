#pragma once

#include <filesystem>

#include "app/autoplay/scripted_finger.h"
#include "app/autoplay/timeline.h"

// One look at the gallery from the title, by presses only: its button, how many of the
// pictures are shown, a picture of it saved as gallery.png in the data directory, and the
// close button. False when the gallery did not open or would not close.
bool VisitGallery(ScriptedFinger& finger, Timeline& timeline, const std::filesystem::path& dataDirectory);
