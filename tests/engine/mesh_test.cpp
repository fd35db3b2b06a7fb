/*
 * Checks the built-in shapes, meshes filled by hand and the bending of skinned renderers by blend
 * shapes. The shapes go through one parameterised test of winding, normals, bounds and texture
 * coordinates. Hand-made meshes need vertices before triangles or blend shapes, since both are
 * checked against the vertex count. A renderer combines its own weights with the shared mesh to
 * give the drawn positions, leaving the mesh untouched.
 */
#include "engine/mesh.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/debug_log.h"
#include "engine/mesh_renderer.h"
#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// One shape with the bounds it should have. The facing is read only when twoSided is set, so
// closed shapes leave it empty.
struct ShapeCase {
  std::string name;
  std::shared_ptr<Mesh> mesh;
  Vec3 size;
  bool twoSided;
  Vec3 flatFacing;  // for flat shapes, the side every triangle faces
};

class PrimitiveTest : public ::testing::TestWithParam<ShapeCase> {};

// Backface culling hides every triangle that winds the wrong way, so a closed shape must
// have each of its triangles facing away from its centre and its normals agreeing.
TEST_P(PrimitiveTest, TrianglesFaceOutwardsWithMatchingNormalsAndTextureCoordinates) {
  const ShapeCase& shape = GetParam();
  const Mesh& mesh = *shape.mesh;
  // Without this, an empty mesh would pass, because the loop over triangles would check nothing.
  ASSERT_GT(mesh.TriangleCount(), 0);
  EXPECT_EQ(mesh.TwoSided(), shape.twoSided);
  const Vec3 size = mesh.LocalBounds().Size();
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(size[axis], shape.size[axis], 1e-4f) << "axis " << axis;
  // The bounds must be centred on the origin because the loop below uses a triangle's centroid,
  // measured from the origin, as its outward direction.
  EXPECT_NEAR(glm::length(mesh.LocalBounds().Center()), 0.0f, 1e-4f);

  const auto& p = mesh.Positions();
  const auto& n = mesh.Normals();
  const auto& t = mesh.Triangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    // The cross product of two edges points to the side given by the winding, and its length is
    // twice the triangle's area, so one value serves both the area and the facing check.
    const Vec3 face = glm::cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
    ASSERT_GT(glm::length(face), 0.0f) << "triangle " << i / 3 << " has no area";
    const Vec3 centroid = (p[t[i]] + p[t[i + 1]] + p[t[i + 2]]) / 3.0f;
    // A flat shape's centroids lie in its own plane, at right angles to the face, so their dot
    // product would be zero and say nothing; the expected side is given by hand instead.
    const Vec3 outwards = shape.twoSided ? shape.flatFacing : centroid;
    EXPECT_GT(glm::dot(face, outwards), 0.0f) << "triangle " << i / 3 << " faces inwards";
    for (size_t k = 0; k < 3; ++k) {
      // A positive dot product allows anything under 90 degrees, so smooth normals on round shapes
      // pass although they differ from the flat face.
      EXPECT_GT(glm::dot(n[t[i + k]], face), 0.0f) << "normal of vertex " << t[i + k] << " disagrees with its face";
    }
  }
  for (const Vec3& normal : n) EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
  for (const Vec2& uv : mesh.Uvs()) {
    EXPECT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f) << uv.x << ", " << uv.y;
  }
}

