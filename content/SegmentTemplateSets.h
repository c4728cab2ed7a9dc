#pragma once
// The segment templates of a set of segment kinds, made once and handed to every level built
// from those kinds (an engine service). A segment template plans what it builds from its kind
// at its first instantiation (see Course.cpp), so a level loaded again reuses that work; every
// load still makes its own objects.
#include <vector>

#include "content/Course.h"
#include "game/course/RoadTemplate.h"

namespace content {

class SegmentTemplateSets {
 public:
  // The last few sets of kinds are kept (a test or a checked recipes file brings its own).
  static constexpr size_t kKeptSets = 4;

  const std::vector<game::RoadTemplate>& Normal(const SegmentKinds& kinds);
  const std::vector<game::RoadTemplate>& Bonus(const SegmentKinds& kinds);
  const game::RoadTemplate& RunOut();

 private:
  struct Set {
    SegmentKinds kinds;  // held, so its address names no other set while the entry lives
    std::vector<game::RoadTemplate> normal;
    std::vector<game::RoadTemplate> bonus;
  };
  Set& Of(const SegmentKinds& kinds);

  std::vector<Set> sets_;  // the latest last
  std::vector<game::RoadTemplate> runOut_;  // one, made on first use
};

}  // namespace content
