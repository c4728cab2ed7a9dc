/*
 * Each frame the rope's particle positions are run through a spline and handed to the mesh
 * renderer on the same object as a strip. Nothing is kept between frames.
 */
#include "content/RopeStrip.h"

#include <algorithm>

#include "platform/fx/MeshRenderer.h"
#include "platform/rope/Rope.h"

namespace content {

using engine::Vec3;

std::vector<Vec3> SmoothThrough(std::span<const Vec3> points, int perSpan) {
  // Also keeps an empty span away from front() and from n - 1 below, which would wrap round.
  if (points.size() < 3 || perSpan <= 1) return {points.begin(), points.end()};
  const size_t n = points.size();
  std::vector<Vec3> out;
  out.reserve((n - 1) * static_cast<size_t>(perSpan) + 1);
  out.push_back(points.front());
  for (size_t i = 0; i + 1 < n; ++i) {
    // The ends have no neighbour beyond them: mirror the next point, so the curve leaves
    // the end heading for it.
    const Vec3 p1 = points[i], p2 = points[i + 1];
    const Vec3 p0 = i > 0 ? points[i - 1] : 2.0f * p1 - p2;
    const Vec3 p3 = i + 2 < n ? points[i + 2] : 2.0f * p2 - p1;
    // Starts at 1 because the span's first point is already in the list; at t = 1 the formula
    // gives exactly p2. Five points at 4 per span make 17.
    for (int k = 1; k <= perSpan; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(perSpan);
      const float t2 = t * t, t3 = t2 * t;
      out.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                            (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
    }
  }
  return out;
}

void RopeStrip::AfterFrame() {
  auto* rope = GetComponent<engine::Rope>();
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!rope || !renderer) return;
  renderer->SetStrip(SmoothThrough(rope->Points(), kPointsPerSpan), rope->thickness * 2.0f);
}

}  // namespace content
