#pragma once

#include <cmath>
#include <string>

#include "engine/camera.h"
#include "engine/colliders.h"
#include "engine/world.h"
#include "kits/touch/fingers.h"
#include "tests/support/test_world.h"

namespace touch_rig {

using engine::Vec2;
using engine::Vec3;

// A world seen by a camera at the origin looking along +Z, on a 540 by 960 screen, where
// fingers can be driven at any frame rate.
class TouchRig {
 public:
  static constexpr double kSixty = 1.0 / 60.0;

  // The tracker starts with the world, as it does in a scene whose kit components ask
  // for it from their first frame.
  TouchRig() : camera(MakeCamera(game.World())) { Fingers(); }

  testing_support::TestWorld game;
  engine::Camera& camera;

  engine::World& World() { return game.World(); }
  touch::Fingers& Fingers() { return touch::Fingers::Of(World()); }

  void Frame(double seconds = kSixty) { World().Frame(seconds); }
  void Frames(int count, double seconds = kSixty) {
    for (int i = 0; i < count; ++i) Frame(seconds);
  }
  void Down(Vec2 at, int finger = 0, double seconds = kSixty) {
    World().Script().Down(finger, at);
    Frame(seconds);
  }
  void Move(Vec2 at, int finger = 0, double seconds = kSixty) {
    World().Script().Move(finger, at);
    Frame(seconds);
  }
  void Up(Vec2 at, int finger = 0, double seconds = kSixty) {
    World().Script().Up(finger, at);
    Frame(seconds);
  }
  // Down at `from`, on to `to` in even steps over `seconds` at `fps` frames a second, then
  // lifted at `to` in the frame after.
  void Stroke(Vec2 from, Vec2 to, double seconds, double fps, int finger = 0) {
    const double frame = 1.0 / fps;
    const int steps = std::max(1, static_cast<int>(std::lround(seconds * fps)));
    Down(from, finger, frame);
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps), finger, frame);
    Up(to, finger, frame);
  }

  Vec2 ScreenOf(Vec3 world) const { return Vec2(camera.WorldToScreenPoint(world)); }
  float DepthOf(Vec3 world) const { return camera.WorldToScreenPoint(world).z; }

  engine::SceneObject& Box(const std::string& name, Vec3 position, Vec3 size = Vec3(1.0f)) {
    engine::SceneObject& object = World().CreateObject(name);
    object.transform.SetPosition(position);
    object.AddComponent<engine::BoxCollider>().SetSize(size);
    return object;
  }

 private:
  static engine::Camera& MakeCamera(engine::World& world) {
    engine::SceneObject& object = world.CreateObject("Camera");
    object.SetTag("MainCamera");
    return object.AddComponent<engine::Camera>();
  }
};

}  // namespace touch_rig
