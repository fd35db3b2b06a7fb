#pragma once

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/input.h"
#include "game/activities/grooming/RestrictionMovement.h"

// The drag every grooming tool controller shares. While the finger is down and nothing
// is held, a ray from the camera through the touch point looks for a tool with the
// controller's tag; the tool found follows the finger at its own distance from the camera,
// kept in the controller's box; when the finger lifts it jumps back to where it was picked.
// Each controller names its tag and hooks its own steps into the cycle.
class ToolDragCycle : public engine::Component {
 public:
  // The camera of the pick ray and the drag depth: the main camera, unless the scene sets one.
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::SceneObject> currentMoveAbleObject;
  engine::Vec3 initialPosition{0.0f};
  bool CanMove = true;  // while false the finger is ignored, and a held tool stays put
  bool CanPick = true;  // false while a tool is held
  RestrictionMovement restrictionMovement;
  bool canMoveBackToPosition = true;
  bool canRestrict = true;

 protected:
  void Start() override;
  void Step() override;

  virtual const char* PickedTag() const = 0;
  // Tools of the touch input: a finger counts only while UIManager.TouchInput is shown.
  virtual bool GatedByTouchInput() const { return false; }
  // Only the nearest thing under the finger is looked at, rather than all of it.
  virtual bool NearestHitOnly() const { return false; }

  // A controller's own steps, in the order the cycle runs them.
  virtual bool Frozen() { return !CanMove; }
  virtual void BeforePick(const engine::InputState& /*input*/) {}
  // Looked at for every hit before its tag; false ends the frame.
  virtual bool MayTake(engine::SceneObject& /*hit*/) { return true; }
  virtual void OnPicked(engine::SceneObject& /*tool*/) {}
  // Where an unrestricted drag puts the tool.
  virtual void FollowFreely(engine::Transform& tool, engine::Vec3 target) { tool.SetPosition(target); }
  // The finger lifted, whether a tool is held or not.
  virtual void OnLifted() {}
  virtual void BeforeReturn(engine::SceneObject& /*tool*/) {}
  // The tool is back, its tweens are killed and it is no longer held.
  virtual void AfterReturn(engine::SceneObject& /*tool*/) {}

  bool TouchInputActive() const;
  // `mainCamera` while it is on; else the camera the player sees the scene through.
  engine::Camera& View();

 private:
  // False when the frame ends at a hit.
  bool Pick(engine::Vec2 point);
  void Drag(engine::Vec2 point);
  void Release();
};
