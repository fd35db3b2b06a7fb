#pragma once

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "game/activities/framework/PlayerTable.h"

// The moves the players of the front-hair activities share.
namespace front_hair_gestures {

// The close-up camera, through which the tools are aimed; throws when there is none.
const engine::Camera& CloseUp();
// Strokes from right to left across the hair plane, row under row, in world space.
std::vector<engine::Vec3> LeftwardRows(const engine::SceneObject& plane);
// Picks one of the panel's buttons by the seed once the panel shows; false when it never does.
bool PickFrom(PlayerHand& hand, const engine::Ref<engine::SceneObject>& panel, const char* buttonPrefix,
              const char* activity);
// Presses one of the spray colours the panel offers for free ("<prefix><index>" without a
// shown "AdIcon<index>"), picked by the seed; false when all are locked or none is there.
bool PickFreeColour(PlayerHand& hand, const engine::SceneObject& panel, const std::string& buttonPrefix,
                    const char* activity);
// The back hair's and the braid's last Done, which keeps the hair on the cat.
bool PressKeepDone(PlayerHand& hand, const char* activity);

}  // namespace front_hair_gestures
