#include "content/RoadGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/RoadRibbon.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"

namespace content {

using engine::Vec3;

RoadGeometry BuildRoadGeometry(const engine::BezierPath& path, float width, float thickness, float from, float to) {
  RoadGeometry g;
  engine::PathSamples samples = path.SamplePoints(kRoadSampleSpacing, engine::PathSpace::Local);
  if (from > 0.0f || to < path.Length()) {
    // Evenly spaced samples: the i-th of n lies at i / (n - 1) of the length.
    engine::PathSamples kept;
    const size_t count = samples.points.size();
    for (size_t i = 0; i < count; ++i) {
      const float d = count > 1 ? path.Length() * static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
      if (d < from - 1e-3f || d > to + 1e-3f) continue;
      kept.points.push_back(samples.points[i]);
      kept.rotations.push_back(samples.rotations[i]);
    }
    samples = std::move(kept);
  }
  g.renderMesh = std::make_shared<engine::Mesh>(engine::BuildRoadRibbon(samples.points, samples.rotations, width, thickness));

  const size_t n = std::min(samples.points.size(), samples.rotations.size());
  const float half = width * 0.5f;
  for (size_t i = 0; i < n; ++i) {
    const Vec3 across = samples.rotations[i] * Vec3(1, 0, 0);
    g.walkPositions.push_back(samples.points[i] - across * half);
    g.walkPositions.push_back(samples.points[i] + across * half);
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    const uint32_t a = static_cast<uint32_t>(2 * i), b = a + 1, c = a + 2, d = a + 3;
    g.walkIndices.insert(g.walkIndices.end(), {a, c, b, b, c, d});
  }

  // Trigger boxes: consecutive runs of samples about kRoadTriggerLength long, each box spanning
  // its run along the chord, overlapping its neighbours by a sample so no gap opens on a bend.
  const size_t step = std::max<size_t>(1, static_cast<size_t>(kRoadTriggerLength / kRoadSampleSpacing));
  for (size_t start = 0; start + 1 < n; start += step) {
    const size_t end = std::min(n - 1, start + step);
    const Vec3 from = samples.points[start];
    const Vec3 to = samples.points[end];
    const Vec3 chord = to - from;
    const float length = glm::length(chord) + 2.0f * kRoadSampleSpacing;
    const engine::Quat rotation = samples.rotations[(start + end) / 2];
    const Vec3 up = rotation * Vec3(0, 1, 0);
    const float height = kRoadTriggerAbove + kRoadTriggerBelow;
    const Vec3 center = (from + to) * 0.5f + up * ((kRoadTriggerAbove - kRoadTriggerBelow) * 0.5f);
    g.triggers.push_back({center, rotation, Vec3(width, height, length)});
  }
  return g;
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

}  // namespace content
