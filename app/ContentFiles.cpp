/*
 * Reads the level and segment files into a catalog and, for a content check, builds what the
 * catalog describes and runs the content rules over it. Both entry points go through
 * ReadPlayedLevels, so a file with faults stops there and the built checks work on a catalog that
 * was read without errors. CheckBuiltContent uses the global engine: it adds a storage service,
 * sets the screen size, installs the catalog and loads the game scene, and leaves all of that in
 * place.
 */
#include "app/ContentFiles.h"

#include <memory>

#include "content/ContentFolder.h"
#include "content/Course.h"
#include "content/Scenes.h"
#include "game/checks/ContentCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Storage.h"

namespace app {
namespace {

// The check's own file wins over --levels-file. --check-content may come without a name, which
// leaves checkContent set but empty, and the choice then moves on.
std::filesystem::path LevelsFileOf(const Options& options) {
  if (options.checkContent && !options.checkContent->empty()) return *options.checkContent;
  if (options.levelsFile) return *options.levelsFile;
  return content::ShippedLevelsFile();
}

content::DataError FromContentCheck(const std::filesystem::path& file, int line, const std::string& what, const game::ContentError& e) {
  return {file.string(), line, what, std::string(game::ContentRuleName(e.rule)) + " at '" + e.object + "': " + e.message};
}

// Every level and every segment kind built and checked against the content rules. The checks
// write each fault to the error log too: the caller silences it, these lines say it all.
std::vector<content::DataError> CheckBuiltContent(const content::LevelCatalog& catalog) {
  engine::Engine& engine = engine::Engine::Get();
  engine.SetService<engine::Storage>(std::make_shared<engine::Storage>());
  engine::Input::Get().SetScreenSize(540, 960);
  // The catalog is installed before the scene loads, and the scene must be active before its
  // runners' motion can be read.
  content::UseLevelCatalog(catalog);
  engine::SceneManager::Get().LoadSceneNow(content::kGameScene);
  const game::RaceMotion motion = game::ContentCheck::MotionOf(*engine.ActiveScene());
  std::vector<content::DataError> errors;
  // The scene's own rules over the levels it is given (enough levels to repeat at random).
  const int lastLine = catalog.recipes.empty() ? 1 : catalog.recipes.back().line;
  for (const game::ContentError& e : game::ContentCheck::CheckScene(*engine.ActiveScene()))
    errors.push_back(FromContentCheck(catalog.levelsFile, lastLine, "scene", e));
  for (const content::LevelRecipe& recipe : catalog.recipes)
    for (const game::ContentError& e : game::ContentCheck::CheckLevelTemplate(content::LevelTemplate(recipe, catalog.kinds), motion))
      errors.push_back(FromContentCheck(catalog.levelsFile, recipe.line, recipe.name, e));
  const std::vector<game::RoadTemplate> normal = content::SegmentTemplates(*catalog.kinds);
  const std::vector<game::RoadTemplate> bonus = content::BonusSegmentTemplates(*catalog.kinds);
  // One index serves normal, bonus and kindLines, so the three must list the kinds in the same
  // order, with bonus and kindLines at least as long as normal.
  for (size_t i = 0; i < normal.size(); ++i)
    for (const game::RoadTemplate* t : {&normal[i], &bonus[i]})
      for (const game::ContentError& e : game::ContentCheck::CheckTemplate(t->segment, motion))
        errors.push_back(FromContentCheck(catalog.segmentsFile, catalog.kindLines[i], "kind " + t->myName, e));
  return errors;
}

}  // namespace

std::optional<content::LevelCatalog> ReadPlayedLevels(const Options& options, std::ostream& errors) {
  content::LevelCatalogRead read = content::ReadLevelCatalog(LevelsFileOf(options), content::ShippedSegmentsFile());
  for (const content::DataError& e : read.errors) errors << e.ToString() << '\n';
  if (!read.errors.empty()) return std::nullopt;
  return std::move(read.catalog);
}

int CheckContentFiles(const Options& options, std::ostream& errors) {
  const std::optional<content::LevelCatalog> catalog = ReadPlayedLevels(options, errors);
  if (!catalog) return 2;
  // The level is saved and put back so that the silence lasts just for the checks; the faults are
  // printed afterwards from the returned list.
  const spdlog::level::level_enum logLevel = engine::Logger()->level();
  engine::SetLogLevel(spdlog::level::off);
  const std::vector<content::DataError> found = CheckBuiltContent(*catalog);
  engine::SetLogLevel(logLevel);
  for (const content::DataError& e : found) errors << e.ToString() << '\n';
  return found.empty() ? 0 : 2;
}

}  // namespace app
