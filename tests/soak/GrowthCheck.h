#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "tests/soak/LoadSnapshot.h"

namespace soak {

// A counter that was higher at a later load of a scene than at that scene's baseline load.
struct Growth {
  std::string counter;
  std::string scene;
  int64_t baselineVisit = 0;
  int64_t baselineValue = 0;
  int64_t visit = 0;
  int64_t value = 0;

  // One line naming the counter and its values: `visitName` is what a visit is called
  // ("load", or "level" where each load of the scene is one level).
  std::string Describe(const std::string& visitName = "load") const;
};

// Compares every load of a scene, from its `fromVisit`th on, with that scene's load number
// `fromVisit` (its baseline): no counter may grow. Snapshots arrive one at a time and only the
// baseline and the latest of each scene are kept, so a long run costs no memory for it.
class GrowthCheck {
 public:
  explicit GrowthCheck(int64_t fromVisit) : fromVisit_(fromVisit) {}

  void Add(const LoadSnapshot& snapshot);

  // The first growth seen, in load order; within one load, in the order of the counters.
  const std::optional<Growth>& FirstGrowth() const { return first_; }
  const LoadSnapshot* Baseline(const std::string& scene) const;
  const LoadSnapshot* Latest(const std::string& scene) const;
  // Loads compared with a baseline, the baselines themselves excluded.
  int64_t Compared() const { return compared_; }

 private:
  struct SceneRecord {
    LoadSnapshot baseline;
    LoadSnapshot latest;
  };

  int64_t fromVisit_;
  std::map<std::string, SceneRecord> scenes_;
  std::optional<Growth> first_;
  int64_t compared_ = 0;
};

}  // namespace soak
