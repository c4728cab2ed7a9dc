/*
 * Checks generated geometry by measuring it instead of comparing vertex lists: bounds give the
 * size, winding against normals gives the facing, and signed volume shows that a surface is closed
 * and turned outwards. The primitives and road ribbons go through the same helpers, so a builder
 * may change its vertex count and still pass, except where a test names vertices by index. The
 * last tests cover the mesh type itself: identity, revision, appending and validity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/fx/PrimitiveMeshes.h"
#include "platform/fx/RoadRibbon.h"
#include "platform/math/Rotation.h"

using namespace engine;

namespace {

// Follows the winding order a, b, c and is not normalised: its length is twice the triangle's
// area, which lets the caller recognise triangles without area.
Vec3 FaceNormal(const Mesh& m, size_t t) {
  const Vec3 a = m.positions[m.indices[3 * t]], b = m.positions[m.indices[3 * t + 1]], c = m.positions[m.indices[3 * t + 2]];
  return glm::cross(b - a, c - a);
}

// Triangles whose front (by winding) disagrees with their vertex normals: each one would be
// culled when seen from outside, or lit from the wrong side.
int WrongWayTriangles(const Mesh& m) {
  int wrong = 0;
  for (size_t t = 0; t < m.TriangleCount(); ++t) {
    const Vec3 n = m.normals[m.indices[3 * t]] + m.normals[m.indices[3 * t + 1]] + m.normals[m.indices[3 * t + 2]];
    const Vec3 f = FaceNormal(m, t);
    // A triangle with almost no area has no reliable direction, so it is skipped rather than
    // counted as wrong.
    if (glm::length(f) > 1e-9f && glm::dot(f, n) <= 0.0f) ++wrong;
  }
  return wrong;
}

// Six times the enclosed volume: positive when every face of a closed mesh points outwards.
float SignedVolume(const Mesh& m) {
  double v = 0.0;
  for (size_t t = 0; t < m.TriangleCount(); ++t) {
    const Vec3 a = m.positions[m.indices[3 * t]], b = m.positions[m.indices[3 * t + 1]], c = m.positions[m.indices[3 * t + 2]];
    // Each term is six times the signed volume of the tetrahedron between the origin and the
    // triangle. In a closed mesh the parts outside the shape cancel, so it does not matter where
    // the origin lies.
    v += glm::dot(a, glm::cross(b, c));
  }
  // The division turns the sum into the volume itself: a box with sides of 1 gives 1, and the same
  // box with its faces turned inwards gives -1.
  return static_cast<float>(v / 6.0);
}

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Expected bounds and volume of one primitive at its built-in size, before any object scale.
struct PrimitiveCase {
  PrimitiveType type;
  Vec3 min, max;
  float volume;  // 0: an open surface
};

}  // namespace

TEST(Primitives, ShapesHaveTheUsualSizesAndFaceOutwards) {
  const float pi = 3.14159265f;
  const PrimitiveCase cases[] = {
      {PrimitiveType::Box, Vec3(-0.5f), Vec3(0.5f), 1.0f},
      {PrimitiveType::Sphere, Vec3(-0.5f), Vec3(0.5f), 4.0f / 3.0f * pi * 0.125f},
      {PrimitiveType::Capsule, Vec3(-0.5f, -1.0f, -0.5f), Vec3(0.5f, 1.0f, 0.5f), pi * 0.25f * 1.0f + 4.0f / 3.0f * pi * 0.125f},
      {PrimitiveType::Cylinder, Vec3(-0.5f, -1.0f, -0.5f), Vec3(0.5f, 1.0f, 0.5f), pi * 0.25f * 2.0f},
      {PrimitiveType::Plane, Vec3(-5.0f, 0.0f, -5.0f), Vec3(5.0f, 0.0f, 5.0f), 0.0f},
  };
  for (const PrimitiveCase& c : cases) {
    SCOPED_TRACE(PrimitiveName(c.type));
    const std::shared_ptr<const Mesh>& m = PrimitiveMesh(c.type);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->IsValid());
    ASSERT_FALSE(m->Empty());
    EXPECT_EQ(WrongWayTriangles(*m), 0);
    const MeshBounds b = m->ComputeBounds();
    ExpectNear(b.min, c.min, 1e-3f);
    ExpectNear(b.max, c.max, 1e-3f);
    for (const Vec3& n : m->normals) {
      EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    }
    if (c.volume > 0.0f) {
      // Flat facets only approximate a round surface, hence the 6 percent of room. For the
      // capsule, 0.785 for the middle and 0.524 for the two caps make 1.309, so it may be off by
      // about 0.079.
      EXPECT_NEAR(SignedVolume(*m), c.volume, c.volume * 0.06f) << "closed, faces outwards";
    }
  }
  EXPECT_EQ(PrimitiveMesh(PrimitiveType::None), nullptr);
  EXPECT_EQ(PrimitiveMesh(PrimitiveType::Box), PrimitiveMesh(PrimitiveType::Box)) << "built once, shared";
}

TEST(RoadRibbonTest, StraightRoadIsABarUnderItsPath) {
  const std::vector<Vec3> points{Vec3(0, 0, 0), Vec3(0, 0, 5), Vec3(0, 0, 10)};
  const std::vector<Quat> rotations(3, kIdentityRotation);
  const Mesh m = BuildRoadRibbon(points, rotations, 4.0f, 0.5f);
  ASSERT_TRUE(m.IsValid());
  const MeshBounds b = m.ComputeBounds();
  // The path runs along the middle of the top face: a width of 4 gives x from -2 to 2, and the
  // thickness of 0.5 goes downwards only.
  ExpectNear(b.min, Vec3(-2.0f, -0.5f, 0.0f));
  ExpectNear(b.max, Vec3(2.0f, 0.0f, 10.0f));
  EXPECT_EQ(WrongWayTriangles(m), 0);
  EXPECT_NEAR(SignedVolume(m), 4.0f * 0.5f * 10.0f, 1e-3f) << "closed: top, bottom, sides, end caps, all outwards";
  // Standing on the road: the faces at the top look up.
  int up = 0;
  for (size_t i = 0; i < m.positions.size(); ++i) {
    if (m.positions[i].y == 0.0f && m.normals[i].y > 0.99f) ++up;
  }
  // Three sections with a left and a right edge vertex each give at least 6. The builder is free
  // to add more.
  EXPECT_GE(up, 6);
}

TEST(RoadRibbonTest, SectionsFollowEachPointsRotation) {
  // A road that turns right by 90 degrees and banks 30 degrees at its end.
  const Quat turned = EulerRotation(Vec3(0.0f, 90.0f, 30.0f));
  const std::vector<Vec3> points{Vec3(0, 0, 0), Vec3(10, 0, 10)};
  const std::vector<Quat> rotations{kIdentityRotation, turned};
  const Mesh m = BuildRoadRibbon(points, rotations, 2.0f, 0.0f);
  ASSERT_EQ(m.positions.size(), 4u) << "a flat ribbon is only its top";
  // Each section adds its left vertex and then its right one, so indices 2 and 3 belong to the
  // second point. With a width of 2 they lie one unit to either side along the rotated X axis,
  // which carries both the turn and the bank.
  ExpectNear(m.positions[2], points[1] - turned * Vec3(1, 0, 0));
  ExpectNear(m.positions[3], points[1] + turned * Vec3(1, 0, 0));
  ExpectNear(m.normals[3], turned * Vec3(0, 1, 0));
  EXPECT_EQ(WrongWayTriangles(m), 0);
}

TEST(RoadRibbonTest, TooFewPointsOrMismatchedArrays) {
  const std::vector<Vec3> one{Vec3(0.0f)};
  const std::vector<Quat> rot(5, kIdentityRotation);
  EXPECT_TRUE(BuildRoadRibbon(one, rot, 4.0f, 0.5f).Empty());
  EXPECT_TRUE(BuildRoadRibbon({}, {}, 4.0f, 0.5f).Empty());
  // Five points, three rotations: the road stops at the third point.
  const std::vector<Vec3> five{Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, 2), Vec3(0, 0, 3), Vec3(0, 0, 4)};
  const std::vector<Quat> three(3, kIdentityRotation);
  const Mesh m = BuildRoadRibbon(five, three, 4.0f, 0.5f);
  // Only points that have a rotation are used: min(5, 3) = 3 points, at z = 0, 1 and 2.
  EXPECT_NEAR(m.ComputeBounds().max.z, 2.0f, 1e-5f);
}

TEST(MeshType, CopiesAreNewMeshesAndEditsAreCounted) {
  Mesh a = BuildBoxMesh(Vec3(1.0f));
  const Mesh b = a;
  EXPECT_NE(a.Id(), b.Id()) << "the renderer must not confuse a copy with its original";
  const uint64_t revision = a.Revision();
  a.MarkChanged();
  EXPECT_GT(a.Revision(), revision);

  Mesh withColors;
  withColors.AddVertex(Vec3(0, 0, 0), Vec3(0, 1, 0));
  withColors.AddVertex(Vec3(1, 0, 0), Vec3(0, 1, 0));
  withColors.AddVertex(Vec3(0, 0, 1), Vec3(0, 1, 0));
  withColors.colors.assign(3, Vec4(1, 0, 0, 1));
  // The order 0, 2, 1 makes the front face +Y, in agreement with the normals, as Z cross X is Y.
  withColors.AddTriangle(0, 2, 1);
  Mesh joined = BuildBoxMesh(Vec3(1.0f));
  const size_t boxVertices = joined.positions.size();
  joined.Append(withColors);
  ASSERT_TRUE(joined.IsValid()) << "colours padded for the box's vertices";
  // Appended indices are shifted by the vertices already there, so the last index, 1, becomes
  // boxVertices + 1.
  EXPECT_EQ(joined.indices.back(), static_cast<uint32_t>(boxVertices + 1));
  // The box had no colours, so its vertices are filled with white before the appended red ones
  // follow.
  EXPECT_EQ(joined.colors.front(), Vec4(1.0f));
  EXPECT_EQ(joined.colors.back(), Vec4(1, 0, 0, 1));
}

TEST(MeshType, InvalidMeshesAreRecognised) {
  Mesh m;
  m.AddVertex(Vec3(0.0f), Vec3(0, 1, 0));
  // Only vertex 0 exists, so index 3 points past the end.
  m.AddTriangle(0, 0, 3);
  EXPECT_FALSE(m.IsValid()) << "index out of range";
  Mesh n;
  n.positions.push_back(Vec3(0.0f));
  EXPECT_FALSE(n.IsValid()) << "a position without a normal";
}
