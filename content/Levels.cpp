/*
 * Picks the catalog's recipes by their bonus flag and makes a template from each match, in the
 * catalog's order, so the normal and the bonus list share out the catalog with no recipe in both.
 */
#include "content/Levels.h"

#include "content/Course.h"

namespace content {
namespace {

std::vector<engine::Template> LevelsOf(const LevelCatalog& catalog, bool bonus) {
  std::vector<engine::Template> out;
  for (const LevelRecipe& recipe : catalog.recipes)
    if (recipe.bonus == bonus) out.push_back(LevelTemplate(recipe, catalog.kinds));
  return out;
}

}  // namespace

std::vector<engine::Template> NormalLevels(const LevelCatalog& catalog) { return LevelsOf(catalog, false); }
std::vector<engine::Template> BonusLevels(const LevelCatalog& catalog) { return LevelsOf(catalog, true); }
std::vector<engine::Template> NormalLevels() { return NormalLevels(GameLevelCatalog()); }
std::vector<engine::Template> BonusLevels() { return BonusLevels(GameLevelCatalog()); }

}  // namespace content
