#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/collision_geometry.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// A view of the world from its object's position and rotation (scale plays no part):
// it looks along its +Z, with +X to the right of the screen and +Y up. Screen points are
// pixels from the bottom left; viewport points run 0..1 across the screen; both carry the
// distance along the camera's forward axis as z. A screen of zero size is read as 1 by 1.
// A point with a non-finite coordinate gives (0, 0, 0) on the screen or viewport, the
// camera's position in the world, and a ray without a heading (which meets nothing).
class Camera final : public Component {
 public:
  Camera() : creationOrder_(++madeSoFar_) {}

  // The enabled camera on an active object tagged "MainCamera" with the lowest depth
  // (the earliest made among equals), or nullptr.
  static Camera* Main(World& world);
  // Every enabled camera on an active object, in drawing order: by depth, then making.
  static std::vector<Camera*> Enabled(World& world);
  using Component::Enabled;  // the camera's own switch stays reachable beside the list

  bool IsOrthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Vertical, in degrees; kept within 0.01..179.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  // Half the view's height in world units; at least 0.0001.
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float halfHeight);
  // The near plane is at least 0.001 ahead and the far plane a little beyond it.
  float NearClip() const { return nearClip_; }
  void SetNearClip(float distance);
  float FarClip() const;
  void SetFarClip(float distance);
  float Depth() const { return depth_; }
  void SetDepth(float depth);
  Color ClearColor() const { return clearColor_; }
  void SetClearColor(const Color& colour) { clearColor_ = colour; }

  Vec2 ScreenSize() const;
  float Aspect() const;

  // From the near plane through the screen point, heading away from the camera.
  Ray ScreenPointToRay(const Vec2& screen) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;

  // For a renderer: world to camera space, and camera space to clip space with x and y
  // in -1..1 and depth from 0 at the near plane to 1 at the far one.
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;

  uint64_t CreationOrder() const { return creationOrder_; }

 protected:
  void OnEnabled() final;
  void OnDisabled() final;

 private:
  // Half the view's width and height at a distance ahead.
  Vec2 HalfExtentAt(float distance) const;

  static inline std::atomic<uint64_t> madeSoFar_{0};
  uint64_t creationOrder_;
  bool orthographic_ = false;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
  float nearClip_ = 0.1f;
  float farClip_ = 1000.0f;
  float depth_ = 0.0f;
  Color clearColor_ = Color::Black;
};

}  // namespace engine
