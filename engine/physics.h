#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/collider_index.h"
#include "engine/collision_geometry.h"
#include "engine/colliders.h"
#include "engine/world.h"

namespace engine {

class RigidBody;

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

struct RaycastHit {
  Collider* collider = nullptr;  // valid for the rest of the frame
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point{0.0f};
  Vec2 normal{0.0f};
  float distance = 0.0f;
};

// The world's physics: which colliders and bodies are in play, the queries that ask
// along rays, and the fixed steps that move bodies and report contacts.
//
// Queries only see colliders that are enabled on active objects, in the layers of the
// mask. A ray with no usable heading (zero or non-finite), a non-finite origin, or a
// negative or non-finite length meets nothing. Equal distances are ordered by the
// colliders' order of making.
//
// Contacts are found once per fixed step for each pair of overlapping colliders of which
// at least one is a trigger (trigger hooks), or both are solid and at least one rides on a
// rigid body (collision hooks). Colliders of one object, or of one body, never touch each
// other. Each pair is told enter on its first step together, stay on the ones after, and
// exit on the first step apart, first the side made earlier, then the other. Every
// component of each side's object hears it, switched on or not, and so does its body's
// object when that is another one. Flat colliders meet only flat ones, and only through
// triggers. A collider that is disabled, deactivated or destroyed is simply forgotten: its
// pairs hear no exit.
class Physics : public WorldModule {
 public:
  explicit Physics(World& world);

  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimited, LayerMask layers = kAllLayers,
                                    bool hitTriggers = true) const;
  // Every hit, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kUnlimited, LayerMask layers = kAllLayers,
                                     bool hitTriggers = true) const;
  // Every collider a ball of the radius touches as it moves along the ray, nearest first;
  // the hit point is where the ball first touches it.
  std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kUnlimited,
                                        LayerMask layers = kAllLayers, bool hitTriggers = true) const;

  std::optional<RaycastHit2D> Raycast2D(const Vec2& origin, const Vec2& direction, float maxDistance = kUnlimited,
                                        LayerMask layers = kAllLayers, bool hitTriggers = true) const;
  // The earliest-made 2D collider under the point, or nullptr.
  Collider2D* OverlapPoint2D(const Vec2& point, LayerMask layers = kAllLayers, bool hitTriggers = true) const;

  // Internal to the engine: colliders and bodies join while enabled on active objects.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  void Add(RigidBody& body);
  void Remove(RigidBody& body);

  int FixedStepCount() const { return fixedSteps_; }

 private:
  enum class ContactKind { Trigger, Collision };
  using PairKey = std::tuple<uint64_t, uint64_t, ContactKind>;
  template <class C>
  struct Pair {
    C* first;
    C* second;
  };
  template <class C>
  using ContactMap = std::map<PairKey, Pair<C>>;

  void RunFixedSteps();
  void FixedStep(float step);
  template <class C>
  void Contacts(const std::vector<C*>& members, ContactMap<C>& contacts);
  template <class C>
  static void Forget(C& collider, std::vector<C*>& members, ContactMap<C>& contacts);
  template <class F>
  void EachHit(const Ray& ray, float sweep, float maxDistance, LayerMask layers, bool hitTriggers, F&& take) const;
  // The colliders' world shapes, worked out again only after a pose or the membership changed.
  const ColliderIndex& Index() const;

  World& world_;
  std::vector<Collider*> colliders_;
  std::vector<Collider2D*> colliders2D_;
  std::vector<RigidBody*> bodies_;
  ContactMap<Collider> contacts_;
  ContactMap<Collider2D> contacts2D_;
  mutable ColliderIndex index_;
  mutable uint64_t indexedAtPose_ = 0;
  mutable bool indexStale_ = true;
  mutable int refitsSinceBuild_ = 0;
  double unsteppedTime_ = 0.0;
  int fixedSteps_ = 0;
  bool reportedBadStep_ = false;
};

}  // namespace engine
