#pragma once

#include "engine/math.h"
#include "engine/scene_object.h"

class GameController;

// The hair a close-up activity leaves on the cat is a flat plane the close-up drew over
// its picture of the head. Kept, it hangs on the cat's own head: its holder is a child of
// the head, placed and scaled so that the close-up's picture of the head would lie on the
// head, front hair just before the face and back hair just behind the head. So the kept
// looks follow the cat wherever it stands or turns, and the body hides what hangs behind.
namespace kept_hair {

// Where a close-up shows the cat's head, in the units of its hair plane: the head's
// centre from the plane's centre, and its radius across.
struct CloseUpHead {
  engine::Vec2 centre;
  float radius;
};

// How far the front hair reaches on the close-up, up from the plane's centre: the top of
// the hair, and the tops of the eyes that it ends above.
struct CloseUpFringe {
  float hairTop;
  float eyeTop;
};

// Make `holder` a child of the cat's head so that a hair plane put on it at its origin,
// unturned and unscaled, lies over the head as the close-up showed it: back hair just
// behind the head, seen from behind the cat as the close-up saw it; front hair round the
// face, from the top of the head down to just above the cat's eyes; each bent onto the
// head (`HairOnHead`). Without
// the cat's head (a scene built without the cat) the holder stays where it is, with an
// error line.
void HangBehindHead(engine::SceneObject& holder, const GameController& game, CloseUpHead head);
void HangBeforeFace(engine::SceneObject& holder, const GameController& game, CloseUpHead head, CloseUpFringe fringe);

}  // namespace kept_hair