// Sizes follow from the arguments: a cylinder of radius 0.5 and height 3 measures 1 by 3 by 1. The
// short capsule asks for a height of 0.2, less than its diameter of 1, and is expected to come out
// 1 high, as a sphere.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(ShapeCase{"Quad", Mesh::Quad(2.0f, 1.0f), {2.0f, 1.0f, 0.0f}, true, -kForward},
                      ShapeCase{"Disc", Mesh::Disc(1.0f, 16), {2.0f, 0.0f, 2.0f}, true, kUp},
                      ShapeCase{"Cube", Mesh::Cube({1.0f, 2.0f, 3.0f}), {1.0f, 2.0f, 3.0f}, false, {}},
                      ShapeCase{"Sphere", Mesh::Sphere(0.5f, 12, 6), {1.0f, 1.0f, 1.0f}, false, {}},
                      ShapeCase{"Cylinder", Mesh::Cylinder(0.5f, 3.0f, 8), {1.0f, 3.0f, 1.0f}, false, {}},
                      ShapeCase{"Capsule", Mesh::Capsule(0.5f, 3.0f, 8, 3), {1.0f, 3.0f, 1.0f}, false, {}},
                      ShapeCase{"ShortCapsuleIsASphere", Mesh::Capsule(0.5f, 0.2f, 8, 3), {1.0f, 1.0f, 1.0f}, false, {}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(MeshTest, QuadShowsItsTextureUprightToACameraLookingAlongZ) {
  const auto quad = Mesh::Quad();
  const auto& p = quad->Positions();
  const auto& uv = quad->Uvs();
  for (size_t i = 0; i < p.size(); ++i) {
    // The default quad is one unit wide and centred, so x runs from -0.5 to 0.5 and u from 0 to 1.
    // The v line flips y: the top at 0.5 gives 0 and the bottom at -0.5 gives 1.
    EXPECT_FLOAT_EQ(uv[i].x, p[i].x + 0.5f);  // left edge u = 0
    EXPECT_FLOAT_EQ(uv[i].y, 0.5f - p[i].y);  // top edge v = 0, the texture's first row
  }
}

TEST(MeshTest, CountsTooSmallForTheShapeAreRaisedToTheLeast) {
  EXPECT_EQ(Mesh::Sphere(1.0f, 0, -4)->TriangleCount(), Mesh::Sphere(1.0f, 3, 2)->TriangleCount());
  // One segment is raised to three, each giving one triangle.
  EXPECT_EQ(Mesh::Disc(1.0f, 1)->TriangleCount(), 3);
  // Two segments become three: two triangles for each side wall plus three for each end cap, 12 in
  // all.
  EXPECT_EQ(Mesh::Cylinder(1.0f, 1.0f, 2)->TriangleCount(), 3 * 2 + 3 + 3);
}

TEST(MeshTest, BadSizesBecomeOneWithAnErrorLine) {
  testing_support::ExpectErrorLines({
      "Mesh Cube: size nan is not positive; using 1",
      "Mesh Cube: size -2.000000 is not positive; using 1",
  });
  DebugLog::Clear();
  // NaN and -2 are each replaced by 1 with a line of their own; the third size is valid. NaN fails
  // any ordered comparison, so a check written only as "less than or equal to zero" would let it
  // through.
  const auto cube = Mesh::Cube({std::numeric_limits<float>::quiet_NaN(), -2.0f, 1.0f});
  EXPECT_EQ(cube->LocalBounds().Size(), Vec3(1.0f));
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 2u);
}

// A mesh built by hand: one triangle, vertices 0..2.
class HandMeshTest : public ::testing::Test {
 protected:
  // Sets vertices but no triangles, so each test decides when and with which indices the mesh gets
  // them.
  void SetUp() override {
    DebugLog::Clear();
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
  }
  std::shared_ptr<Mesh> mesh = Mesh::Create("hand");
};

TEST_F(HandMeshTest, MissingNormalsAreWorkedOutFromTheTrianglesAndWrongLengthsAreRefused) {
  testing_support::ExpectErrorLines({
      "Mesh \"hand\": 1 normals for 3 vertices; working them out",
      "Mesh \"hand\": 1 texture coordinates for 3 vertices; using zero",
  });
  // The edges from vertex 0 are (0, 1, 0) and (1, 1, 0); their cross product is (0, 0, -1), hence
  // the normal -kForward on all three vertices.
  mesh->SetTriangles({0, 1, 2});
  for (const Vec3& normal : mesh->Normals()) EXPECT_EQ(normal, -kForward);
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 0u);

  // The vertex count is still 3, so the triangles stay and the normals can be worked out again
  // without another SetTriangles. The single kUp is discarded as a whole, not used for vertex 0.
  mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {kUp}, {{0, 0}});
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "1 normals for 3 vertices"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "1 texture coordinates for 3 vertices"));
  EXPECT_EQ(mesh->Normals(), std::vector<Vec3>(3, -kForward));
  EXPECT_EQ(mesh->Uvs(), std::vector<Vec2>(3, Vec2{0.0f}));
}

