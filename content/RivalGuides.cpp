#include "content/RivalGuides.h"

#include <string>

#include "content/Course.h"
#include "content/Layers.h"
#include "content/RoadGeometry.h"
#include "content/SegmentPose.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"

namespace content {

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr float kRailWidth = 1.0f;   // thick: a thin wall lets a rival through at speed
constexpr float kRailHeight = 6.0f;  // tall: a rival that steps off an edge hops (see RailInner)
// Chords of the walls round a bend: along a bridge short enough to stray from it by less than
// the inset below; along the road's edges, where a few tenths do not matter, longer (fewer).
constexpr float kBridgeRailChord = 4.0f;
constexpr float kEdgeChord = 8.0f;
constexpr float kRunnerRadius = 0.5f;
// How far inside an edge the walls keep a rival's centre, where its ground sensor looks down (a
// centre past the edge finds no ground: the runner falls, which it turns into a jump, a hop of
// several units): a wall gives a little, and a rival rubbing along one slows down, so no further
// in.
constexpr float kRivalInset = 0.3f;
// The walls' ends turn out this much, so a rival sliding along one does not catch on the next
// one's start where two segments meet at a bend (they stray from each other by less than 0.1
// there). Well under the inset: where a wall turns out, a rival's centre still stays on the road.
constexpr float kRailFlare = 0.1f;

// Where the inner faces of the rivals' walls stand for a stretch `width` wide, from its middle.
float RailInner(float width) { return width * 0.5f - kRivalInset + kRunnerRadius; }

// A rivals' wall from one point to another, local to the segment's root.
void RivalWall(GameObject& root, const std::string& name, Vec3 from, Vec3 to) {
  GameObject* wall = root.GetScene().CreateObject(name, &root);
  wall->SetLayer(layers::kRivalGuide);
  wall->GetTransform().SetLocalPositionAndRotation((from + to) * 0.5f + Vec3(0, (kRailHeight - kRoadThickness) * 0.5f, 0),
                                                  engine::FacingRotation(to - from));
  wall->AddComponent<engine::BoxCollider>(Vec3(kRailWidth, kRailHeight + kRoadThickness, glm::length(to - from)));
}

}  // namespace

void PlaceRivalEdges(GameObject& surface, const engine::BezierPath& path, float width, float from, float to) {
  AttachRivalEdges(surface, RivalEdgeBoxes(path, width, from, to));
}

std::vector<WallBox> RivalEdgeBoxes(const engine::BezierPath& path, float width, float from, float to) {
  return BuildEdgeWalls(path, RailInner(width), kRoadThickness, kRailWidth, kRailHeight, kRailFlare, kEdgeChord, from, to);
}

void AttachRivalEdges(GameObject& surface, const std::vector<WallBox>& boxes) {
  AttachEdgeWalls(surface, boxes, "Rival Edges", layers::kRivalGuide);
}

void PlaceRivalSlants(GameObject& root, const engine::BezierPath& path, const std::vector<WidthChange>& changes) {
  for (const WidthChange& c : changes) {
    // A slant that narrows leads into the narrow stretch's wall, which begins half its width
    // before the stretch (see BuildEdgeWalls): it ends there, on that wall's line, so that a
    // rival sliding along it never meets the wall's end face.
    const float to = c.toWidth < c.fromWidth ? c.to - kRailWidth * 0.5f : c.to;
    for (float side : {-1.0f, 1.0f})
      RivalWall(root, side < 0 ? "Rival Slant Left" : "Rival Slant Right",
                PoseAt(path, root, c.from, side * (RailInner(c.fromWidth) + kRailWidth * 0.5f)).position,
                PoseAt(path, root, to, side * (RailInner(c.toWidth) + kRailWidth * 0.5f)).position);
  }
}

void PlaceRivalBridgeRails(GameObject& root, const engine::BezierPath& path, float width, float approach) {
  const float length = path.Length();
  AttachEdgeWalls(root,
                  BuildEdgeWalls(path, RailInner(width), kRoadThickness, kRailWidth, kRailHeight, kRailFlare, kBridgeRailChord,
                                 approach, length - approach),
                  "Rival Bridge Rails", layers::kRivalGuide);
  PlaceRivalSlants(root, path, {{0.0f, kRoadWidth, approach, width}});
}

void PlaceRivalGapRails(GameObject& root, const engine::BezierPath& path, float from, float to) {
  const LocalPose mid = PoseAt(path, root, (from + to) * 0.5f);
  const float span = to - from + 2.0f;
  for (float side : {-1.0f, 1.0f}) {
    GameObject* rail = root.GetScene().CreateObject(side < 0 ? "Rival Gap Rail Left" : "Rival Gap Rail Right", &root);
    rail->SetLayer(layers::kRivalGuide);
    // From below the landing to well over the highest flight.
    rail->GetTransform().SetLocalPositionAndRotation(
        mid.position + mid.rotation * Vec3(side * (RailInner(kRoadWidth) + kRailWidth * 0.5f), 3.0f, 0.0f), mid.rotation);
    rail->AddComponent<engine::BoxCollider>(Vec3(kRailWidth, 14.0f, span));
  }
}

}  // namespace content
