/*
 * Finds or builds the templates for a set of kinds, matching entries by the `kinds` handle itself,
 * and makes the run-out on first request.
 */
#include "content/SegmentTemplateSets.h"

namespace content {

SegmentTemplateSets::Set& SegmentTemplateSets::Of(const SegmentKinds& kinds) {
  for (Set& s : sets_)
    if (s.kinds == kinds) return s;
  // Drops the entry made first, even if it was used recently, because a hit does not reorder the
  // list.
  if (sets_.size() >= kKeptSets) sets_.erase(sets_.begin());
  sets_.push_back({kinds, SegmentTemplates(*kinds), BonusSegmentTemplates(*kinds)});
  return sets_.back();
}

const std::vector<game::RoadTemplate>& SegmentTemplateSets::Normal(const SegmentKinds& kinds) { return Of(kinds).normal; }

const std::vector<game::RoadTemplate>& SegmentTemplateSets::Bonus(const SegmentKinds& kinds) { return Of(kinds).bonus; }

const game::RoadTemplate& SegmentTemplateSets::RunOut() {
  if (runOut_.empty()) runOut_.push_back(RunOutSegment());
  return runOut_.front();
}

}  // namespace content
