#pragma once
#include <string>
#include <vector>

#include "tests/soak/LoadSnapshot.h"

namespace soak {

// The soak's figures as one plain-text table: a row per counter, then peak memory, heap in use,
// game time and wall time, a column per snapshot (the baseline and the end), with the change
// between the first column and the last.
class SoakTable {
 public:
  struct Column {
    std::string title;
    LoadSnapshot snapshot;
  };

  static std::string Format(const std::vector<Column>& columns);
};

}  // namespace soak
