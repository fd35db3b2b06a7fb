/*
 * Checks the physics module in three groups: ray, sphere and point queries, contact hooks, and the
 * motion of rigid bodies. Scenes are built by hand from a few colliders whose distances can be
 * worked out on paper, then queried directly or stepped frame by frame. Contacts are observed
 * through a component that writes what its object hears into one journal shared by the scene, so
 * the order of calls across objects can be compared as a list of lines. Tests driven by a table of
 * independent cases about shapes, leaving or falling build a new scene for each case, while others
 * change one scene step by step and depend on the order of those steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/colliders.h"
#include "engine/physics.h"
#include "engine/rigid_body.h"
#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace {

using engine::BoxCollider;
using engine::BoxCollider2D;
using engine::CapsuleAxis;
using engine::CapsuleCollider;
using engine::CircleCollider2D;
using engine::Collider;
using engine::Collider2D;
using engine::Collision;
using engine::Component;
using engine::DebugLog;
using engine::LayerBit;
using engine::Physics;
using engine::Ray;
using engine::RigidBody;
using engine::SceneObject;
using engine::SphereCollider;
using engine::Vec2;
using engine::Vec3;
using testing_support::TestWorld;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// Starts at the origin with a unit direction, so the distance of a hit is also the z of its point.
const Ray kAlongZ{Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f)};

// Compares one component at a time, so a failure names the axis. A NaN fails too, since no
// difference with NaN is within the tolerance.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Writes every contact hook into a shared journal as "<object> <hook> <other object>".
class ContactLog : public Component {
 public:
  // Holds the journal by reference: several logs share one, which is what makes the order between
  // objects visible, and the journal must outlive any hook call.
  explicit ContactLog(std::vector<std::string>& journal) : journal_(journal) {}
  // Runs after the line is written, so the touch is on record even when the callback switches its
  // own collider off.
  std::function<void(ContactLog&, Collider&)> onTriggerEnter;
  // Copies of the contacts from collision enter only, kept so that a test can read their details
  // after the frame; stay and exit leave just a journal line.
  std::vector<Collision> collisions;

 protected:
  void OnTriggerEnter(Collider& other) override {
    Write("trigger enter", other.Object());
    if (onTriggerEnter) onTriggerEnter(*this, other);
  }
  void OnTriggerStay(Collider& other) override { Write("trigger stay", other.Object()); }
  void OnTriggerExit(Collider& other) override { Write("trigger exit", other.Object()); }
  void OnCollisionEnter(const Collision& contact) override {
    Write("collision enter", contact.Object());
    collisions.push_back(contact);
  }
  void OnCollisionStay(const Collision& contact) override { Write("collision stay", contact.Object()); }
  void OnCollisionExit(const Collision& contact) override { Write("collision exit", contact.Object()); }
  void OnTriggerEnter2D(Collider2D& other) override { Write("trigger enter 2D", other.Object()); }
  void OnTriggerStay2D(Collider2D& other) override { Write("trigger stay 2D", other.Object()); }
  void OnTriggerExit2D(Collider2D& other) override { Write("trigger exit 2D", other.Object()); }

 private:
  void Write(const std::string& hook, const SceneObject& other) {
    journal_.push_back(Object().Name() + " " + hook + " " + other.Name());
  }
  std::vector<std::string>& journal_;
};

// Fails inside a hook, to show that the engine catches and logs the exception and goes on telling
// the others.
class Thrower : public Component {
 protected:
  void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

// A world to build small scenes in: objects placed by hand, a journal of contacts.
class PhysicsScene {
 public:
  engine::World& World() { return game.World(); }
  Physics& Query() { return World().Module<Physics>(); }

  // The position is in world space even under a parent: a target made at z = 5 below a parent at z
  // = 5 with a z scale of 3 stays at 5, where a local position would put it at 20.
  SceneObject& Make(const std::string& name, const Vec3& position, SceneObject* parent = nullptr) {
    SceneObject& object = parent ? parent->CreateChild(name) : World().CreateObject(name);
    object.transform.SetPosition(position);
    return object;
  }
  template <class C>
  C& Place(const std::string& name, const Vec3& position) {
    return Make(name, position).AddComponent<C>();
  }
  // A ball that writes its contacts into the journal.
  SphereCollider& Ball(const std::string& name, const Vec3& position, float radius, bool trigger = false) {
    // The log sits on the same object as the collider, so it hears that collider's contacts and
    // writes under its name.
    SceneObject& object = Make(name, position);
    auto& ball = object.AddComponent<SphereCollider>();
    ball.SetRadius(radius);
    ball.SetTrigger(trigger);
    object.AddComponent<ContactLog>(journal);
    return ball;
  }
  std::vector<std::string> HitNames(const std::vector<engine::RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const auto& hit : hits) names.push_back(hit.collider->Object().Name());
    return names;
  }
  // Hands over the lines and leaves the journal empty, so each check sees only what was written
  // since the last one.
  std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

  TestWorld game;
  std::vector<std::string> journal;
};

class PhysicsTest : public ::testing::Test, protected PhysicsScene {};

// ---- rays ---------------------------------------------------------------------------

TEST_F(PhysicsTest, RayMeetsEachShapeAtItsSurface) {
  // One shape on the ray's path, with the distance and the surface normal worked out by hand. The
  // builder must name its object "target", because the loop checks that name.
  struct Case {
    const char* name;
    std::function<void(PhysicsScene&)> build;
    float distance;
    Vec3 normal;
  };
  const std::vector<Case> cases = {
      {"box", [](PhysicsScene& s) { s.Place<BoxCollider>("target", {0, 0, 5}).SetSize(Vec3(2.0f)); }, 4.0f, {0, 0, -1}},
      {"box tilted about X",
       [](PhysicsScene& s) {
         // The tilted face lies 1 unit from the centre along its own normal, which is 1 / cos 30 =
         // 1.155 along the ray, so the hit comes at 5 - 1.155 = 3.845.
         s.Place<BoxCollider>("target", {0, 0, 5}).SetSize(Vec3(2.0f));
         s.World().FindObject("target")->transform.SetEulerAngles({30, 0, 0});
       },
       5.0f - 1.0f / std::cos(glm::radians(30.0f)), {0, 0.5f, -std::cos(glm::radians(30.0f))}},
      {"flat box", [](PhysicsScene& s) { s.Place<BoxCollider>("target", {0, 0, 5}).SetSize({2, 2, 0}); }, 5.0f, {0, 0, -1}},
      {"box under a stretched parent",
       [](PhysicsScene& s) {
         SceneObject& parent = s.Make("parent", {0, 0, 5});
         // The unit box inherits the stretch: half its depth becomes 1.5, and the front face
         // stands at 5 - 1.5 = 3.5.
         parent.transform.SetLocalScale({1, 1, 3});
         s.Make("target", {0, 0, 5}, &parent).AddComponent<BoxCollider>();
       },
       3.5f, {0, 0, -1}},
      {"box mirrored by a negative scale",
       [](PhysicsScene& s) {
         // Neither the negative size nor the negative scale may turn the box inside out: it still
         // reaches 1 unit towards the ray, with its normal facing back along it.
         s.Place<BoxCollider>("target", {0, 0, 5}).SetSize({-2, 2, 2});
         s.World().FindObject("target")->transform.SetLocalScale({-1, 1, 1});
       },
       4.0f, {0, 0, -1}},
      {"sphere scaled by its object",
       [](PhysicsScene& s) {
         s.Place<SphereCollider>("target", {0, 0, 5}).SetRadius(0.5f);
         // The largest scale counts in every direction. Only x is doubled, yet the radius along z
         // grows from 0.5 to 1 and the hit comes at 4.
         s.World().FindObject("target")->transform.SetLocalScale({2, 1, 1});
       },
       4.0f, {0, 0, -1}},
      {"capsule side",
       [](PhysicsScene& s) {
         // Lying along X from -1 to 3, with rounded ends that begin half a unit in, so the ray at
         // x = 0 meets the straight side: 5 less the radius of 0.5.
         auto& capsule = s.Place<CapsuleCollider>("target", {1, 0, 5});
         capsule.SetAxis(CapsuleAxis::X);
         capsule.SetHeight(4.0f);
       },
       4.5f, {0, 0, -1}},
      {"capsule cap",
       [](PhysicsScene& s) {
         auto& capsule = s.Place<CapsuleCollider>("target", {0, 0, 5});
         capsule.SetAxis(CapsuleAxis::Z);
         // The height includes both caps, so the tip is 4 / 2 = 2 units before the centre.
         capsule.SetHeight(4.0f);
       },
       3.0f, {0, 0, -1}},
      {"capsule shorter than its width is a ball",
       [](PhysicsScene& s) {
         auto& capsule = s.Place<CapsuleCollider>("target", {0, 0, 5});
         capsule.SetAxis(CapsuleAxis::Z);
         // Below twice the radius the height has no effect: what remains is a ball of radius 0.5.
         capsule.SetHeight(0.2f);
       },
       4.5f, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A scene of its own, since the targets of earlier cases would otherwise stand in the way.
    PhysicsScene scene;
    c.build(scene);
    const auto hit = scene.Query().Raycast(kAlongZ);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->Object().Name(), "target");
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    ExpectNear(hit->normal, c.normal);
    ExpectNear(hit->point, Vec3(0, 0, c.distance));
  }
}

TEST_F(PhysicsTest, AllHitsComeNearestFirstWithTiesInOrderOfMaking) {
  // Made first but inactive while the others join. Its front face ties with that of "second" at
  // 4.5, so a tie broken by order of joining would put it after "second".
  SceneObject& first = Make("first", {0, 0, 5});
  first.SetActive(false);
  first.AddComponent<BoxCollider>();
  Place<BoxCollider>("second", {0, 0, 5});
  Place<SphereCollider>("far", {0, 0, 9});
  Place<BoxCollider>("near", {0, 0, 2});
  Place<SphereCollider>("aside", {3, 0, 5});
  first.SetActive(true);  // joins physics last, still counts as made first

  EXPECT_EQ(HitNames(Query().RaycastAll(kAlongZ)), (std::vector<std::string>{"near", "first", "second", "far"}));

  // With the nearest one gone, the single-hit query has to settle the tie the same way as the full
  // list does.
  World().FindObject("near")->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(Query().Raycast(kAlongZ)->collider->Object().Name(), "first");
}

TEST_F(PhysicsTest, OnlyEnabledCollidersOnActiveObjectsAnswer) {
  SceneObject& holder = Make("holder", {0, 0, 0});
  // Placed under a parent so that the chain of active flags is tested as well as the object's own
  // flag.
  SceneObject& target = Make("target", {0, 0, 5}, &holder);
  auto& box = target.AddComponent<BoxCollider>();
  const auto answers = [&] { return Query().Raycast(kAlongZ).has_value(); };
  ASSERT_TRUE(answers());

  box.SetEnabled(false);
  EXPECT_FALSE(answers());
  box.SetEnabled(true);
  target.SetActive(false);
  EXPECT_FALSE(answers());
  target.SetActive(true);
  holder.SetActive(false);
  EXPECT_FALSE(answers());
  holder.SetActive(true);
  EXPECT_TRUE(answers());

  World().Destroy(target);
  // A destroyed object is removed at the end of the frame, so one frame has to pass before asking
  // again.
  game.Frames(1);
  EXPECT_FALSE(answers());
}

TEST_F(PhysicsTest, LayerMasksAndTriggersChooseWhoAnswers) {
  Make("plain", {0, 0, 3}).AddComponent<BoxCollider>();
  SceneObject& layered = Make("layered", {0, 0, 5});
  layered.SetLayer(5);
  layered.AddComponent<BoxCollider>();
  SceneObject& trigger = Make("trigger", {0, 0, 7});
  trigger.SetLayer(8);
  trigger.AddComponent<SphereCollider>().SetTrigger(true);
  SceneObject& stray = Make("stray", {0, 0, 9});
  // Matched by no mask, not even kAllLayers, which is why "stray" is missing from the expected
  // lists below.
  stray.SetLayer(40);
  stray.AddComponent<BoxCollider>();

  // The hits are listed nearest first, in the order RaycastAll returns them. "plain" never gets a
  // layer and answers to LayerBit(0).
  struct Case {
    const char* name;
    engine::LayerMask layers;
    bool hitTriggers;
    std::vector<std::string> hits;
  };
  const std::vector<Case> cases = {
      {"all layers", engine::kAllLayers, true, {"plain", "layered", "trigger"}},
      {"one layer", LayerBit(5), true, {"layered"}},
      {"two layers", LayerBit(0) | LayerBit(8), true, {"plain", "trigger"}},
      {"no layers", 0, true, {}},
      {"triggers left out", engine::kAllLayers, false, {"plain", "layered"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HitNames(Query().RaycastAll(kAlongZ, engine::kUnlimited, c.layers, c.hitTriggers)), c.hits);
  }
}

TEST_F(PhysicsTest, RayLengthAndStartingPointLimitWhatIsHit) {
  // A ray that starts inside a box does not report it, neither at distance 0 nor at its far face 1
  // unit ahead.
  Place<BoxCollider>("around the start", {0, 0, 0}).SetSize(Vec3(2.0f));
  Place<BoxCollider>("ahead", {0, 0, 5}).SetSize(Vec3(2.0f));

  EXPECT_EQ(HitNames(Query().RaycastAll(kAlongZ)), (std::vector<std::string>{"ahead"}));
  // The front face of "ahead" is at 5 - 1 = 4, and the length limit is inclusive: 3.99 falls short
  // and exactly 4 still hits.
  EXPECT_FALSE(Query().Raycast(kAlongZ, 3.99f).has_value());
  EXPECT_TRUE(Query().Raycast(kAlongZ, 4.0f).has_value());
  EXPECT_FALSE(Query().Raycast(Ray{Vec3(0, 0, 10), Vec3(0, 0, 1)}).has_value()) << "nothing behind the ray";
  // Started outside, the ray does meet the first box, at its face z = -1, which is 9 units from
  // -10.
  const auto longRay = Query().Raycast(Ray{Vec3(0, 0, -10), Vec3(0, 0, 50)});
  ASSERT_TRUE(longRay.has_value());
  EXPECT_NEAR(longRay->distance, 9.0f, 1e-4f) << "distances are in world units whatever the direction's length";
}

TEST_F(PhysicsTest, UnusableRaysAndShapesMeetNothingAndDoNotBreak) {
  // Stands where a valid ray would hit it, so the empty answers below come from the bad input and
  // not from an empty scene.
  Place<BoxCollider>("box", {0, 0, 5});
  struct Case {
    const char* name;
    Ray ray;
    float maxDistance;
  };
  const std::vector<Case> cases = {
      {"zero direction", Ray{Vec3(0), Vec3(0)}, kInf},
      {"NaN direction", Ray{Vec3(0), Vec3(0, kNaN, 1)}, kInf},
      {"infinite direction", Ray{Vec3(0), Vec3(0, 0, kInf)}, kInf},
      {"NaN origin", Ray{Vec3(kNaN, 0, 0), Vec3(0, 0, 1)}, kInf},
      {"negative length", kAlongZ, -1.0f},
      {"NaN length", kAlongZ, kNaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Query().Raycast(c.ray, c.maxDistance).has_value());
    EXPECT_TRUE(Query().RaycastAll(c.ray, c.maxDistance).empty());
    EXPECT_TRUE(Query().SphereCastAll(c.ray, 1.0f, c.maxDistance).empty());
  }
  // The ray is good here and only the radius of the sweep is unusable.
  EXPECT_TRUE(Query().SphereCastAll(kAlongZ, -1.0f).empty());
  EXPECT_TRUE(Query().SphereCastAll(kAlongZ, kNaN).empty());
}

TEST_F(PhysicsTest, ZeroSizeCollidersAreBarePointsAndBadSizesAreRefused) {
  testing_support::ExpectErrorLines({"BoxCollider on 'point box': ignored a non-finite size"});
  Place<BoxCollider>("point box", {0, 0, 5}).SetSize(Vec3(0.0f));
  Place<SphereCollider>("point ball", {0, 0, 8}).SetRadius(0.0f);

  const auto hits = Query().RaycastAll(kAlongZ);
  ASSERT_EQ(HitNames(hits), (std::vector<std::string>{"point box", "point ball"}));
  // A bare point has no face to take a normal from, but the hit must still carry one of unit
  // length, not zero or NaN.
  for (const auto& hit : hits) EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-5f);
  // A hundredth of a unit to the side is enough to miss both points.
  EXPECT_TRUE(Query().RaycastAll(Ray{Vec3(0.01f, 0, 0), Vec3(0, 0, 1)}).empty());

  auto& box = *World().FindObject("point box")->GetComponent<BoxCollider>();
  box.SetSize(Vec3(kNaN, 1, 1));
  EXPECT_TRUE(DebugLog::Contains(engine::LogLevel::Error, "non-finite size"));
  // The refused size leaves the earlier one, zero, in place.
  EXPECT_EQ(box.Size(), Vec3(0.0f));
}

TEST_F(PhysicsTest, SphereCastTouchesFacesEdgesAndBalls) {
  // Touched when the centres are 1 + 0.5 = 1.5 apart. With 1.2 of that sideways, sqrt(2.25 - 1.44)
  // = 0.9 is left along the ray, so the sweep stops at 6 - 0.9 = 5.1.
  Place<SphereCollider>("ball", {1.2f, 0, 6});
  // Its near edge is at x = 0.9, z = 4.5, inside the sweep's radius of 1 but off its centre line,
  // so the sphere touches the edge before its centre comes level with the face.
  Place<BoxCollider>("edge", {1.4f, 0, 5});
  Place<BoxCollider>("face", {0, 0, 10});
  // 1.6 to the side is more than the 1.5 at which the two spheres could touch.
  Place<SphereCollider>("just out of reach", {1.6f, 0, 3});
  // A sweep leaves out what it already overlaps at its start, just as a ray does with a box around
  // its origin.
  Place<SphereCollider>("overlapping the start", {0, 0, 0.5f}).SetRadius(0.3f);

  const auto hits = Query().SphereCastAll(kAlongZ, 1.0f);
  ASSERT_EQ(HitNames(hits), (std::vector<std::string>{"edge", "ball", "face"}));
  EXPECT_NEAR(hits[0].distance, 4.5f - std::sqrt(1.0f - 0.81f), 1e-4f);
  ExpectNear(hits[0].point, {0.9f, 0, 4.5f});
  EXPECT_NEAR(hits[1].distance, 5.1f, 1e-4f);
  // The point lies on the ball's surface: from the sphere's centre at z = 5.1, one radius along
  // (0.8, 0, 0.6) gives (0.8, 0, 5.7). The normal points the opposite way, back at the sphere.
  ExpectNear(hits[1].point, {0.8f, 0, 5.7f});
  ExpectNear(hits[1].normal, {-0.8f, 0, -0.6f});
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-4f);
  ExpectNear(hits[2].point, {0, 0, 9.5f});
  ExpectNear(hits[2].normal, {0, 0, -1});
}

// Queries keep the colliders' world shapes between calls; anything that moves or
// reshapes a collider, itself or up its chain, must show in the next answer.
TEST_F(PhysicsTest, QueriesSeeEveryMoveAndReshapeSinceTheLastOne) {
  SceneObject& shelf = Make("shelf", {0, 0, 0});
  SceneObject& cup = Make("cup", {0, 0, 5}, &shelf);
  auto& ball = cup.AddComponent<SphereCollider>();
  SceneObject& pole = Make("pole", {0, 3, 8});
  auto& capsule = pole.AddComponent<CapsuleCollider>();
  capsule.SetRadius(0.3f);
  // Gives the distance in rounded tenths, so that a step can state its result as a short text:
  // "cup at 45" is a hit at 4.5.
  const auto firstHit = [&] {
    const auto hit = Query().Raycast(kAlongZ);
    return hit ? hit->collider->Object().Name() + " at " + std::to_string(static_cast<int>(std::lround(hit->distance * 10)))
               : std::string("nothing");
  };
  ASSERT_EQ(firstHit(), "cup at 45");

  struct Step {
    const char* what;
    std::function<void()> change;
    std::string seen;
  };
  // The steps build on one another, so their order matters. When the parent shrinks, for example,
  // the cup's local z of 5 becomes 2 + 2.5 = 4.5, its centre offset halves to -0.5 and its radius
  // to 1, and the ray hits at 4.5 - 0.5 - 1 = 3.
  const std::vector<Step> steps = {
      {"the parent moved", [&] { shelf.transform.SetPosition({0, 0, 2}); }, "cup at 65"},
      {"the ball grew", [&] { ball.SetRadius(2.0f); }, "cup at 50"},
      {"the ball's centre moved", [&] { ball.SetCentre({0, 0, -1}); }, "cup at 40"},
      {"the parent shrank", [&] { shelf.transform.SetLocalScale(Vec3(0.5f)); }, "cup at 30"},
      {"the cup left the shelf, keeping its place", [&] { cup.SetParent(nullptr, true); }, "cup at 30"},
      {"the shelf moved without the cup", [&] { shelf.transform.SetPosition({0, 0, 40}); }, "cup at 30"},
      {"the cup moved aside", [&] { cup.transform.SetPosition({9, 0, 0}); }, "nothing"},
      {"the pole came down onto the ray", [&] { pole.transform.SetPosition({0, 0, 8}); }, "pole at 77"},
      {"the pole was laid along the ray", [&] { capsule.SetAxis(CapsuleAxis::Z); }, "pole at 70"},
      {"the pole grew long", [&] { capsule.SetHeight(6.0f); }, "pole at 50"},
      {"the pole was turned across the ray", [&] { pole.transform.SetEulerAngles({90, 0, 0}); }, "pole at 77"},
      {"the pole grew thick", [&] { capsule.SetRadius(1.0f); }, "pole at 70"},
  };
  for (const Step& step : steps) {
    // The query after each change also refreshes what is kept between calls, so the next step
    // starts from up-to-date shapes and must be noticed by itself.
    step.change();
    EXPECT_EQ(firstHit(), step.seen) << step.what;
  }
}

// The broad phase may only skip colliders a ray cannot meet: over a crowd of every shape,
// turned and scaled, a few moved between rounds, each answer is the one found by casting
// at every collider in order of making.
TEST_F(PhysicsTest, CrowdAnswersMatchCastingAtEveryCollider) {
  // A fixed seed, so the round and ray number in a failure message lead back to the same case on
  // the next run.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(-10.0f, 10.0f);
  std::uniform_real_distribution<float> size(0.2f, 2.5f);
  // In order of making, which the plain search below relies on when distances are equal.
  std::vector<Collider*> crowd;
  for (int i = 0; i < 300; ++i) {
    SceneObject& object = Make("c" + std::to_string(i), {across(random), across(random), across(random)});
    // Times 18 turns the range of -10 to 10 into -180 to 180 degrees about each axis.
    object.transform.SetEulerAngles({across(random) * 18, across(random) * 18, across(random) * 18});
    object.transform.SetLocalScale({size(random), size(random), size(random)});
    if (i % 3 == 0) crowd.push_back(&object.AddComponent<BoxCollider>());
    else if (i % 3 == 1) crowd.push_back(&object.AddComponent<SphereCollider>());
    else crowd.push_back(&object.AddComponent<CapsuleCollider>());
  }
  // The plain search to compare against: it casts at every collider, drops what lies beyond the
  // limit and keeps the names sorted by distance. A sweep of 0 stands for a bare ray.
  const auto expected = [&](const Ray& ray, float sweep, float maxDistance) {
    std::vector<std::string> names;
    std::vector<float> distances;
    const Vec3 heading = glm::normalize(ray.direction);
    for (Collider* collider : crowd)
      if (const auto hit = engine::Cast(collider->WorldShape(), ray.origin, heading, sweep);
          hit && hit->distance <= maxDistance) {
        // upper_bound gives the place after any equal distances, so ties stay in order of making,
        // as the real queries promise.
        const auto at = std::upper_bound(distances.begin(), distances.end(), hit->distance) - distances.begin();
        distances.insert(distances.begin() + at, hit->distance);
        names.insert(names.begin() + at, collider->Object().Name());
      }
    return names;
  };
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (int i = 0; i < 60; ++i) {
      const Vec3 from(across(random) * 1.5f, across(random) * 1.5f, across(random) * 1.5f);
      // Every tenth ray has no z component, the case where dividing by the direction would go
      // wrong along one axis.
      const Ray ray{from, Vec3(across(random), across(random), i % 10 == 0 ? 0.0f : across(random))};
      const float sweep = i % 2 == 0 ? 0.0f : size(random);
      // Together with the sweep this covers all four pairings as i runs modulo 4: ray and sweep
      // without a limit, then ray and sweep limited to 12.
      const float maxDistance = i % 4 < 2 ? kInf : 12.0f;
      const auto hits = sweep > 0.0f ? Query().SphereCastAll(ray, sweep, maxDistance) : Query().RaycastAll(ray, maxDistance);
      ASSERT_EQ(HitNames(hits), expected(ray, sweep, maxDistance)) << "ray " << i;
      // The single-hit query is checked on every turn, also after a sweep, and therefore against a
      // second search with a sweep of 0.
      const auto nearest = Query().Raycast(ray, maxDistance);
      const auto plain = expected(ray, 0.0f, maxDistance);
      ASSERT_EQ(nearest ? nearest->collider->Object().Name() : "", plain.empty() ? "" : plain.front()) << "ray " << i;
    }
    // Moves every seventh collider, starting one further on in each round, so the next round's
    // queries meet a mix of moved and unmoved shapes.
    for (int i = round; i < 300; i += 7) crowd[static_cast<size_t>(i)]->Object().transform.Translate({across(random), 0, 0});
  }
}

TEST_F(PhysicsTest, FlatRaysAndPointsFindTwoDimensionalColliders) {
  Place<BoxCollider2D>("box", {3, 0, 0});
  Place<CircleCollider2D>("circle", {6, 0, 0}).SetRadius(1.0f);
  SceneObject& diamond = Make("diamond", {3, 5, 0});
  diamond.AddComponent<BoxCollider2D>();
  // Turned by 45 degrees, the unit square reaches 0.707 along the axes but no longer holds its old
  // corners.
  diamond.transform.SetEulerAngles({0, 0, 45});

  // The direction has length 2, yet the distance is in world units: the unit box at 3 begins at
  // 2.5.
  const auto hit = Query().Raycast2D({0, 0}, {2, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->Object().Name(), "box");
  EXPECT_NEAR(hit->distance, 2.5f, 1e-5f);
  EXPECT_EQ(hit->normal, Vec2(-1, 0));

  // Unlike the 3D ray, a flat ray that starts inside a collider reports it, at distance 0.
  const auto inside = Query().Raycast2D({6.5f, 0}, {1, 0});
  ASSERT_TRUE(inside.has_value());
  EXPECT_EQ(inside->collider->Object().Name(), "circle");
  EXPECT_EQ(inside->distance, 0.0f);

  EXPECT_FALSE(Query().Raycast2D({0, 0}, {1, 0}, 2.4f).has_value());
  EXPECT_FALSE(Query().Raycast2D({0, 0}, {0, 0}).has_value());
  EXPECT_FALSE(Query().Raycast2D({kNaN, 0}, {1, 0}).has_value());

  const auto nameAt = [&](Vec2 point) {
    Collider2D* found = Query().OverlapPoint2D(point);
    return found ? found->Object().Name() : std::string("nothing");
  };
  EXPECT_EQ(nameAt({3, 0.4f}), "box");
  EXPECT_EQ(nameAt({6.9f, 0}), "circle");
  EXPECT_EQ(nameAt({4.5f, 0}), "nothing");
  // 0.65 from the centre along x is past the unturned half width of 0.5 but short of 0.707.
  EXPECT_EQ(nameAt({3.65f, 5}), "diamond") << "outside the unturned square, inside the turned one";
  // Offsets of 0.45 and 0.45 add up to 0.9, and the turned square ends where they add up to 0.707.
  EXPECT_EQ(nameAt({3.45f, 5.45f}), "nothing") << "inside the unturned square, outside the turned one";
  EXPECT_EQ(nameAt({kNaN, 0}), "nothing");
}

// ---- contacts -------------------------------------------------------------------------

TEST_F(PhysicsTest, TriggerContactEntersStaysAndExitsOncePerStep) {
  Ball("pool", {0, 0, 0}, 1.0f, true);
  Ball("cat", {5, 0, 0}, 0.5f);
  SceneObject& cat = *World().FindObject("cat");
  // Switching a component off stops its steps, not what it hears of contacts.
  World().FindObject("pool")->GetComponent<ContactLog>()->SetEnabled(false);
  game.Frames(1);
  EXPECT_TRUE(TakeJournal().empty());

  // Now 1 unit apart, less than the 1.5 of both radii together. At 5 units they were clear of each
  // other.
  cat.transform.SetPosition({1, 0, 0});
  game.Frames(1);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"pool trigger enter cat", "cat trigger enter pool"}));
  // A frame here holds one fixed step, so two frames bring two rounds of stay, each told to the
  // pool first because it was made first.
  game.Frames(2);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"pool trigger stay cat", "cat trigger stay pool",
                                                     "pool trigger stay cat", "cat trigger stay pool"}));
  cat.transform.SetPosition({5, 0, 0});
  // The second frame shows that the exit is not repeated.
  game.Frames(2);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"pool trigger exit cat", "cat trigger exit pool"}));
}

TEST_F(PhysicsTest, ColliderThatLeavesSendsNoExitAndComesBackWithAnEnter) {
  // A way for the cat to leave the contact and, where it is possible, to return. The destroyed
  // cases have no way back and stop after the check for exits.
  struct Case {
    const char* name;
    std::function<void(SceneObject& cat)> leave;
    std::function<void(SceneObject& cat)> comeBack;
  };
  const std::vector<Case> cases = {
      {"collider disabled", [](SceneObject& cat) { cat.GetComponent<SphereCollider>()->SetEnabled(false); },
       [](SceneObject& cat) { cat.GetComponent<SphereCollider>()->SetEnabled(true); }},
      {"object deactivated", [](SceneObject& cat) { cat.SetActive(false); },
       [](SceneObject& cat) { cat.SetActive(true); }},
      {"object destroyed", [](SceneObject& cat) { cat.GetWorld().Destroy(cat); }, nullptr},
      {"collider destroyed", [](SceneObject& cat) { cat.GetWorld().Destroy(*cat.GetComponent<SphereCollider>()); },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene scene;
    scene.Ball("pool", {0, 0, 0}, 1.0f, true);
    scene.Ball("cat", {1, 0, 0}, 0.5f);
    SceneObject& cat = *scene.World().FindObject("cat");
    scene.game.Frames(1);
    ASSERT_EQ(scene.TakeJournal().size(), 2u);

    // A destroyed collider lingers until the end of the frame, so it may still stay once.
    c.leave(cat);
    scene.game.Frames(3);
    for (const std::string& line : scene.TakeJournal()) EXPECT_EQ(line.find("exit"), std::string::npos) << line;
    if (!c.comeBack) continue;
    c.comeBack(cat);
    // The contact was forgotten when the cat left, so its return counts as a new touch although it
    // never moved.
    scene.game.Frames(1);
    EXPECT_EQ(scene.TakeJournal(), (std::vector<std::string>{"pool trigger enter cat", "cat trigger enter pool"}));
  }
}

TEST_F(PhysicsTest, PairsAreToldInOrderOfMakingWhateverTheirPlaces) {
  // The places run from right to left, against the order of making, so an order taken from the x
  // positions would show.
  Ball("a", {0.3f, 0, 0}, 1.0f, true);
  Ball("b", {0, 0, 0}, 1.0f);
  Ball("c", {-0.3f, 0, 0}, 1.0f);
  game.Frames(1);
  // b and c are both solid without a body: they do not touch each other.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a trigger enter b", "b trigger enter a", "a trigger enter c",
                                                     "c trigger enter a"}));
}

TEST_F(PhysicsTest, HookThatSwitchesAColliderOffDropsItsOtherPairsAtOnce) {
  // Both spots overlap the spray in the same step, so the second pair is already due when the
  // first hook switches the spray off. Spot 1 still gets its half of the first contact; spot 2
  // hears nothing.
  SphereCollider& spray = Ball("spray", {0, 0, 0}, 1.0f, true);
  Ball("spot 1", {0.5f, 0, 0}, 0.2f);
  Ball("spot 2", {-0.5f, 0, 0}, 0.2f);
  // A spot counts once: the spray switches itself off on its first touch.
  spray.GetComponent<ContactLog>()->onTriggerEnter = [](ContactLog& log, Collider&) {
    log.GetComponent<SphereCollider>()->SetEnabled(false);
  };
  game.Frames(2);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"spray trigger enter spot 1", "spot 1 trigger enter spray"}));
}

TEST_F(PhysicsTest, HookExceptionIsLoggedAndTheContactGoesOn) {
  testing_support::ExpectErrorLines({"Exception in OnTriggerEnter of Thrower on 'pool': boom"});
  SphereCollider& pool = Ball("pool", {0, 0, 0}, 1.0f, true);
  // Added after the log on the same object. Its exception must keep neither the cat from hearing
  // its enter nor the pair from going on to stay.
  pool.Object().AddComponent<Thrower>();
  Ball("cat", {0.5f, 0, 0}, 0.5f);
  game.Frames(2);
  EXPECT_TRUE(DebugLog::Contains(engine::LogLevel::Error, "Exception in OnTriggerEnter of Thrower on 'pool': boom"));
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"pool trigger enter cat", "cat trigger enter pool",
                                                     "pool trigger stay cat", "cat trigger stay pool"}));
}

TEST_F(PhysicsTest, SolidsCollideOnlyWhenABodyCarriesOne) {
  Ball("floor", {0, 0, 0}, 1.0f);
  // Overlaps the floor, 1.5 apart with radii that add up to 2, so the silence comes from the
  // missing body and not from a gap.
  Ball("rock", {1.5f, 0, 0}, 1.0f);
  game.Frames(1);
  EXPECT_TRUE(TakeJournal().empty()) << "two still solids never touch";

  // The body's own object has no collider; its two children lend it their shapes. These overlap
  // each other as well, but no contact is told between parts of one body. Both are clear of the
  // rock: the tip is 1.58 from it, with 1.5 needed to touch.
  SceneObject& nail = Make("nail", {0, 0.5f, 0});
  auto& body = nail.AddComponent<RigidBody>();
  body.SetUseGravity(false);
  // Just enough speed to give the relative velocity a sign, too little to part the shapes within a
  // frame. Gravity is off for the same reason.
  body.SetVelocity({0, 0, 0.01f});
  nail.AddComponent<ContactLog>(journal);
  Make("tip", {0, 0.5f, 0}, &nail).AddComponent<SphereCollider>().SetRadius(0.5f);
  Make("grip", {0, 1.0f, 0}, &nail).AddComponent<SphereCollider>().SetRadius(0.5f);
  game.Frames(1);
  // The floor hears about the tip and the grip; the nail hears both, as their body's object.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"floor collision enter tip", "nail collision enter floor",
                                                     "floor collision enter grip", "nail collision enter floor"}));

  const Collision& heard = World().FindObject("floor")->GetComponent<ContactLog>()->collisions.at(0);
  EXPECT_EQ(heard.rigidBody, &body);
  // Seen from the listener: the other's velocity is subtracted from its own, so the still floor
  // gets 0 - 0.01 along z.
  ExpectNear(heard.relativeVelocity, {0, 0, -0.01f});
  EXPECT_NEAR(glm::length(heard.normal), 1.0f, 1e-5f);
  // Each side is given the body of the other, and the floor has none.
  EXPECT_EQ(nail.GetComponent<ContactLog>()->collisions.at(0).rigidBody, nullptr);
}

TEST_F(PhysicsTest, FlatTriggersReportThroughTheirOwnHooks) {
  SceneObject& brush = Make("brush", {5, 0, 0});
  brush.AddComponent<CircleCollider2D>().SetTrigger(true);
  brush.AddComponent<ContactLog>(journal);
  SceneObject& hair = Make("hair", {0, 0, 0});
  hair.AddComponent<BoxCollider2D>().SetSize({2, 2});
  hair.AddComponent<ContactLog>(journal);
  // A solid trigger on top of the hair from the start, which would fill the journal if flat and
  // solid colliders were paired.
  Ball("ball", {0, 0, 0}, 1.0f, true);

  game.Frames(1);
  EXPECT_TRUE(TakeJournal().empty()) << "flat colliders do not meet solid ones";
  // The circle of radius 0.5 reaches back to x = 0.7, inside the hair's edge at x = 1. The two
  // frames give one enter and one stay.
  brush.transform.SetPosition({1.2f, 0, 0});
  game.Frames(2);
  brush.transform.SetPosition({5, 0, 0});
  game.Frames(1);
  EXPECT_EQ(TakeJournal(),
            (std::vector<std::string>{"brush trigger enter 2D hair", "hair trigger enter 2D brush",
                                      "brush trigger stay 2D hair", "hair trigger stay 2D brush",
                                      "brush trigger exit 2D hair", "hair trigger exit 2D brush"}));
}

// ---- rigid bodies ------------------------------------------------------------------------

TEST_F(PhysicsTest, BodyFallsUnderGravityOnlyWhenFreeToMove) {
  // Each setup changes one thing that may hold the body still; "free" changes nothing and proves
  // that it would fall.
  struct Case {
    const char* name;
    std::function<void(PhysicsScene&, RigidBody&)> setUp;
    bool falls;
  };
  const std::vector<Case> cases = {
      {"free", [](PhysicsScene&, RigidBody&) {}, true},
      {"gravity off", [](PhysicsScene&, RigidBody& body) { body.SetUseGravity(false); }, false},
      {"kinematic", [](PhysicsScene&, RigidBody& body) { body.SetKinematic(true); }, false},
      {"disabled", [](PhysicsScene&, RigidBody& body) { body.SetEnabled(false); }, false},
      {"inactive", [](PhysicsScene&, RigidBody& body) { body.Object().SetActive(false); }, false},
      {"game paused", [](PhysicsScene& s, RigidBody&) { s.World().Time().SetTimeScale(0.0f); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene scene;
    RigidBody& body = scene.Place<RigidBody>("nail", {0, 0, 0});
    c.setUp(scene, body);
    scene.game.Frames(60);
    const float y = body.GetTransform().Position().y;
    if (c.falls) {
      // Half of g t squared, give or take what stepping a sixtieth at a time adds.
      EXPECT_NEAR(y, -0.5f * 9.81f, 0.1f);
      EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);
    } else {
      // Compared exactly, since a body that is held must not drift at all.
      EXPECT_EQ(y, 0.0f);
    }
  }
}

TEST_F(PhysicsTest, ImpulsesAndForcesChangeVelocityByMass) {
  testing_support::ExpectErrorLines({
      "RigidBody on 'nail': the mass must be a positive number, kept 2.000000",
      "RigidBody on 'nail': ignored a non-finite impulse",
  });
  RigidBody& body = Place<RigidBody>("nail", {0, 0, 0});
  body.SetUseGravity(false);
  body.SetMass(2.0f);
  body.AddImpulse({0, 2, 5});
  // An impulse changes the velocity at once, before any step: (0, 2, 5) over a mass of 2 is (0, 1,
  // 2.5).
  ExpectNear(body.Velocity(), {0, 1, 2.5f});
  game.Seconds(1.0);
  ExpectNear(body.GetTransform().Position(), {0, 1, 2.5f});

  body.AddForce({120, 0, 0});  // over one sixtieth of a second: 2 N s on 2 kg, once
  // The second frame shows that the force is used up after one step; if it lasted, the velocity
  // would reach 2.
  game.Frames(2);
  EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);

  body.SetMass(0.0f);
  body.AddImpulse({kNaN, 0, 0});
  // Both refused calls leave the state alone: the mass stays 2 and the velocity stays 1.
  EXPECT_EQ(body.Mass(), 2.0f);
  EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);
  EXPECT_TRUE(DebugLog::Contains(engine::LogLevel::Error, "the mass must be a positive number"));
  EXPECT_TRUE(DebugLog::Contains(engine::LogLevel::Error, "non-finite impulse"));
}

TEST_F(PhysicsTest, FallingBodyEntersTheTriggerBelowIt) {
  Ball("tray", {0, 0, 0}, 0.5f, true);
  SphereCollider& tooth = Ball("tooth", {0, 3, 0}, 0.25f);
  tooth.Object().AddComponent<RigidBody>();
  // Half a second drops the tooth by about 1.25, to y = 1.75, still clear of the 0.75 at which the
  // radii of 0.5 and 0.25 meet.
  game.Frames(30);
  EXPECT_TRUE(TakeJournal().empty());
  game.Seconds(1.0);
  const auto journalled = TakeJournal();
  // The fall goes on past the touch, so stays may follow the enter; only the first line is fixed.
  ASSERT_GE(journalled.size(), 2u);
  EXPECT_EQ(journalled[0], "tray trigger enter tooth");
}

TEST_F(PhysicsTest, LongFrameCatchesUpInFixedStepsAndABadStepMovesNothing) {
  testing_support::ExpectErrorLines({"Physics: the fixed step must be a positive number of seconds; nothing moves"});
  // The count is taken first, so the checks measure only the steps run by the frames below.
  const int before = Query().FixedStepCount();
  World().Frame(0.1);
  // A tenth of a second holds six steps of a sixtieth.
  EXPECT_EQ(Query().FixedStepCount() - before, 6);
  World().Frame(10.0);
  // Ten seconds would need 600 steps, but only 21 are run and the rest of the time is dropped.
  EXPECT_EQ(Query().FixedStepCount() - before, 6 + 21) << "a stall is caught up for a third of a second only";

  // The last option is the fixed step, zero here. The body is free to fall, so only the refused
  // step can keep it at the origin.
  engine::World broken(engine::World::Options{{}, 1, 0.0f});
  RigidBody& stuck = broken.CreateObject("stuck").AddComponent<RigidBody>();
  broken.Frame(0.1);
  EXPECT_EQ(stuck.GetTransform().Position(), Vec3(0.0f));
  EXPECT_TRUE(DebugLog::Contains(engine::LogLevel::Error, "the fixed step must be a positive number"));
}

}  // namespace
