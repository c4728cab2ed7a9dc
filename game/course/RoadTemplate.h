#pragma once
#include <string>

#include "platform/core/Template.h"

namespace game {

// A road segment template as a level's recipe sees it: the name recipes use for it, read
// without building it, beside the builder of the segment (whose Road carries the same myName).
struct RoadTemplate {
  std::string myName;
  engine::Template segment;
};

}  // namespace game
