#pragma once

#include <string>

#include "engine/scene.h"

// A scene of its own whose contents come later: a camera, its title, the overlay that
// covers its entry, and a home button back to the salon. With resumesLevel, going back
// finishes the activity that came here.
void BuildOwnScenePlaceholder(engine::Scene& scene, const std::string& title, bool resumesLevel);
