#pragma once
// The rivals steer by heading alone (the path's heading and a random offset), so left to
// themselves they would drift off the road now and then, and off every bridge, and be put back
// behind the player, out of the race (a rival put back is often thrown off again, heading the
// way of the segment it fell from). Unseen walls that only they meet (layer kRivalGuide) keep
// them on: along the road's edges, funnelling onto a narrow bridge and along it, and over a
// jump's gap. The player has none and runs the road as it looks.
#include <vector>

#include "content/RoadGeometry.h"
#include "platform/core/GameObject.h"
#include "platform/path/BezierPath.h"

namespace content {

// A change of width, from a distance and width to another: the rivals' walls slant across it on
// both sides, so a rival along the wide stretch's wall is led in to the narrow one's.
struct WidthChange {
  float from, fromWidth, to, toWidth;
};

// Along both edges of a stretch of road `width` wide, between two distances, under `surface`.
void PlaceRivalEdges(engine::GameObject& surface, const engine::BezierPath& path, float width, float from, float to);
// The same in two halves: the boxes (a function of the path alone, so a segment can keep them
// from one load to the next), and their colliders under `surface`.
std::vector<WallBox> RivalEdgeBoxes(const engine::BezierPath& path, float width, float from, float to);
void AttachRivalEdges(engine::GameObject& surface, const std::vector<WallBox>& boxes);
void PlaceRivalSlants(engine::GameObject& root, const engine::BezierPath& path, const std::vector<WidthChange>& changes);
// A bridge `width` wide between approaches `approach` long: its rails along the narrow stretch,
// and a funnel across the first approach from the road's edges in to them.
void PlaceRivalBridgeRails(engine::GameObject& root, const engine::BezierPath& path, float width, float approach);
// Over a jump's gap: a rival that took off at an angle comes down over the landing, not beside it.
void PlaceRivalGapRails(engine::GameObject& root, const engine::BezierPath& path, float from, float to);

}  // namespace content
