/*
 * Groups incoming load snapshots by scene and looks for the first counter that rose above its
 * scene's baseline. Add fills the map that Baseline and Latest read, and the first growth it
 * stores is never replaced.
 */
#include "tests/soak/GrowthCheck.h"

namespace soak {

std::string Growth::Describe(const std::string& visitName) const {
  return counter + " grew from " + std::to_string(baselineValue) + " at " + visitName + " " +
         std::to_string(baselineVisit) + " to " + std::to_string(value) + " at " + visitName + " " +
         std::to_string(visit) + " (scene \"" + scene + "\", both taken as the scene was loaded)";
}

void GrowthCheck::Add(const LoadSnapshot& snapshot) {
  if (snapshot.visit < fromVisit_) return;
  auto it = scenes_.find(snapshot.scene);
  if (it == scenes_.end()) {
    // The first accepted snapshot fills both roles, so Latest has a value even before a second
    // load.
    scenes_.emplace(snapshot.scene, SceneRecord{snapshot, snapshot});
    return;
  }
  SceneRecord& record = it->second;
  record.latest = snapshot;
  ++compared_;
  // The latest snapshot and the compared count are already updated here, so both keep advancing
  // after a growth is found.
  if (first_) return;
  auto grew = [&](const std::string& name) {
    const int64_t before = record.baseline.Value(name);
    const int64_t after = snapshot.Value(name);
    // With 5 at the baseline, a later 5 or 3 passes and 6 is growth.
    if (after <= before) return false;
    first_ = Growth{name, snapshot.scene, record.baseline.visit, before, snapshot.visit, after};
    return true;
  };
  // The baseline's counters first, then any the baseline lacked (read there as 0).
  for (const engine::DiagnosticCounter& c : record.baseline.counters)
    if (grew(c.name)) return;
  for (const engine::DiagnosticCounter& c : snapshot.counters)
    if (grew(c.name)) return;
}

const LoadSnapshot* GrowthCheck::Baseline(const std::string& scene) const {
  const auto it = scenes_.find(scene);
  return it == scenes_.end() ? nullptr : &it->second.baseline;
}

const LoadSnapshot* GrowthCheck::Latest(const std::string& scene) const {
  const auto it = scenes_.find(scene);
  return it == scenes_.end() ? nullptr : &it->second.latest;
}

}  // namespace soak
