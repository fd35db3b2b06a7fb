#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/mesh.h"

// On the holder of kept hair, a child of the cat's head (see `KeptHair.h`): each flat hair
// plane on the holder, and the holder's own picture, is bent onto the head, so the hair
// hugs it from any side the salon's cameras see it from. Front hair lies round the face;
// back hair round the back of the head, and below it hangs straight down behind the body.
// The planes keep their pictures and texture coordinates; only their shape changes.
class HairOnHead : public engine::Component {
 public:
  // The head's own space: a ball of `headRadius` about its origin, the face towards -Z.
  float headRadius = 1.0f;
  float lift = 0.0f;  // how far off the head the hair lies
  bool behind = false;
  // How far behind the head's centre back hair hangs below the head: behind the body.
  float hangDepth = 0.0f;
  // How high on the head a height on the plane comes: across, the holder's placing holds;
  // up and down, a height `y` of the plane comes to `heightAt + y * heightPerUnit`.
  float heightAt = 0.0f;
  float heightPerUnit = 1.0f;

  // The shape a flat plane of this size on the holder takes on the head, in the holder's space.
  std::shared_ptr<engine::Mesh> Bent(float width, float height) const;

 protected:
  // Planes arrive while the activities play; they are bent when they show.
  void LateStep() override;

 private:
  void BendIfFlat(engine::SceneObject& plane);
  std::shared_ptr<engine::Mesh> bent_;
  engine::Vec2 bentSize_{0.0f};
};
