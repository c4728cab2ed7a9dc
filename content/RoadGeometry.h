#pragma once
// One ribbon builder for a road segment: from the segment's path (in the path object's local
// space), its width and thickness, the mesh that is drawn, the triangles that are walked on and
// the boxes of its "Road" trigger. All three come from the same samples, so what a runner sees,
// stands on and is told it is on agree, and consecutive segments meet without a gap or a step.
#include <memory>
#include <string>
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

// Walls along both edges of a stretch of road, following its path: `wallWidth` wide, from the
// road's underside to `height` above it, their inner faces `inner` from the middle, both ends
// turned `flare` outwards (a runner sliding along a wall then never meets its end face, nor the
// start of the next segment's wall, where it would catch). Boxes, local to the path object: one
// for each side of a straight stretch, chords about `spacing` long round a bend (a chord of 8
// strays from a bend of radius 20 by 0.4, of 4 by 0.1); a box costs nothing at a load, where a
// mesh collider is built and its edges worked out triangle by triangle.

struct WallBox {
  engine::Vec3 center;
  engine::Quat rotation;
  engine::Vec3 size;
};

std::vector<WallBox> BuildEdgeWalls(const engine::BezierPath& path, float inner, float roadThickness, float wallWidth,
                                    float height, float flare, float spacing, float from = 0.0f, float to = 1e30f);

// Puts the geometry on a segment: the renderer and the walkable mesh on `surface`, one child
// trigger per box tagged "Road" on the given layer.
void AttachRoadGeometry(engine::GameObject& surface, const RoadGeometry& geometry, engine::Vec4 color, int roadLayer);
// The walls on a segment as unseen box colliders under one child named `name`, on a layer.
void AttachEdgeWalls(engine::GameObject& segment, const std::vector<WallBox>& walls, const std::string& name, int layer);

}  // namespace content
