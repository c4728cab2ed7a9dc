/*
 * Samples a path and turns the samples into road: a ribbon to draw, triangles to walk on, trigger
 * boxes, and boxes for walls along the sides. The Build functions only compute data, in the path
 * object's local space. The Attach functions then make components and child objects from that data
 * with local poses, so the object they are given must share the path object's frame for the pieces
 * to line up.
 */
#include "content/RoadGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/RoadRibbon.h"
#include "platform/math/Rotation.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"

namespace content {

using engine::Vec3;

namespace {

// The path's samples between two distances, in the path object's local space (none for an
// empty stretch).
engine::PathSamples SamplesBetween(const engine::BezierPath& path, float from, float to, float spacing = kRoadSampleSpacing) {
  // The test clamps the range to the path, so the default end of 1e30 means the path's end, and a
  // range that is reversed or lies wholly off the path gives no samples.
  if (std::min(path.Length(), to) <= std::max(0.0f, from)) return {};
  return path.SamplePoints(spacing, engine::PathSpace::Local, from, to);
}

}  // namespace

RoadGeometry BuildRoadGeometry(const engine::BezierPath& path, float width, float thickness, float from, float to) {
  RoadGeometry g;
  const engine::PathSamples samples = SamplesBetween(path, from, to);
  g.renderMesh = std::make_shared<engine::Mesh>(engine::BuildRoadRibbon(samples.points, samples.rotations, width, thickness));

  // The shorter of the two lists sets the count, so an index below n is valid in both.
  const size_t n = std::min(samples.points.size(), samples.rotations.size());
  const float half = width * 0.5f;
  for (size_t i = 0; i < n; ++i) {
    const Vec3 across = samples.rotations[i] * Vec3(1, 0, 0);
    // Each sample adds its left point and then its right one: sample i owns vertices 2i and 2i +
    // 1, which the index loop below relies on.
    g.walkPositions.push_back(samples.points[i] - across * half);
    g.walkPositions.push_back(samples.points[i] + across * half);
  }
  // Written as i + 1 < n because n is unsigned: with no samples, n - 1 would wrap to a huge
  // number.
  for (size_t i = 0; i + 1 < n; ++i) {
    // For the first quad, 0 and 1 are the near left and right, 2 and 3 the far ones. Triangles 0 2
    // 1 and 1 2 3 wind the same way, so both face up.
    const uint32_t a = static_cast<uint32_t>(2 * i), b = a + 1, c = a + 2, d = a + 3;
    g.walkIndices.insert(g.walkIndices.end(), {a, c, b, b, c, d});
  }

  // Trigger boxes: consecutive runs of samples about kRoadTriggerLength long, each box spanning
  // its run along the chord, overlapping its neighbours by a sample so no gap opens on a bend.
  const size_t step = std::max<size_t>(1, static_cast<size_t>(kRoadTriggerLength / kRoadSampleSpacing));
  for (size_t start = 0; start + 1 < n; start += step) {
    // With lengths of 8 and 1 the step is 8: 20 samples give runs 0 to 8, 8 to 16 and 16 to 19.
    // Neighbouring runs share a sample, and the last one may be short.
    const size_t end = std::min(n - 1, start + step);
    const Vec3 from = samples.points[start];
    const Vec3 to = samples.points[end];
    const Vec3 chord = to - from;
    // One spacing is added at each end: a straight run of 8 gets a box 10 long.
    const float length = glm::length(chord) + 2.0f * kRoadSampleSpacing;
    const engine::Quat rotation = samples.rotations[(start + end) / 2];
    const Vec3 up = rotation * Vec3(0, 1, 0);
    const float height = kRoadTriggerAbove + kRoadTriggerBelow;
    // Reaching 3 above the surface and 1 below, the box is 4 high and its centre sits (3 - 1) / 2
    // = 1 above the chord's middle.
    const Vec3 center = (from + to) * 0.5f + up * ((kRoadTriggerAbove - kRoadTriggerBelow) * 0.5f);
    g.triggers.push_back({center, rotation, Vec3(width, height, length)});
  }
  return g;
}

std::vector<WallBox> BuildEdgeWalls(const engine::BezierPath& path, float inner, float roadThickness, float wallWidth,
                                    float height, float flare, float spacing, float from, float to) {
  std::vector<WallBox> boxes;
  const engine::PathSamples samples = SamplesBetween(path, from, to, spacing);
  const size_t n = std::min(samples.points.size(), samples.rotations.size());
  // A single sample makes no chord, and the code below needs two points to find a direction.
  if (n < 2) return boxes;
  const float offset = inner + wallWidth * 0.5f;
  const float depth = height + roadThickness;
  for (float side : {-1.0f, 1.0f}) {
    // The line of the wall's middle, at half its height.
    std::vector<Vec3> line;
    for (size_t i = 0; i < n; ++i) {
      // Only the two end points move out: with inner 4, a wall 1 wide has its middle at 4.5, and a
      // flare of 0.3 puts its ends at 4.8.
      const float out = offset + (i == 0 || i + 1 == n ? flare : 0.0f);
      line.push_back(samples.points[i] + samples.rotations[i] * Vec3(side * out, height - depth * 0.5f, 0.0f));
    }
    // A box per chord, chords that run on in the same direction (a straight) as one.
    size_t start = 0;
    for (size_t i = 1; i < n; ++i) {
      const bool last = i + 1 == n;
      const Vec3 along = glm::normalize(line[i] - line[start]);
      // A dot below 0.99995 is a turn of more than about 0.57 degrees. It compares the next chord
      // with the whole box so far, not just with the last chord, so a slow bend adds up and is cut
      // too. Testing `last` first keeps line[i + 1] inside the list.
      const bool bends = !last && glm::dot(along, glm::normalize(line[i + 1] - line[i])) < 0.99995f;
      if (!last && !bends) continue;
      const Vec3 chord = line[i] - line[start];
      const engine::Quat rotation = samples.rotations[(start + i) / 2];
      // Each box overlaps the next by its width, so the wall has no chink at a bend.
      boxes.push_back({(line[start] + line[i]) * 0.5f, engine::FacingRotation(chord, rotation * Vec3(0, 1, 0)),
                       Vec3(wallWidth, depth, glm::length(chord) + wallWidth)});
      // The next box starts at the point where this one ended, so the wall's line is unbroken.
      start = i;
    }
  }
  return boxes;
}

void AttachRoadGeometry(engine::GameObject& surface, const RoadGeometry& geometry, engine::Vec4 color, int roadLayer) {
  auto* renderer = surface.AddComponent<engine::MeshRenderer>(geometry.renderMesh);
  renderer->SetSharedMaterial(engine::Material::Create(color, "Road"));
  auto* walk = surface.AddComponent<engine::MeshCollider>();
  walk->SetMesh(geometry.walkPositions, geometry.walkIndices);
  surface.SetTag("Road");
  surface.SetLayer(roadLayer);
  int index = 0;
  for (const TriggerBox& box : geometry.triggers) {
    engine::GameObject* t = surface.GetScene().CreateObject("Road Trigger " + std::to_string(index++), &surface);
    t->GetTransform().SetLocalPositionAndRotation(box.center, box.rotation);
    t->SetTag("Road");
    t->SetLayer(roadLayer);
    auto* collider = t->AddComponent<engine::BoxCollider>(box.size);
    collider->SetTrigger(true);
  }
}

void AttachEdgeWalls(engine::GameObject& segment, const std::vector<WallBox>& walls, const std::string& name, int layer) {
  // An empty stretch leaves no empty group behind.
  if (walls.empty()) return;
  engine::GameObject* group = segment.GetScene().CreateObject(name, &segment);
  int index = 0;
  for (const WallBox& box : walls) {
    engine::GameObject* wall = segment.GetScene().CreateObject(name + " " + std::to_string(index++), group);
    wall->SetLayer(layer);
    wall->GetTransform().SetLocalPositionAndRotation(box.center, box.rotation);
    wall->AddComponent<engine::BoxCollider>(box.size);
  }
}

}  // namespace content
