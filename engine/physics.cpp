/*
 * Moves rigid bodies in fixed time steps, works out which colliders touch, tells their components,
 * and answers ray, sphere-sweep and point queries. In the BeforeStep phase, frame time is saved up
 * and spent in whole fixed steps; each one integrates the bodies, then compares the pairs touching
 * now with those of the step before to deliver Enter, Stay and Exit hooks. The collider and body
 * lists stay sorted by creation order, which the binary searches, pair keys and tie-breaking rely
 * on. 3D queries use a spatial index refreshed on demand, while 2D queries scan their list.
 */
#include "engine/physics.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/debug_log.h"
#include "engine/hook_caller.h"
#include "engine/rigid_body.h"

namespace engine {

namespace {

// Slack for rounding in the summed frame times, so a step that is due does not slip to the next
// frame.
constexpr double kStepEpsilon = 1e-7;
// After a long stall the bodies catch up on at most this much time, so a slow frame is
// not followed by an even slower one.
constexpr double kLongestCatchUp = 1.0 / 3.0;

// The values index the hook tables in Deliver, so the order here and there must match.
enum class Phase { Enter, Stay, Exit };

// The one ordering behind every sorted list here. Insert, Erase and IsMember search with it, so a
// list ordered any other way would break them.
template <class T>
bool MadeBefore(const T* a, const T* b) {
  return a->CreationOrder() < b->CreationOrder();
}

// Keeps the list sorted and ignores an item that is already in it.
template <class T>
void Insert(std::vector<T*>& list, T& item) {
  auto at = std::lower_bound(list.begin(), list.end(), &item, MadeBefore<T>);
  if (at == list.end() || *at != &item) list.insert(at, &item);
}

template <class T>
bool Erase(std::vector<T*>& list, T& item) {
  auto at = std::lower_bound(list.begin(), list.end(), &item, MadeBefore<T>);
  if (at == list.end() || *at != &item) return false;
  list.erase(at);
  return true;
}

template <class T>
bool IsMember(const std::vector<T*>& list, T* item) {
  auto at = std::lower_bound(list.begin(), list.end(), item, MadeBefore<T>);
  return at != list.end() && *at == item;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

template <int N>
std::optional<glm::vec<N, float>> Heading(const glm::vec<N, float>& direction) {
  const float length = glm::length(direction);
  // Written as a negated comparison so that a NaN length is refused along with a zero one.
  if (!(length > 1e-12f) || !std::isfinite(length)) return std::nullopt;
  return direction / length;
}

bool UsableLength(float length) { return length >= 0.0f; }  // false for NaN too

RigidBody* BodyOf(const Collider& collider) { return collider.AttachedRigidBody(); }
// 2D colliders have no bodies, so in Contacts only their trigger pairs survive.
RigidBody* BodyOf(const Collider2D&) { return nullptr; }

// A collider as one fixed step sees it.
template <class C>
struct Member {
  C* collider;
  decltype(std::declval<const C&>().WorldShape()) shape;
  decltype(Enclose(shape)) bounds;
  // Null when the collider has no rigid body attached.
  RigidBody* body;
};

// The collider must be among the members, as the search result is dereferenced unchecked. The
// members must be in creation order, which Contacts ensures by copying them from the sorted list.
template <class C>
const Member<C>& Find(const std::vector<Member<C>>& members, C* collider) {
  return *std::lower_bound(members.begin(), members.end(), collider, [](const Member<C>& member, C* wanted) {
    return member.collider->CreationOrder() < wanted->CreationOrder();
  });
}

void TellObject(SceneObject& object, const std::function<void(Component&)>& hook) {
  // A copy of the pointers, because a hook may add components and so change the list being walked.
  // Activity is tested before each call, so once a hook switches the object off the remaining
  // components hear nothing.
  std::vector<Component*> listeners;
  listeners.reserve(object.Components().size());
  for (const auto& component : object.Components()) listeners.push_back(component.get());
  for (Component* listener : listeners)
    if (object.ActiveInHierarchy()) hook(*listener);
}

template <class C>
void TellSide(const Member<C>& side, const std::function<void(Component&)>& hook) {
  SceneObject& own = side.collider->Object();
  TellObject(own, hook);
  // A collider on a child of the body's object is heard by both objects; when they are the same
  // object, it is told only once.
  if (side.body && &side.body->Object() != &own) TellObject(side.body->Object(), hook);
}

template <class C>
void TellTrigger(void (*hook)(Component&, C&), const Member<C>& a, const Member<C>& b) {
  TellSide(a, [&](Component& listener) { hook(listener, *b.collider); });
  TellSide(b, [&](Component& listener) { hook(listener, *a.collider); });
}

// What `self` hears about `other`.
Collision Describe(const Member<Collider>& self, const Member<Collider>& other) {
  // The contact is estimated, not solved: the point is the spot on the other shape nearest to the
  // centre of our bounds, and the normal runs from there towards us. With our centre at (0, 2, 0)
  // and the point at (0, 1.5, 0), the normal is (0, 1, 0).
  const Vec3 point = ClosestPoint(other.shape, self.bounds.centre);
  Vec3 away = self.bounds.centre - point;
  // If the point falls on our own centre there is no direction to take, so the line between the
  // two centres is used, and kUp if those coincide too.
  if (glm::length(away) < 1e-6f) away = self.bounds.centre - other.bounds.centre;
  const float length = glm::length(away);
  const Vec3 normal = length > 1e-6f ? away / length : kUp;
  const Vec3 selfVelocity = self.body ? self.body->Velocity() : Vec3(0.0f);
  const Vec3 otherVelocity = other.body ? other.body->Velocity() : Vec3(0.0f);
  // The velocity is relative to the other side: 3 along X against 1 along X reads as 2.
  return Collision{other.collider, other.body, point, normal, selfVelocity - otherVelocity};
}

void Deliver(Phase phase, bool trigger, const Member<Collider>& a, const Member<Collider>& b) {
  using TriggerHook = void (*)(Component&, Collider&);
  using CollisionHook = void (*)(Component&, const Collision&);
  static constexpr TriggerHook kTrigger[] = {&HookCaller::TriggerEnter, &HookCaller::TriggerStay,
                                             &HookCaller::TriggerExit};
  static constexpr CollisionHook kCollision[] = {&HookCaller::CollisionEnter, &HookCaller::CollisionStay,
                                                 &HookCaller::CollisionExit};
  const auto index = static_cast<size_t>(phase);
  if (trigger) {
    TellTrigger(kTrigger[index], a, b);
    return;
  }
  // Both descriptions are made before any hook runs, so a hook that changes a velocity does not
  // alter what the other side hears.
  const Collision aboutB = Describe(a, b);
  const Collision aboutA = Describe(b, a);
  TellSide(a, [&](Component& listener) { kCollision[index](listener, aboutB); });
  TellSide(b, [&](Component& listener) { kCollision[index](listener, aboutA); });
}

// The trigger flag goes unused because 2D pairs are always triggers by the time they get here.
void Deliver(Phase phase, bool /*trigger*/, const Member<Collider2D>& a, const Member<Collider2D>& b) {
  using TriggerHook = void (*)(Component&, Collider2D&);
  static constexpr TriggerHook kTrigger[] = {&HookCaller::TriggerEnter2D, &HookCaller::TriggerStay2D,
                                             &HookCaller::TriggerExit2D};
  TellTrigger(kTrigger[static_cast<size_t>(phase)], a, b);
}

}  // namespace

Physics::Physics(World& world) : world_(world) {
  world_.AddSystem(FramePhase::BeforeStep, [this] { RunFixedSteps(); });
}

// ---- membership ---------------------------------------------------------------

template <class C>
void Physics::Forget(C& collider, std::vector<C*>& members, ContactMap<C>& contacts) {
  // The collider's pairs are dropped without an Exit. If it is added again while still
  // overlapping, the next step reports a new Enter.
  if (!Erase(members, collider)) return;
  std::erase_if(contacts, [&](const auto& entry) {
    return entry.second.first == &collider || entry.second.second == &collider;
  });
}

void Physics::Add(Collider& collider) {
  Insert(colliders_, collider);
  // Refitting only follows movement, so a change of membership calls for a rebuild.
  indexStale_ = true;
}

void Physics::Remove(Collider& collider) {
  Forget(collider, colliders_, contacts_);
  indexStale_ = true;
}
void Physics::Add(Collider2D& collider) { Insert(colliders2D_, collider); }
void Physics::Remove(Collider2D& collider) { Forget(collider, colliders2D_, contacts2D_); }
void Physics::Add(RigidBody& body) { Insert(bodies_, body); }
void Physics::Remove(RigidBody& body) { Erase(bodies_, body); }

// ---- queries --------------------------------------------------------------------

const ColliderIndex& Physics::Index() const {
  // Refitting keeps the tree right but lets its boxes sprawl as things travel, so now and
  // then it is built anew.
  constexpr int kRefitsBeforeRebuild = 30;
  // Brought up to date only when a query asks. Nothing is done while no pose has changed;
  // otherwise up to 30 refits follow a build, and the next pose change seen after them rebuilds.
  if (indexStale_ || (indexedAtPose_ != world_.PoseChanges() && refitsSinceBuild_ >= kRefitsBeforeRebuild)) {
    index_.Rebuild(colliders_);
    refitsSinceBuild_ = 0;
  } else if (indexedAtPose_ != world_.PoseChanges()) {
    index_.Refit();
    ++refitsSinceBuild_;
  }
  indexedAtPose_ = world_.PoseChanges();
  indexStale_ = false;
  return index_;
}

// Hits are handed over in the colliders' order of making, which is what settles ties.
template <class F>
void Physics::EachHit(const Ray& ray, float sweep, float maxDistance, LayerMask layers, bool hitTriggers,
                      F&& take) const {
  const auto heading = Heading<3>(ray.direction);
  // Unusable input gives no hits instead of an error. An infinite maxDistance is accepted, but the
  // sweep radius must be finite.
  if (!heading || !Finite(ray.origin) || !UsableLength(maxDistance) || !UsableLength(sweep) || !std::isfinite(sweep))
    return;
  const ColliderIndex& index = Index();
  const auto& entries = index.Entries();
  std::vector<std::pair<uint32_t, SurfaceHit>> found;
  index.AlongRay(ray.origin, *heading, sweep, maxDistance, [&](uint32_t at) {
    const ColliderIndex::Entry& entry = entries[at];
    const Collider* collider = entry.collider;
    if ((!hitTriggers && collider->IsTrigger()) || !collider->InLayers(layers)) return;
    const Vec3 offset = entry.bounds.centre - ray.origin;
    const float along = glm::dot(offset, *heading);
    const float reach = entry.bounds.radius + sweep;
    // Cheap rejection by bounding sphere before the exact cast: first whatever lies wholly behind
    // the origin or beyond maxDistance, then whatever is too far to the side. For an offset of (3,
    // 4, 0) and a heading along X, along is 3 and the squared side distance is 25 - 9 = 16, so a
    // reach of 3 (squared 9) is rejected.
    if (along < -reach || along - reach > maxDistance) return;
    if (glm::dot(offset, offset) - along * along > reach * reach) return;
    const auto hit = Cast(entry.shape, ray.origin, *heading, sweep);
    if (hit && hit->distance <= maxDistance) found.emplace_back(at, *hit);
  });
  // The index reports entries in whatever order its walk meets them; sorting by position restores
  // the order promised to callers.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [at, hit] : found) take(RaycastHit{entries[at].collider, hit.point, hit.normal, hit.distance});
}

namespace {
std::vector<RaycastHit> NearestFirst(std::vector<RaycastHit> hits) {
  // Stable: the hits arrive in the colliders' order of making, which settles ties.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return hits;
}
}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layers, bool hitTriggers) const {
  std::optional<RaycastHit> nearest;
  EachHit(ray, 0.0f, maxDistance, layers, hitTriggers, [&](const RaycastHit& hit) {
    // Strictly less, so among equal distances the first one delivered stays.
    if (!nearest || hit.distance < nearest->distance) nearest = hit;
  });
  return nearest;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layers,
                                            bool hitTriggers) const {
  std::vector<RaycastHit> hits;
  EachHit(ray, 0.0f, maxDistance, layers, hitTriggers, [&](const RaycastHit& hit) { hits.push_back(hit); });
  return NearestFirst(std::move(hits));
}

// The radius thickens the ray; with 0 this gives the same result as RaycastAll.
std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, LayerMask layers,
                                               bool hitTriggers) const {
  std::vector<RaycastHit> hits;
  EachHit(ray, radius, maxDistance, layers, hitTriggers, [&](const RaycastHit& hit) { hits.push_back(hit); });
  return NearestFirst(std::move(hits));
}

