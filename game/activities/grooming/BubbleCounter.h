#pragma once

#include "engine/colliders.h"
#include "engine/component.h"

// What the four bubble counters share: each sits on a tool of a salon activity, counts
// the foam or dirt objects (tagged "Bubble") the tool touches, and tells its activity once
// all the children of `Bubbles` are done. A counted object's collider goes off at its first
// contact, so nothing counts twice.
class BubbleCounter : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Bubbles;
  int bubbleCount = 0;

 protected:
  // The number to reach: every child of `Bubbles`, inactive ones too.
  int Target() const;
  // Switches on the collider of every child of `Bubbles`, for a tool that enters after an
  // earlier one switched them off.
  void EnableEveryCollider();
  // Counts the contact's object when it is a bubble: its collider goes off and `Touched`
  // runs; gives whether the target was just reached for the first time.
  bool Counted(engine::Collider& other);
  virtual void Touched(engine::SceneObject& bubble) = 0;
  // Sound effects are on.
  bool SoundOn();
  void OnTriggerEnter(engine::Collider& other) override;
  // The target was reached: told once.
  virtual void Reached() = 0;
  // Contacts are ignored from now on (the counters with an `isActive` switch).
  virtual bool Finished() const { return false; }

 private:
  bool reported_ = false;
};
