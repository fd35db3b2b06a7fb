/*
 * Converts points between world, viewport and screen, builds the view and projection matrices, and
 * keeps each world's list of enabled cameras. World and screen points meet in viewport space, and
 * HalfExtentAt sizes the view for both directions, so a conversion and its reverse agree. Cameras
 * enter the list when enabled and leave it when disabled; Main and Enabled choose from it. The
 * setters turn away non-finite values, so the conversions need to check only the points they are
 * given.
 */
#include "engine/camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/debug_log.h"
#include "engine/world.h"

namespace engine {

namespace {

// The limits stay clear of 0 and 180 degrees, where the view would have no height or an unbounded
// one.
constexpr float kMinFieldOfView = 0.01f;
constexpr float kMaxFieldOfView = 179.0f;
constexpr float kMinOrthographicSize = 1e-4f;
constexpr float kMinNearClip = 1e-3f;
constexpr float kMinClipGap = 1e-3f;
// A point level with the camera projects as if a hair ahead of (or behind) it, which keeps
// the division finite and the side it came from.
constexpr float kLevelWithCamera = 1e-6f;

// The world's enabled cameras, in order of making.
class CameraRoster : public WorldModule {
 public:
  explicit CameraRoster(World&) {}
  // Must stay sorted by MadeBefore: OnEnabled finds its place by binary search, and ties in depth
  // are settled by this order.
  std::vector<Camera*> cameras;
};

bool MadeBefore(const Camera* a, const Camera* b) { return a->CreationOrder() < b->CreationOrder(); }

bool Finite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Accepts(const Camera& camera, float value, const char* what) {
  if (std::isfinite(value)) return true;
  DebugLog::Error("Camera on '" + camera.Object().Path() + "': ignored a non-finite " + what);
  return false;
}

}  // namespace

Camera* Camera::Main(World& world) {
  Camera* main = nullptr;
  // The strict comparison keeps the earliest made among equals: depths 1, 0, 0 in making order
  // give the second camera.
  for (Camera* camera : world.Module<CameraRoster>().cameras)
    if (camera->Object().CompareTag("MainCamera") && (!main || camera->depth_ < main->depth_)) main = camera;
  return main;
}

std::vector<Camera*> Camera::Enabled(World& world) {
  // Sorts a copy, since the roster itself must stay in making order. The stable sort keeps that
  // order among equal depths.
  std::vector<Camera*> cameras = world.Module<CameraRoster>().cameras;
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
  return cameras;
}

void Camera::OnEnabled() {
  auto& cameras = GetWorld().Module<CameraRoster>().cameras;
  // A camera switched on again returns to its old place instead of going to the end.
  cameras.insert(std::lower_bound(cameras.begin(), cameras.end(), this, MadeBefore), this);
}

void Camera::OnDisabled() { std::erase(GetWorld().Module<CameraRoster>().cameras, this); }

void Camera::SetFieldOfView(float degrees) {
  if (Accepts(*this, degrees, "field of view")) fieldOfView_ = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
}

void Camera::SetOrthographicSize(float halfHeight) {
  if (Accepts(*this, halfHeight, "orthographic size")) orthographicSize_ = std::max(halfHeight, kMinOrthographicSize);
}

void Camera::SetNearClip(float distance) {
  if (Accepts(*this, distance, "near clip distance")) nearClip_ = std::max(distance, kMinNearClip);
}

void Camera::SetFarClip(float distance) {
  // Stored as given and corrected only when read, so the planes can be set in either order.
  if (Accepts(*this, distance, "far clip distance")) farClip_ = distance;
}

// With near 10 and far 5 this gives 10.001; moving near back to 1 gives 5 again.
float Camera::FarClip() const { return std::max(farClip_, nearClip_ + kMinClipGap); }

void Camera::SetDepth(float depth) {
  if (Accepts(*this, depth, "depth")) depth_ = depth;
}

Vec2 Camera::ScreenSize() const {
  const Device& device = GetWorld().Platform();
  // Keeps Aspect and ScreenToViewportPoint from dividing by zero.
  if (device.ScreenWidth() <= 0 || device.ScreenHeight() <= 0) return Vec2(1.0f);
  return Vec2(static_cast<float>(device.ScreenWidth()), static_cast<float>(device.ScreenHeight()));
}

float Camera::Aspect() const {
  const Vec2 size = ScreenSize();
  return size.x / size.y;
}

Vec2 Camera::HalfExtentAt(float distance) const {
  // At 60 degrees and distance 10 the half height is 10 * tan(30), about 5.77. A negative distance
  // gives negative extents in perspective, which mirrors points behind the camera.
  const float halfHeight =
      orthographic_ ? orthographicSize_ : distance * std::tan(glm::radians(fieldOfView_) * 0.5f);
  return {halfHeight * Aspect(), halfHeight};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  const Transform& transform = GetTransform();
  if (!Finite(viewport)) return transform.Position();
  const Vec2 half = HalfExtentAt(viewport.z);
  // Moves 0..1 to -1..1 about the centre: viewport x 0.75 lies half of the half width to the
  // right.
  const Vec3 local{(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, viewport.z};
  return transform.Position() + transform.Rotation() * local;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  if (!Finite(world)) return Vec3(0.0f);
  const Transform& transform = GetTransform();
  const Vec3 local = glm::inverse(transform.Rotation()) * (world - transform.Position());
  float distance = local.z;
  // Only the divisor is nudged; the returned z is still the true distance. Without this, a point
  // level with a perspective camera would divide by zero.
  if (std::fabs(distance) < kLevelWithCamera) distance = std::copysign(kLevelWithCamera, distance);
  const Vec2 half = HalfExtentAt(distance);
  return {(local.x / half.x + 1.0f) * 0.5f, (local.y / half.y + 1.0f) * 0.5f, local.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
  if (!Finite(viewport)) return Vec3(0.0f);
  return Vec3(Vec2(viewport) * ScreenSize(), viewport.z);
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
  if (!Finite(screen)) return Vec3(0.0f);
  return Vec3(Vec2(screen) / ScreenSize(), screen.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  if (!Finite(world)) return Vec3(0.0f);
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  // Needed despite the checks further down: ScreenToViewportPoint would turn a bad point into a
  // finite (0, 0, 0), which an orthographic camera places at a corner of its view.
  if (!Finite(screen)) return GetTransform().Position();
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  if (!Finite(screen)) return Ray{GetTransform().Position(), Vec3(0.0f)};
  const Vec3 origin = ScreenToWorldPoint(Vec3(screen, nearClip_));
  const Vec3 beyond = ScreenToWorldPoint(Vec3(screen, FarClip()));
  // Taking the heading from two points serves both projections: perspective rays fan out,
  // orthographic ones run parallel.
  return Ray{origin, glm::normalize(beyond - origin)};
}

Mat4 Camera::ViewMatrix() const {
  const Transform& transform = GetTransform();
  // The conjugate is the inverse of a unit rotation. The translation applies first, undoing the
  // camera's placement in reverse order.
  return glm::mat4_cast(glm::conjugate(transform.Rotation())) * glm::translate(Mat4(1.0f), -transform.Position());
}

Mat4 Camera::ProjectionMatrix() const {
  if (orthographic_) {
    // The distance passed is arbitrary, as orthographic extents do not depend on it.
    const Vec2 half = HalfExtentAt(1.0f);
    return glm::orthoLH_ZO(-half.x, half.x, -half.y, half.y, nearClip_, FarClip());
  }
  return glm::perspectiveLH_ZO(glm::radians(fieldOfView_), Aspect(), nearClip_, FarClip());
}

}  // namespace engine
