#pragma once
// The obstacles a segment kind may name. Obstacles move and hurt, so they stay code
// (Obstacles.cpp); the data files refer to them by these names.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Template.h"

namespace content {

// The obstacle of that name, or an empty template.
engine::Template ObstacleNamed(std::string_view name);
// Every name, in a fixed order: "posts, spinner, hammer, slider".
std::vector<std::string> ObstacleNames();

}  // namespace content
