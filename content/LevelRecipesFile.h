#pragma once
// Reads a level recipes file (content/data/levels.txt; its head explains the format) and checks
// every line against the segment kinds it may name.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/DataError.h"

namespace content {

struct LevelRecipe {
  std::string name;  // the template's name: "Level Meadow", "Bonus Gold Rush"
  bool bonus = false;
  std::vector<std::string> segments;  // the last one is "end", the run-out
  int line = 0;
};

struct LevelRecipesRead {
  std::vector<LevelRecipe> recipes;  // in the file's order
  std::vector<DataError> errors;     // one per fault; with any, the file is not to be played
};

LevelRecipesRead ReadLevelRecipes(const std::filesystem::path& file, const std::set<std::string>& kinds);

}  // namespace content
