// Where the renderer looks for blob shadows: the box a blob can darken, the patch of screen it
// can reach, and which blobs share a patch.
#include "platform/render/BlobShadows.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

namespace {

const Vec2 kScreen(540, 960);

// Looking down +Z from z = -10, as the probe camera does.
Mat4 ViewProjection() {
  const Mat4 view = glm::lookAtLH(Vec3(0, 0, -10), Vec3(0, 0, 0), Vec3(0, 1, 0));
  // The view is left-handed, so clip.w is the distance in front of the eye, z + 10 for a world
  // point, and is negative behind it.
  return glm::perspectiveLH_NO(glm::radians(60.0f), kScreen.x / kScreen.y, 0.1f, 200.0f) * view;
}

// Maps -1..1 onto the screen, so the world origin lands on pixel (270, 480). It divides by w
// unchecked, so the point must lie in front of the eye.
glm::ivec2 Pixel(Vec3 world) {
  const Vec4 clip = ViewProjection() * Vec4(world, 1.0f);
  const Vec2 ndc = Vec2(clip) / clip.w;
  return glm::ivec2((ndc * 0.5f + 0.5f) * kScreen);
}

// x1 and y1 are exclusive, so the whole screen is 0, 0, 540, 960.
bool Contains(const ScreenRect& r, glm::ivec2 p) { return p.x >= r.x0 && p.x < r.x1 && p.y >= r.y0 && p.y < r.y1; }

}  // namespace

TEST(BlobShadows, TheReachCoversTheFloorUnderTheBodyAndStopsJustAboveIt) {
  // The first three numbers are the spot on the floor and the last is the radius, so x = 2.4 is
  // within reach and x = 4 is not.
  const Vec4 blob(2.0f, 1.0f, -3.0f, 0.5f);
  const MeshBounds reach = BlobReach(blob);
  // A box whose min and max are the same point turns the overlap test into a point test.
  const auto inside = [&](Vec3 p) { return BoxesOverlap(reach, MeshBounds{p, p}); };
  EXPECT_TRUE(inside(Vec3(2.0f, 1.0f, -3.0f))) << "the body's own floor";
  EXPECT_TRUE(inside(Vec3(2.0f, -2.0f, -3.0f))) << "a road well below a jump";
  EXPECT_TRUE(inside(Vec3(2.4f, 0.9f, -3.0f))) << "the blob's edge";
  EXPECT_FALSE(inside(Vec3(2.0f, 1.5f, -3.0f))) << "above the body";
  EXPECT_FALSE(inside(Vec3(2.0f, -5.1f, -3.0f))) << "where the shadow has faded out";
  EXPECT_FALSE(inside(Vec3(4.0f, 1.0f, -3.0f))) << "beside it";
}

TEST(BlobShadows, APatchCoversItsBoxOnScreenOrAllOfItOrNone) {
  struct Case {
    const char* what;
    MeshBounds box;
    bool whole;
    bool empty;
  };
  // With the eye at z = -10, the second box spans it and the last lies behind it. Corners there
  // have no usable projection, so the whole screen is expected rather than an empty patch.
  const Case cases[] = {
      {"in front", {Vec3(-1, -1, 0), Vec3(1, 1, 2)}, false, false},
      {"reaching behind the eye", {Vec3(-1, -1, -12), Vec3(1, 1, 2)}, true, false},
      {"off to the side", {Vec3(60, -1, 0), Vec3(62, 1, 2)}, false, true},
      {"wholly behind the eye", {Vec3(-1, -1, -20), Vec3(1, 1, -15)}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScreenRect r = ProjectedRect(c.box, ViewProjection(), kScreen);
    EXPECT_EQ(r.Empty(), c.empty);
    EXPECT_EQ(r.x0 == 0 && r.y0 == 0 && r.x1 == 540 && r.y1 == 960, c.whole);
    if (c.empty || c.whole) continue;
    for (int i = 0; i < 8; ++i) {
      const Vec3 corner((i & 1) ? c.box.max.x : c.box.min.x, (i & 2) ? c.box.max.y : c.box.min.y,
                        (i & 4) ? c.box.max.z : c.box.min.z);
      EXPECT_TRUE(Contains(r, Pixel(corner))) << "corner " << i;
    }
    // A full-screen rect would pass the corner loop too. Here the near corners at x = -1 and 1
    // land near pixels 187 and 353.
    EXPECT_GT(r.x0, 0);
    EXPECT_LT(r.x1, 540) << "a patch, not the screen";
  }
}

TEST(BlobShadows, BlobsShareAPatchWhereTheirPatchesOverlapEvenThroughAThird) {
  const Mat4 vp = ViewProjection();
  struct Case {
    const char* what;
    std::vector<Vec4> blobs;
    size_t groups;
  };
  // The chain lists its ends first, x = -3 and 3, which alone make two groups, as in "far apart".
  // The links follow from -2.25 to 2.25 in steps of 0.75, so the ends must still merge after
  // starting out separate.
  const Case cases[] = {
      {"none", {}, 0},
      {"one", {Vec4(0, 0, 5, 0.3f)}, 1},
      {"far apart", {Vec4(-3, 0, 5, 0.3f), Vec4(3, 0, 5, 0.3f)}, 2},
      {"side by side", {Vec4(0, 0, 5, 0.3f), Vec4(0.5f, 0, 5, 0.3f)}, 1},
      {"a chain", {Vec4(-3, 0, 5, 0.3f), Vec4(3, 0, 5, 0.3f), Vec4(-2.25f, 0, 5, 0.3f), Vec4(-1.5f, 0, 5, 0.3f),
                   Vec4(-0.75f, 0, 5, 0.3f), Vec4(0, 0, 5, 0.3f), Vec4(0.75f, 0, 5, 0.3f), Vec4(1.5f, 0, 5, 0.3f),
                   Vec4(2.25f, 0, 5, 0.3f)}, 1},
      {"one off screen", {Vec4(0, 0, 5, 0.3f), Vec4(90, 0, 5, 0.3f)}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<BlobGroup> groups = GroupBlobs(c.blobs, vp, kScreen);
    ASSERT_EQ(groups.size(), c.groups);
    size_t blobs = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
      blobs += groups[i].blobs.size();
      ASSERT_EQ(groups[i].reaches.size(), groups[i].blobs.size());
      for (size_t j = i + 1; j < groups.size(); ++j) {
        const ScreenRect &a = groups[i].rect, &b = groups[j].rect;
        // Rects are half-open, so two that merely share an edge pass.
        EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) << "no pixel darkened twice";
      }
      for (const MeshBounds& reach : groups[i].reaches) {
        const ScreenRect own = ProjectedRect(reach, vp, kScreen);
        EXPECT_TRUE(own.x0 >= groups[i].rect.x0 && own.x1 <= groups[i].rect.x1 && own.y0 >= groups[i].rect.y0 &&
                    own.y1 <= groups[i].rect.y1);
      }
    }
    // The sum catches a blob lost or counted twice in merging. The one at x = 90 reaches no pixel
    // and belongs to no group.
    EXPECT_EQ(blobs, std::string(c.what) == "one off screen" ? 1u : c.blobs.size());
  }
}
