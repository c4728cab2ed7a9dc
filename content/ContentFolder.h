#pragma once
// Where the game's data files are. The one place that knows: the program, the tests, the
// benchmarks and the web page all find them through it.
#include <filesystem>

namespace content {

// The "data" folder beside the running program (the build puts a link to content/data beside
// every program it makes; an install copies it there). In the browser, where the page packs the
// files, "/data".
std::filesystem::path ContentFolder();

std::filesystem::path ShippedLevelsFile();    // ContentFolder() / "levels.txt"
std::filesystem::path ShippedSegmentsFile();  // ContentFolder() / "segments.txt"

}  // namespace content