std::optional<RaycastHit2D> Physics::Raycast2D(const Vec2& origin, const Vec2& direction, float maxDistance,
                                               LayerMask layers, bool hitTriggers) const {
  const auto heading = Heading<2>(direction);
  if (!heading || !Finite(origin) || !UsableLength(maxDistance)) return std::nullopt;
  std::optional<RaycastHit2D> nearest;
  for (Collider2D* collider : colliders2D_) {
    if ((!hitTriggers && collider->IsTrigger()) || !collider->InLayers(layers)) continue;
    const Shape2D shape = collider->WorldShape();
    const BoundingCircle bounds = Enclose(shape);
    const Vec2 offset = bounds.centre - origin;
    const float along = glm::dot(offset, *heading);
    // Rules out only what lies behind the origin or past the range; a miss to the side is left to
    // Cast.
    if (along < -bounds.radius || along - bounds.radius > maxDistance) continue;
    const auto hit = Cast(shape, origin, *heading);
    if (hit && hit->distance <= maxDistance && (!nearest || hit->distance < nearest->distance))
      nearest = RaycastHit2D{collider, hit->point, hit->normal, hit->distance};
  }
  return nearest;
}

Collider2D* Physics::OverlapPoint2D(const Vec2& point, LayerMask layers, bool hitTriggers) const {
  if (!Finite(point)) return nullptr;
  for (Collider2D* collider : colliders2D_) {
    if ((!hitTriggers && collider->IsTrigger()) || !collider->InLayers(layers)) continue;
    // Points have no distance to compare, so when colliders overlap the earliest made wins.
    if (Contains(collider->WorldShape(), point)) return collider;
  }
  return nullptr;
}

