#pragma once
// The road and what stands on it: segment templates, the finish line, the ground, and the
// level templates that chain them.
#include <memory>
#include <string>
#include <vector>

#include "content/LevelRecipesFile.h"
#include "content/SegmentKind.h"
#include "game/course/RoadTemplate.h"
#include "platform/core/Template.h"

namespace content {

inline constexpr float kRoadThickness = 0.6f;
// The ground's top, well below the lowest road, with a "Ground" trigger slab over it.
inline constexpr float kGroundTop = -14.0f;
// Every segment ends where it began in height, so a road of any length stays this far above the
// ground, and its run-out out of the ground's reach.

// The segment kinds a recipe can name are rows of the segment kinds file (segments.txt, read
// into SegmentKind). Every kind carries coin lines along its racing line, and unseen walls that
// keep the rivals on it (see RivalGuides.h); the player runs the road as it looks.
using SegmentKinds = std::shared_ptr<const std::vector<SegmentKind>>;
std::vector<game::RoadTemplate> SegmentTemplates(const std::vector<SegmentKind>& kinds);
// The same kinds for bonus levels: no obstacle anywhere, coin lines twice as dense.
std::vector<game::RoadTemplate> BonusSegmentTemplates(const std::vector<SegmentKind>& kinds);
// Both from the kinds the game plays (GameLevelCatalog).
std::vector<game::RoadTemplate> SegmentTemplates();
std::vector<game::RoadTemplate> BonusSegmentTemplates();
// The final segment: a straight run-out of 40 units walled on both sides and at its end, whose
// path object is its root, so the finish stands at its start.
game::RoadTemplate RunOutSegment();
engine::Template FinishLine();
// How far past the finish line the rivals' finish volume begins: beyond the 13 units the
// player runs in the second between its crossing and the end of the race.
inline constexpr float kRivalFinishPastLine = 13.5f;

// A level template: the recipe (segment names, the last one standing for the run-out) over
// these kinds.
engine::Template LevelTemplate(const LevelRecipe& recipe, SegmentKinds kinds);
// The same over the kinds the game plays.
engine::Template LevelTemplate(std::string name, std::vector<std::string> recipe);
// A bonus level: the same, built from the bonus segments.
engine::Template BonusLevelTemplate(std::string name, std::vector<std::string> recipe);

}  // namespace content
