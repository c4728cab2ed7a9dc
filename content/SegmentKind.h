#pragma once
// One kind of road segment as the segment kinds file describes it: its path, its road surface,
// its coins, what may stand on it and what keeps the rivals on it. Course.cpp builds the
// segment template from it.
#include <string>
#include <utility>
#include <vector>

#include "content/Palette.h"
#include "content/RivalGuides.h"
#include "platform/core/Template.h"
#include "platform/path/BezierCurve.h"

namespace content {

inline constexpr float kRoadWidth = 8.0f;
// A solid stretch that runs to the path's end, however long the path turns out.
inline constexpr float kToPathEnd = 1e30f;

// A stretch of solid road between two distances along the path, of its own width.
struct SolidRange {
  float from, to;
  float width = kRoadWidth;
  engine::Vec4 color = palette::kRoad;
  bool edgeRails = true;  // the rivals' walls along both edges (a bridge has its own; see RivalGuides.h)
};

// Coins along the path, evenly spaced from one distance to another, drifting from one sideways
// offset (+ to the right) to another: the line a runner should take.
struct CoinLine {
  float from, to;
  float sideFrom, sideTo;
  int count;
};

struct SegmentKind {
  std::string name;
  engine::BezierCurve curve;
  std::vector<SolidRange> solid;  // none: the whole path at the usual width
  std::vector<CoinLine> coins;
  engine::Template obstacle;      // none: the segment never carries one
  float pointA = 0.35f, pointB = 0.7f;  // the placement points, as fractions of the length
  bool walls = false;             // the run-out's walls
  float bridgeWidth = 0.0f;       // a narrow bridge this wide: the rivals' rails along it
  std::vector<WidthChange> widthChanges;
  std::pair<float, float> rivalGap{0.0f, 0.0f};  // a jump's gap, between two distances
};

}  // namespace content
