#pragma once
// One ribbon builder for a road segment: from the segment's path (in the path object's local
// space), its width and thickness, the mesh that is drawn, the triangles that are walked on and
// the boxes of its "Road" trigger. All three come from the same samples, so what a runner sees,
// stands on and is told it is on agree, and consecutive segments meet without a gap or a step.
#include <memory>
#include <vector>

#include "platform/fx/Mesh.h"
#include "platform/math/Math.h"

namespace engine {
class BezierPath;
class GameObject;
}  // namespace engine

namespace content {

struct TriggerBox {
  engine::Vec3 center;     // local to the path object
  engine::Quat rotation;   // local to the path object
  engine::Vec3 size;
};

struct RoadGeometry {
  std::shared_ptr<engine::Mesh> renderMesh;
  std::vector<engine::Vec3> walkPositions;  // the top surface, local to the path object
  std::vector<uint32_t> walkIndices;
  std::vector<TriggerBox> triggers;
};

// Spacing of the samples along the path, units.
inline constexpr float kRoadSampleSpacing = 1.0f;
// How far the "Road" trigger reaches above the surface and below it: a runner is 2 tall and
// covers 0.5 a step at top speed, so it is inside the volume whenever it stands or runs on it.
inline constexpr float kRoadTriggerAbove = 3.0f;
inline constexpr float kRoadTriggerBelow = 1.0f;
// Length of one trigger box along the road.
inline constexpr float kRoadTriggerLength = 8.0f;

// Only the part of the path between the distances `from` and `to` is built (a ramp's gap is
// path without road).
RoadGeometry BuildRoadGeometry(const engine::BezierPath& path, float width, float thickness, float from = 0.0f,
                               float to = 1e30f);

// Puts the geometry on a segment: the renderer and the walkable mesh on `surface`, one child
// trigger per box tagged "Road" on the given layer.
void AttachRoadGeometry(engine::GameObject& surface, const RoadGeometry& geometry, engine::Vec4 color, int roadLayer);

}  // namespace content
