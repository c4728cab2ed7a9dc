#pragma once
// The level templates the level manager plays, made from the recipes of the levels file.
#include <vector>

#include "content/LevelCatalog.h"
#include "platform/core/Template.h"

namespace content {

std::vector<engine::Template> NormalLevels(const LevelCatalog& catalog);
std::vector<engine::Template> BonusLevels(const LevelCatalog& catalog);
// The same from the catalog the game plays (GameLevelCatalog).
std::vector<engine::Template> NormalLevels();
std::vector<engine::Template> BonusLevels();

}  // namespace content
