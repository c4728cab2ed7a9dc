#pragma once
// The level templates the level manager plays.
#include <vector>

#include "platform/core/Template.h"

namespace content {

std::vector<engine::Template> NormalLevels();
std::vector<engine::Template> BonusLevels();

}  // namespace content
