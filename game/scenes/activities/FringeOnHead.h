#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/mesh.h"

// On the holder of the kept front hair, a child of the cat's head (see `KeptHair.h`): each
// flat hair plane kept on it is bent round the front of the head, so the fringe hugs the
// forehead from any side the salon's cameras see it from. Across, it keeps the holder's
// scale; up and down, the close-up's eye line comes to the cat's eye line and the top of
// the close-up's hair to the head's top, so the fringe covers the top of the head and ends
// above the cat's eyes as it did above the close-up's. The plane keeps its pictures and texture coordinates; only its shape changes.
class FringeOnHead : public engine::Component {
 public:
  // The head's own space: a ball of `headRadius` about its origin, the face towards -Z.
  float headRadius = 1.0f;
  float lift = 0.0f;      // how far off the head the fringe lies
  float headTop = 1.0f;   // the top of the head
  float eyeTop = 0.0f;    // the tops of the cat's open eyes
  // The close-up's, up from the centre of its hair plane.
  float closeUpHairTop = 1.0f;
  float closeUpEyeTop = 0.0f;

  // The shape a flat plane of this size takes on the head, in the holder's space.
  std::shared_ptr<engine::Mesh> Bent(float width, float height) const;

 protected:
  // Planes arrive while the activities play; they are bent when they show.
  void LateStep() override;

 private:
  std::shared_ptr<engine::Mesh> bent_;
  engine::Vec2 bentSize_{0.0f};
};