TEST_F(HandMeshTest, TrianglesOutsideTheVerticesOrCutShortAreDropped) {
  testing_support::ExpectErrorLines({
      "Mesh \"hand\": 11 indices do not make whole triangles; the last are dropped",
      "Mesh \"hand\": 2 triangles point outside the 3 vertices and are dropped",
      "Mesh \"hand\": sub-mesh -1 is outside 0..31",
  });
  // Eleven indices make three triangles with 0 and 1 left over. Of the three, (0, 2, 3) and (2, 1,
  // -1) point outside vertices 0 to 2, so only the first is kept.
  mesh->SetTriangles({0, 1, 2, 0, 2, 3, 2, 1, -1, 0, 1});
  EXPECT_EQ(mesh->Triangles(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "do not make whole triangles"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "2 triangles point outside the 3 vertices"));

  mesh->SetTriangles({0, 1, 2}, -1);
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "sub-mesh -1"));
  // Reading a sub-mesh that was not filled gives an empty list and does not create it; the count
  // stays at 1.
  EXPECT_TRUE(mesh->Triangles(5).empty());
  EXPECT_EQ(mesh->SubMeshCount(), 1);
}

TEST_F(HandMeshTest, NonFinitePositionsAreZeroedAndANewVertexCountStartsANewShape) {
  testing_support::ExpectErrorLines({"Mesh \"hand\": 1 non-finite positions set to zero"});
  mesh->SetTriangles({0, 1, 2});
  ASSERT_EQ(mesh->AddBlendShape("bend", std::vector<Vec3>(3, kUp)), 0);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Four vertices replace three, so the old triangles and blend shape no longer fit and are
  // dropped, even though the triangle's indices would still be in range.
  mesh->SetVertices({{nan, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  EXPECT_EQ(mesh->Positions()[0], Vec3(0.0f));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "1 non-finite positions"));
  EXPECT_EQ(mesh->TriangleCount(), 0);
  EXPECT_EQ(mesh->BlendShapeCount(), 0);
}

TEST_F(HandMeshTest, BlendShapesMustMatchTheVertices) {
  // The text stops before the shape's name, so this one entry stands for all three refusals below.
  testing_support::ExpectErrorLines({"Mesh \"hand\": blend shape \""});
  EXPECT_EQ(mesh->AddBlendShape("short", {kUp}), -1);
  EXPECT_EQ(mesh->AddBlendShape("bad normals", std::vector<Vec3>(3, kUp), {kUp}), -1);
  EXPECT_EQ(mesh->AddBlendShape("nan", {kUp, kUp, Vec3{std::numeric_limits<float>::infinity()}}), -1);
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 3u);
  // The first accepted shape gets index 0, which shows that the refused ones took up no index.
  EXPECT_EQ(mesh->AddBlendShape("lift", std::vector<Vec3>(3, kUp)), 0);
  EXPECT_EQ(mesh->AddBlendShape("push", std::vector<Vec3>(3, kRight)), 1);
  EXPECT_EQ(mesh->BlendShapeIndex("push"), 1);
  EXPECT_EQ(mesh->BlendShapeIndex("twist"), -1);
  EXPECT_EQ(mesh->GetBlendShape(2), nullptr);
}

TEST_F(HandMeshTest, DeformAddsEachShapeInProportionToItsWeight) {
  mesh->SetTriangles({0, 1, 2});
  mesh->AddBlendShape("lift", std::vector<Vec3>(3, Vec3{0, 2, 0}));
  mesh->AddBlendShape("turn", std::vector<Vec3>(3, Vec3{0}), std::vector<Vec3>(3, Vec3{0, 0, 2}));
  std::vector<Vec3> positions, normals;
  // Weights are percentages: 25 adds a quarter of the 2-unit lift, taking vertex 1 from y = 1 to
  // 1.5, while 100 applies the turn in full.
  const std::vector<float> weights{25.0f, 100.0f};
  mesh->Deform(weights, positions, normals);
  EXPECT_EQ(positions[1], Vec3(0, 1.5f, 0));
  // -Z plus twice +Z is +Z, brought back to unit length.
  EXPECT_EQ(normals[0], kForward);
  // The vectors still hold the bent result, so getting the plain positions back shows that Deform
  // overwrites its output instead of adding to it.
  mesh->Deform({}, positions, normals);
  EXPECT_EQ(positions, mesh->Positions());
}