// ---- fixed steps and contacts -------------------------------------------------------

void Physics::RunFixedSteps() {
  const Clock& clock = world_.Time();
  const float step = clock.fixedDeltaTime;
  // Also catches NaN. A step of zero or less would keep the loop below from ever ending. The flag
  // keeps the error from being logged every frame.
  if (!(step > 0.0f) || !std::isfinite(step)) {
    if (!reportedBadStep_) DebugLog::Error("Physics: the fixed step must be a positive number of seconds; nothing moves");
    reportedBadStep_ = true;
    return;
  }
  // With a step of 0.02 the store is capped at about 0.353 s, which is 17 steps at most; time
  // beyond that is discarded.
  unsteppedTime_ = std::min(unsteppedTime_ + clock.deltaTime, kLongestCatchUp + step);
  // A 0.05 s frame with a 0.02 step runs two steps and leaves 0.01 for the next frame. The epsilon
  // may leave the store a hair below zero, which later frames make up.
  while (unsteppedTime_ + kStepEpsilon >= step) {
    unsteppedTime_ -= step;
    FixedStep(step);
  }
}

void Physics::FixedStep(float step) {
  ++fixedSteps_;
  // All bodies move before any contact is sought, so every pair is judged on poses from the same
  // moment.
  for (RigidBody* body : bodies_) body->Integrate(step);
  Contacts(colliders_, contacts_);
  Contacts(colliders2D_, contacts2D_);
}

