#pragma once
#include <vector>

#include "platform/fx/Mesh.h"
#include "platform/math/Math.h"

namespace engine {

// Where blob shadows can fall, worked out on the CPU so the shadow pass only redraws the
// surfaces near a caster, and only inside the caster's patch of screen. A blob is the caster's
// centre x, lowest y, centre z and radius.

// The world box outside which a blob darkens nothing: below the caster down to where its shadow
// has faded out, a little above its floor, and as wide as the shadow spreads at that depth.
// The shadow shader's falloff and this box go together: change one, change both.
MeshBounds BlobReach(Vec4 blob);

// A patch of the screen in pixels, x0 and y0 included, x1 and y1 not (GL's window space, y up).
struct ScreenRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// The pixels a world box can cover, a pixel wider all round; the whole screen when the box
// reaches behind the eye, nothing when it is wholly off screen.
ScreenRect ProjectedRect(const MeshBounds& box, const Mat4& viewProjection, Vec2 size);

// Blobs whose patches of screen overlap, drawn together: each pixel is darkened once, by the
// darkest shadow over it, as if all blobs were drawn at once.
struct BlobGroup {
  std::vector<Vec4> blobs;
  std::vector<MeshBounds> reaches;  // BlobReach of each blob
  ScreenRect rect;                  // covers every blob's patch
};
std::vector<BlobGroup> GroupBlobs(const std::vector<Vec4>& blobs, const Mat4& viewProjection, Vec2 size);

// Whether two world boxes overlap (touching counts).
bool BoxesOverlap(const MeshBounds& a, const MeshBounds& b);

}  // namespace engine
