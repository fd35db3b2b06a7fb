#pragma once

#include <memory>

#include "engine/texture.h"
#include "engine/world.h"

// The ad facade's panels, as templates it instantiates under its own canvas so that
// they outlive the services scene: the no-video notice, the age and consent dialog, the
// loading panel of the app-open replacement and the offline panel.
namespace adpanels {

inline constexpr const char* kNoRewardAdPanel = "NoRewardAdPanel";
inline constexpr const char* kConsentDialogue = "ConsentDialogue";
inline constexpr const char* kLoadingPanel = "LoadingPanelForAppOpenReplacement";
inline constexpr const char* kOfflinePanel = "InternetConnectivityPanel";

void RegisterTemplates(engine::World& world);

// A round badge with a play triangle: "watch a video for this".
std::shared_ptr<engine::Texture> PlayVideoBadge();
// The round face the countdown's number sits on.
std::shared_ptr<engine::Texture> CountdownDisk();

}  // namespace adpanels
