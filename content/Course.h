#pragma once
// The road and what stands on it: segment templates, the finish line, the ground, and the
// level templates that chain them.
#include <string>
#include <vector>

#include "game/course/RoadTemplate.h"
#include "platform/core/Template.h"

namespace content {

inline constexpr float kRoadWidth = 8.0f;
inline constexpr float kRoadThickness = 0.6f;
// The ground's top, well below the lowest road, with a "Ground" trigger slab over it.
inline constexpr float kGroundTop = -14.0f;

// The segment kinds a recipe can name.
std::vector<game::RoadTemplate> SegmentTemplates();
// The final segment: a straight run-out of 40 units whose path object is its root, so the
// finish stands at its start.
game::RoadTemplate RunOutSegment();
engine::Template FinishLine();

// A level template: the recipe (segment names, the last one standing for the run-out).
engine::Template LevelTemplate(std::string name, std::vector<std::string> recipe);

}  // namespace content
