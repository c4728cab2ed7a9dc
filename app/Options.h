#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/BotSkill.h"

namespace app {

// What the command line asked for.
struct Options {
  std::optional<std::string> dataDir;
  uint64_t seed = 1;
  bool headless = false;
  std::optional<int64_t> frames;
  int width = 540;
  int height = 960;
  std::string scene;
  std::optional<std::string> screenshot;
  // At the end of the run, the canvas's visible elements as JSON lines in this file.
  std::optional<std::string> uiDump;
  bool uncapped = false;
  bool stats = false;
  // Races to play headless (each completion or game over is one); none given: one race, or as
  // many as --frames allows.
  std::optional<int64_t> levels;
  BotSkill botSkill = BotSkill::Careful;
  bool bot = false;   // the bot plays in the window too
  bool json = false;  // race lines as JSON
  // Headless only: a seeded monkey plays instead of the bot, for this many minutes of game
  // time, and the game's invariants are checked after every frame.
  bool monkey = false;
  double minutes = 10.0;
  // The level recipes to play instead of the shipped ones.
  std::optional<std::string> levelsFile;
  // Check the game's data files (or this recipes file in place of the shipped one) and exit,
  // playing nothing: an empty string checks the shipped files.
  std::optional<std::string> checkContent;
};

// The outcome of parsing: run, or exit at once with a status (help and version: 0; a bad
// option or value: 2, after one line on standard error).
struct ParseResult {
  std::optional<Options> options;
  int exitStatus = 0;
};

ParseResult ParseOptions(int argc, char** argv);

}  // namespace app
