/*
 * Works out on the CPU where each blob shadow can fall, first as a world box and then as a
 * rectangle of pixels, and gathers blobs whose rectangles overlap. GroupBlobs drives this: every
 * blob passes through BlobReach and ProjectedRect, those off screen drop out, and the rest merge
 * until no two rectangles overlap. Nothing is kept between calls.
 */
#include "platform/render/BlobShadows.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool RectsOverlap(const ScreenRect& a, const ScreenRect& b) {
  // Strict comparisons, because x1 and y1 are excluded: columns 0 to 10 and 10 to 20 share no
  // pixel.
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

MeshBounds BlobReach(Vec4 blob) {
  const float radius = blob.w;
  // The shader: no shade above 0.25 radius over the floor, faded out at 4 + 2 radius below it,
  // spread 15 % wider per unit of depth.
  const float depth = 4.0f + 2.0f * radius;
  // Radius 1 gives depth 6 and spread 1.9, so the box runs from 6 below the blob to 0.25 above.
  const float spread = radius * (1.0f + 0.15f * depth);
  return {Vec3(blob.x - spread, blob.y - depth, blob.z - spread), Vec3(blob.x + spread, blob.y + 0.25f * radius, blob.z + spread)};
}

ScreenRect ProjectedRect(const MeshBounds& box, const Mat4& viewProjection, Vec2 size) {
  const ScreenRect whole{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
  // Starts inside out, so the first corner sets both ends.
  Vec2 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y, (i & 4) ? box.max.z : box.min.z);
    const Vec4 clip = viewProjection * Vec4(corner, 1.0f);
    if (clip.w <= 1e-4f) return whole;  // reaches behind the eye: no bound on screen
    const Vec2 ndc = Vec2(clip) / clip.w;
    lo = glm::min(lo, ndc);
    hi = glm::max(hi, ndc);
  }
  const auto pixel = [](float ndc, float extent) { return (ndc * 0.5f + 0.5f) * extent; };
  // At 100 pixels wide, -0.5 to 0.5 maps to 25 to 75 and widens to 24 to 76.
  ScreenRect r{static_cast<int>(std::floor(pixel(lo.x, size.x))) - 1, static_cast<int>(std::floor(pixel(lo.y, size.y))) - 1,
               static_cast<int>(std::ceil(pixel(hi.x, size.x))) + 1, static_cast<int>(std::ceil(pixel(hi.y, size.y))) + 1};
  r.x0 = std::max(r.x0, whole.x0);
  r.y0 = std::max(r.y0, whole.y0);
  r.x1 = std::min(r.x1, whole.x1);
  r.y1 = std::min(r.y1, whole.y1);
  // Clamping turns an off-screen box inside out; callers get a plain zero rectangle instead.
  return r.Empty() ? ScreenRect{} : r;
}

std::vector<BlobGroup> GroupBlobs(const std::vector<Vec4>& blobs, const Mat4& viewProjection, Vec2 size) {
  std::vector<BlobGroup> groups;
  for (const Vec4& blob : blobs) {
    BlobGroup g;
    g.blobs.push_back(blob);
    g.reaches.push_back(BlobReach(blob));
    g.rect = ProjectedRect(g.reaches.back(), viewProjection, size);
    if (g.rect.Empty()) continue;
    groups.push_back(std::move(g));
  }
  // Merge until no two patches overlap; a merged patch can reach a third, hence the restart.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < groups.size() && !merged; ++i)
      for (size_t j = i + 1; j < groups.size() && !merged; ++j) {
        if (!RectsOverlap(groups[i].rect, groups[j].rect)) continue;
        BlobGroup& a = groups[i];
        BlobGroup& b = groups[j];
        a.blobs.insert(a.blobs.end(), b.blobs.begin(), b.blobs.end());
        a.reaches.insert(a.reaches.end(), b.reaches.begin(), b.reaches.end());
        a.rect = Union(a.rect, b.rect);
        // Must follow the copying above, since erasing invalidates b. Setting merged then ends
        // both loops before j is used on the shifted list.
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
  }
  return groups;
}

bool BoxesOverlap(const MeshBounds& a, const MeshBounds& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
         b.min.z <= a.max.z;
}

}  // namespace engine
