#pragma once
// The levels the game plays, as read from the data files: the recipes and the segment kinds
// they name. The program reads them once, before anything plays, and hands them to the engine;
// the game scene takes them from there.
#include <filesystem>
#include <memory>
#include <vector>

#include "content/DataError.h"
#include "content/LevelRecipesFile.h"
#include "content/SegmentKind.h"

namespace content {

struct LevelCatalog {
  std::filesystem::path levelsFile;
  std::filesystem::path segmentsFile;
  std::vector<LevelRecipe> recipes;
  std::shared_ptr<const std::vector<SegmentKind>> kinds = std::make_shared<std::vector<SegmentKind>>();
  std::vector<int> kindLines;  // the line of each kind in the segments file
};

struct LevelCatalogRead {
  LevelCatalog catalog;
  std::vector<DataError> errors;  // with any, nothing of it is to be played
};

// Reads the segment kinds, then the recipes against them.
LevelCatalogRead ReadLevelCatalog(const std::filesystem::path& levelsFile, const std::filesystem::path& segmentsFile);

// The catalog the engine holds; the shipped files, read on first use, when none was given
// (each error then goes to the error log).
const LevelCatalog& GameLevelCatalog();
void UseLevelCatalog(LevelCatalog catalog);

}  // namespace content
