#pragma once

#include <atomic>
#include <cstdint>

#include "engine/collision_geometry.h"
#include "engine/component.h"

namespace engine {

class RigidBody;

// A bit per layer. An object on a layer outside 0..31 is in no mask, so it answers no query.
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
LayerMask LayerBit(int layer);

// What colliders of both kinds share: trigger or solid, an order of making that settles
// ties between equal hits and orders contacts, and membership of the physics module while
// they are enabled on an active object. Sizes read as magnitudes, so a mirrored object or a
// negative size keeps its shape; a non-finite size is refused with an error line.
class ColliderBase : public Component {
 public:
  ColliderBase() : creationOrder_(++madeSoFar_) {}

  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger) { trigger_ = trigger; }
  uint64_t CreationOrder() const { return creationOrder_; }
  bool InLayers(LayerMask mask) const;

 protected:
  void OnEnabled() final { Join(); }
  void OnDisabled() final { Leave(); }
  virtual void Join() = 0;
  virtual void Leave() = 0;

 private:
  static inline std::atomic<uint64_t> madeSoFar_{0};
  uint64_t creationOrder_;
  bool trigger_ = false;
};

class Collider : public ColliderBase {
 public:
  static constexpr uint32_t kKind = kColliderKind;
  uint32_t Kinds() const override { return kKind; }

  // Where the collider is now, from its object's transform, scale included.
  virtual Shape WorldShape() const = 0;
  // The enabled rigid body that carries this collider: on its object or the nearest parent.
  RigidBody* AttachedRigidBody() const;

 protected:
  void Join() final;
  void Leave() final;
};

class BoxCollider final : public Collider {
 public:
  Vec3 Centre() const { return centre_; }
  void SetCentre(const Vec3& centre);
  Vec3 Size() const { return size_; }
  void SetSize(const Vec3& size);
  Shape WorldShape() const override;

 private:
  Vec3 centre_{0.0f};
  Vec3 size_{1.0f};
};

class SphereCollider final : public Collider {
 public:
  Vec3 Centre() const { return centre_; }
  void SetCentre(const Vec3& centre);
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  Shape WorldShape() const override;

 private:
  Vec3 centre_{0.0f};
  float radius_ = 0.5f;
};

enum class CapsuleAxis { X, Y, Z };

// Height is end to end, caps included; a height below twice the radius leaves a ball.
class CapsuleCollider final : public Collider {
 public:
  Vec3 Centre() const { return centre_; }
  void SetCentre(const Vec3& centre);
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  CapsuleAxis Axis() const { return axis_; }
  void SetAxis(CapsuleAxis axis);
  Shape WorldShape() const override;

 private:
  Vec3 centre_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleAxis axis_ = CapsuleAxis::Y;
};

// Colliders of the flat scenes, on the XY plane; they only meet each other.
class Collider2D : public ColliderBase {
 public:
  virtual Shape2D WorldShape() const = 0;

 protected:
  void Join() final;
  void Leave() final;
};

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 Offset() const { return offset_; }
  void SetOffset(const Vec2& offset);
  Vec2 Size() const { return size_; }
  void SetSize(const Vec2& size);
  Shape2D WorldShape() const override;

 private:
  Vec2 offset_{0.0f};
  Vec2 size_{1.0f};
};

class CircleCollider2D final : public Collider2D {
 public:
  Vec2 Offset() const { return offset_; }
  void SetOffset(const Vec2& offset);
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  Shape2D WorldShape() const override;

 private:
  Vec2 offset_{0.0f};
  float radius_ = 0.5f;
};

// What a collision hook hears, from the side of the component told: the other collider,
// its rigid body (if any), where they touch and how fast they close in.
struct Collision {
  Collider* collider = nullptr;
  RigidBody* rigidBody = nullptr;
  Vec3 point{0.0f};   // on the other collider, nearest to this one's centre
  Vec3 normal{0.0f};  // from that point towards this collider
  Vec3 relativeVelocity{0.0f};

  SceneObject& Object() const { return collider->Object(); }
};

}  // namespace engine
