/*
 * Joins the segment kinds and the level recipes into one catalog and keeps it as an engine
 * service. A catalog handed over through UseLevelCatalog before the first GameLevelCatalog call is
 * the one used; otherwise that call reads the shipped files and stores the result.
 */
#include "content/LevelCatalog.h"

#include <set>

#include "content/ContentFolder.h"
#include "content/SegmentKindsFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace content {

LevelCatalogRead ReadLevelCatalog(const std::filesystem::path& levelsFile, const std::filesystem::path& segmentsFile) {
  LevelCatalogRead out;
  out.catalog.levelsFile = levelsFile;
  out.catalog.segmentsFile = segmentsFile;
  SegmentKindsRead kinds = ReadSegmentKinds(segmentsFile);
  // Faults of both files are gathered, kinds first, and reading goes on after an error, so one run
  // reports them all.
  out.errors = std::move(kinds.errors);
  std::set<std::string> names;
  for (const SegmentKind& k : kinds.kinds) names.insert(k.name);
  LevelRecipesRead recipes = ReadLevelRecipes(levelsFile, names);
  out.errors.insert(out.errors.end(), recipes.errors.begin(), recipes.errors.end());
  out.catalog.recipes = std::move(recipes.recipes);
  // Moved only now, after the names were copied out for checking the recipes.
  out.catalog.kinds = std::make_shared<const std::vector<SegmentKind>>(std::move(kinds.kinds));
  out.catalog.kindLines = std::move(kinds.lines);
  return out;
}

const LevelCatalog& GameLevelCatalog() {
  engine::Engine& engine = engine::Engine::Get();
  if (const LevelCatalog* held = engine.FindService<LevelCatalog>()) return *held;
  LevelCatalogRead read = ReadLevelCatalog(ShippedLevelsFile(), ShippedSegmentsFile());
  for (const DataError& e : read.errors) engine::LogError("content: {}", e.ToString());
  // Stored even when there were errors, so later calls find it and don't read or log again.
  UseLevelCatalog(std::move(read.catalog));
  return *engine.FindService<LevelCatalog>();
}

void UseLevelCatalog(LevelCatalog catalog) {
  engine::Engine::Get().SetService<LevelCatalog>(std::make_shared<LevelCatalog>(std::move(catalog)));
}

}  // namespace content
