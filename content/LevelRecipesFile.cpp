/*
 * Turns the lines of a recipes file into level recipes and gathers faults along the way, so one
 * read can report several. A line goes through the same stages in turn: its first word, the name
 * up to the colon, the segment words after it, then checks on the finished recipe. A line that
 * fails adds errors and no recipe. The checks on the file as a whole come last and speak up only
 * where no other error was found.
 */
#include "content/LevelRecipesFile.h"

#include "content/DataLines.h"

namespace content {

LevelRecipesRead ReadLevelRecipes(const std::filesystem::path& file, const std::set<std::string>& kinds) {
  LevelRecipesRead out;
  DataLines lines = ReadDataLines(file);
  out.errors = std::move(lines.errors);
  const std::string path = file.string();
  std::set<std::string> names;
  bool anyNormal = false, anyBonus = false;
  for (const DataLine& line : lines.lines) {
    auto error = [&](const std::string& field, std::string message) { out.errors.push_back({path, line.number, field, std::move(message)}); };
    const std::string& field = line.words[0];
    if (field != "normal" && field != "bonus") {
      error(field, "a recipe line starts with normal or bonus");
      continue;
    }
    // "normal Coin Hills: straight ... end": the name runs from after the first word to the colon.
    const size_t start = line.text.find(field) + field.size();
    const size_t colon = line.text.find(':', start);
    if (colon == std::string::npos) {
      error(field, "expects NAME: segment ... end");
      continue;
    }
    std::string name = line.text.substr(start, colon - start);
    const size_t first = name.find_first_not_of(" \t");
    // Trims both ends. In "normal Coin Hills: ..." the cut-out name is " Coin Hills": first is 1
    // and the last non-blank is at 10, so 10 characters are kept. A name of blanks alone becomes
    // empty and is refused below.
    name = first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(" \t") - first + 1);
    LevelRecipe recipe{std::string(field == "bonus" ? "Bonus " : "Level ") + name, field == "bonus", {}, line.number};
    if (name.empty()) {
      error(field, "the level has no name before the colon");
      continue;
    }
    const std::string rest = line.text.substr(colon + 1);
    for (size_t at = 0; at < rest.size();) {
      const size_t begin = rest.find_first_not_of(" \t", at);
      if (begin == std::string::npos) break;
      const size_t end = rest.find_first_of(" \t", begin);
      recipe.segments.push_back(rest.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
      at = end == std::string::npos ? rest.size() : end;
    }
    bool ok = true;
    // The prefixed name is compared, so a normal and a bonus level may both be called Meadow. The
    // name stays taken even if a later check drops this line.
    if (!names.insert(recipe.name).second) {
      error(field, Quoted(name) + " is already a " + field + " level");
      ok = false;
    }
    if (recipe.segments.empty() || recipe.segments.back() != "end") {
      error(field, Quoted(name) + ": a recipe ends with \"end\", the run-out where the finish stands");
      ok = false;
    }
    // Stops before the last word, which was checked above. Writing i + 1 < size keeps an empty
    // list from wrapping around, as size - 1 would.
    for (size_t i = 0; i + 1 < recipe.segments.size(); ++i) {
      // With no kinds read (the segments file failed), its errors say it all.
      if (kinds.empty() || kinds.count(recipe.segments[i])) continue;
      error(field, Quoted(name) + ": no segment kind is named " + Quoted(recipe.segments[i]) +
                       (recipe.segments[i] == "end" ? " (\"end\" comes last)" : ""));
      ok = false;
    }
    if (!ok) continue;
    (recipe.bonus ? anyBonus : anyNormal) = true;
    out.recipes.push_back(std::move(recipe));
  }
  const int last = lines.lines.empty() ? 1 : lines.lines.back().number;
  if (lines.errors.empty()) {
    // An error added here also silences the bonus check, so a file without recipes reports just
    // the missing normal level.
    if (!anyNormal && out.errors.empty()) out.errors.push_back({path, last, "normal", "the file holds no normal level to play"});
    if (!anyBonus && out.errors.empty()) out.errors.push_back({path, last, "bonus", "the file holds no bonus level (the game plays one every few levels)"});
  }
  return out;
}

}  // namespace content