// The brush's bristles: a skinned renderer whose shape 0 bends vertex 2 sideways.
class BlendShapeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto mesh = Mesh::Create("bristles");
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}});
    mesh->SetTriangles({0, 1, 2});
    // Only vertex 2 has an offset, one unit along x, so the tip's drawn x equals the weight
    // divided by 100.
    mesh->AddBlendShape("bend", {Vec3{0}, Vec3{0}, Vec3{1, 0, 0}});
    bristles.SetSharedMesh(mesh);
    DebugLog::Clear();
  }

  testing_support::TestWorld game;
  SkinnedMeshRenderer& bristles = game.World().CreateObject("Bristles").AddComponent<SkinnedMeshRenderer>();
};

TEST_F(BlendShapeTest, WeightsAreClampedToTheirRangeAndMoveTheDrawnVertices) {
  struct Case {
    float asked, kept, tipX;
  };
  // 250 is held at 100 and -20 at 0, and 12.5 shows that fractions survive. The cases run on one
  // renderer, so each result must replace the last one and not build on it.
  for (const Case c : {Case{50, 50, 0.5f}, Case{100, 100, 1}, Case{250, 100, 1}, Case{-20, 0, 0}, Case{12.5f, 12.5f, 0.125f}}) {
    bristles.SetBlendShapeWeight(0, c.asked);
    EXPECT_FLOAT_EQ(bristles.GetBlendShapeWeight(0), c.kept) << "asked " << c.asked;
    EXPECT_FLOAT_EQ(bristles.DrawnPositions()[2].x, c.tipX) << "asked " << c.asked;
    EXPECT_EQ(bristles.DrawnPositions()[1], Vec3(0, 1, 0));
  }
  EXPECT_EQ(bristles.SharedMesh()->Positions()[2], Vec3(0, 2, 0)) << "the shared mesh itself never bends";
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 0u);
}

TEST_F(BlendShapeTest, AnIndexWithoutAShapeOrANonNumberIsLoggedAndChangesNothing) {
  testing_support::ExpectErrorLines({
      "Bristles (SkinnedMeshRenderer): change of blend shape",
      "Bristles (SkinnedMeshRenderer): read of blend shape 3, but the mesh has 1",
      "Bristles (SkinnedMeshRenderer): ignored a weight that is not a number for blend shape 0",
  });
  // A weight other than zero is set first so that the checks at the end can tell a kept value from
  // a reset one.
  bristles.SetBlendShapeWeight(0, 40);
  bristles.SetBlendShapeWeight(1, 100);
  bristles.SetBlendShapeWeight(-1, 100);
  EXPECT_EQ(bristles.GetBlendShapeWeight(3), 0.0f);
  bristles.SetBlendShapeWeight(0, std::numeric_limits<float>::quiet_NaN());
  // Two changes, at 1 and -1, one read at 3 and the NaN weight.
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 4u);
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "Bristles (SkinnedMeshRenderer): change of blend shape 1, but the mesh has 1"));
  EXPECT_FLOAT_EQ(bristles.GetBlendShapeWeight(0), 40);
  EXPECT_FLOAT_EQ(bristles.DrawnPositions()[2].x, 0.4f);
}

TEST_F(BlendShapeTest, DrawnVerticesFollowChangesToTheMeshAndShapesAddedLater) {
  bristles.SetBlendShapeWeight(0, 100);
  // Reading the positions here makes the renderer work them out once, so the later reads would
  // expose a result kept from before the mesh changed.
  ASSERT_FLOAT_EQ(bristles.DrawnPositions()[2].x, 1.0f);
  auto mesh = bristles.SharedMesh();
  mesh->AddBlendShape("lift", std::vector<Vec3>(3, Vec3{0, 0, 1}));
  // Index 1 did not exist when the mesh was assigned, yet its weight is accepted. Vertex 0 is
  // untouched by the bend, so half the lift gives z = 0.5 exactly.
  bristles.SetBlendShapeWeight(1, 50);
  EXPECT_EQ(bristles.DrawnPositions()[0], Vec3(0, 0, 0.5f));

  bristles.SetSharedMesh(Mesh::Quad());
  EXPECT_EQ(bristles.DrawnPositions(), Mesh::Quad()->Positions());
  EXPECT_EQ(bristles.BlendShapeCount(), 0);
  // With no mesh there is nothing to draw, so the list is empty instead of keeping the quad's
  // positions.
  bristles.SetSharedMesh(nullptr);
  EXPECT_TRUE(bristles.DrawnPositions().empty());
}

}  // namespace
}  // namespace engine
