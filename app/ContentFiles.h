#pragma once
// The program's side of the data files: they are read and checked before anything plays, and
// `--check-content` checks them, and every level they make, without playing.
#include <optional>
#include <ostream>

#include "app/Options.h"
#include "content/LevelCatalog.h"

namespace app {

// The levels to play: the shipped files, or --levels-file in place of the shipped recipes.
// With any fault, one line per error on `errors` and nothing.
std::optional<content::LevelCatalog> ReadPlayedLevels(const Options& options, std::ostream& errors);

// --check-content: the files' own rules, then the content rules over every level built once (as
// headless builds it, with the game scene's runners) and over every segment kind on its own.
// Each fault is one line on `errors`, pointed at the line of the level or kind it comes from.
// Returns the exit status: 0 all sound, 2 any error.
int CheckContentFiles(const Options& options, std::ostream& errors);

}  // namespace app
