#pragma once
// Reads the segment kinds file (content/data/segments.txt; its head explains the format) and
// checks every line as it goes.
#include <filesystem>
#include <vector>

#include "content/DataError.h"
#include "content/SegmentKind.h"

namespace content {

struct SegmentKindsRead {
  std::vector<SegmentKind> kinds;  // in the file's order
  std::vector<int> lines;          // the line of each kind's "kind" entry
  std::vector<DataError> errors;   // one per fault; with any, the kinds are not to be played
};

SegmentKindsRead ReadSegmentKinds(const std::filesystem::path& file);

}  // namespace content