template <class C>
void Physics::Contacts(const std::vector<C*>& members, ContactMap<C>& contacts) {
  // Shapes and bounds are taken once per step. The contact descriptions below use this snapshot,
  // even if a hook has moved something since.
  std::vector<Member<C>> step;
  step.reserve(members.size());
  for (C* collider : members) {
    auto shape = collider->WorldShape();
    const auto bounds = Enclose(shape);
    step.push_back(Member<C>{collider, std::move(shape), bounds, BodyOf(*collider)});
  }

  // Sweep along X over the bounds, so only neighbours are tested closely.
  std::vector<size_t> order(step.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto low = [&](size_t i) { return step[i].bounds.centre.x - step[i].bounds.radius; };
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return low(a) < low(b); });
  std::vector<std::pair<PairKey, Pair<C>>> touching;
  for (size_t i = 0; i < order.size(); ++i) {
    const Member<C>& a = step[order[i]];
    const float high = a.bounds.centre.x + a.bounds.radius;
    // The order is by lower X edge, so the first neighbour starting past a's upper edge ends the
    // search. If a spans 0 to 2 and the next ones start at 1.5 and 2.5, only the first is tested.
    for (size_t j = i + 1; j < order.size() && low(order[j]) <= high; ++j) {
      const Member<C>& b = step[order[j]];
      const bool trigger = a.collider->IsTrigger() || b.collider->IsTrigger();
      // Two solid colliders without bodies, such as a floor and a wall, make no contact; a trigger
      // needs no body.
      if (!trigger && !a.body && !b.body) continue;
      // Parts of one object, or of one body built from several colliders, do not touch each other.
      if (&a.collider->Object() == &b.collider->Object() || (a.body && a.body == b.body)) continue;
      const auto between = a.bounds.centre - b.bounds.centre;
      const float reach = a.bounds.radius + b.bounds.radius;
      if (glm::dot(between, between) > reach * reach || !Overlaps(a.shape, b.shape)) continue;
      // The sweep may meet a pair either way round as things move. Putting the earlier-made
      // collider first gives the pair the same key every step, without which a lasting contact
      // would look like an Exit and an Enter.
      C* first = MadeBefore(a.collider, b.collider) ? a.collider : b.collider;
      C* second = first == a.collider ? b.collider : a.collider;
      // The kind is part of the key, so a collider that becomes a trigger while touching ends the
      // collision and enters as a trigger.
      const ContactKind kind = trigger ? ContactKind::Trigger : ContactKind::Collision;
      touching.push_back({PairKey{first->CreationOrder(), second->CreationOrder(), kind}, Pair<C>{first, second}});
    }
  }
  std::sort(touching.begin(), touching.end(), [](const auto& x, const auto& y) { return x.first < y.first; });

  // Walk the pairs of this step and of the last one together, in key order.
  struct Event {
    Phase phase;
    ContactKind kind;
    Pair<C> pair;
  };
  std::vector<Event> events;
  auto before = contacts.begin();
  for (const auto& [key, pair] : touching) {
    // Old keys smaller than the current one are no longer touching. With keys 1 and 3 before and 2
    // and 3 now, the events are Exit 1, Enter 2, Stay 3.
    for (; before != contacts.end() && before->first < key; ++before)
      events.push_back({Phase::Exit, std::get<2>(before->first), before->second});
    const bool continuing = before != contacts.end() && before->first == key;
    events.push_back({continuing ? Phase::Stay : Phase::Enter, std::get<2>(key), pair});
    if (continuing) ++before;
  }
  for (; before != contacts.end(); ++before) events.push_back({Phase::Exit, std::get<2>(before->first), before->second});
  // Stored before the hooks run, so that a collider removed by a hook is also erased from the new
  // map by Forget.
  contacts = ContactMap<C>(touching.begin(), touching.end());

  // Hooks may switch colliders off as they go; a pair whose collider has left is dropped.
  for (const Event& event : events) {
    // `members` is the live list, not the snapshot, so a removal made by an earlier hook already
    // shows here.
    if (!IsMember(members, event.pair.first) || !IsMember(members, event.pair.second)) continue;
    Deliver(event.phase, event.kind == ContactKind::Trigger, Find(step, event.pair.first), Find(step, event.pair.second));
  }
}

}  // namespace engine
