#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace app {
namespace {

// "540x960" into width and height, both at least 1.
bool ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  try {
    size_t used = 0;
    const long w = std::stol(text.substr(0, x), &used);
    if (used != x) return false;
    const std::string hs = text.substr(x + 1);
    const long h = std::stol(hs, &used);
    if (used != hs.size()) return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

ParseResult ParseOptions(int argc, char** argv) {
  Options o;
  CLI::App cli{"Limb Rush: a casual 3D racing game", "limbrush"};
  cli.set_version_flag("--version", std::string("limbrush ") + LIMBRUSH_VERSION);
  cli.failure_message([](const CLI::App*, const CLI::Error& e) {
    return std::string("limbrush: ") + e.what() + " (see --help)\n";
  });
  std::string dataDir;
  std::string size;
  int64_t frames = 0;
  auto* dataOpt = cli.add_option("--data-dir", dataDir, "Folder for the saved progress, the log and the analytics record");
  cli.add_option("--seed", o.seed, "Seed of every game draw")->capture_default_str();
  cli.add_flag("--headless", o.headless, "Play without a window: a bot plays and the program ends by itself");
  auto* framesOpt = cli.add_option("--frames", frames, "Run this many frames at a fixed 1/60 s, then stop")
                        ->check(CLI::Range(int64_t{0}, int64_t{1} << 40));
  cli.add_option("--size", size, "Screen size in pixels, WIDTHxHEIGHT (default 540x960)");
  cli.add_option("--scene", o.scene, "Start a named scene instead of the game (demo, playground)");
  auto* shotOpt = cli.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG file");
  cli.add_flag("--uncapped", o.uncapped, "Turn vsync and the frame cap off");
  cli.add_flag("--stats", o.stats, "Print frame rate and frame-time figures at exit (standard error)");
  int64_t levels = 0;
  auto* levelsOpt = cli.add_option("--levels", levels, "Headless: play this many races, then exit")
                        ->check(CLI::Range(int64_t{1}, int64_t{1} << 40));
  std::string skill = SkillName(o.botSkill);
  cli.add_option("--bot-skill", skill, "How the bot plays: careful, sloppy or lose")
      ->check(CLI::IsMember({SkillName(BotSkill::Careful), SkillName(BotSkill::Sloppy), SkillName(BotSkill::Lose)}))
      ->capture_default_str();
  cli.add_flag("--bot", o.bot, "Let the bot play in the window");
  cli.add_flag("--json", o.json, "Headless: print the race lines as JSON lines");
  (void)shotOpt;

  try {
    cli.parse(argc, argv);
    if (!size.empty() && !ParseSize(size, o.width, o.height))
      throw CLI::ValidationError("--size", "expects WIDTHxHEIGHT with both at least 1, got '" + size + "'");
  } catch (const CLI::Success& e) {
    return {std::nullopt, cli.exit(e)};
  } catch (const CLI::ParseError& e) {
    cli.exit(e);
    return {std::nullopt, 2};
  }
  if (dataOpt->count() > 0) o.dataDir = dataDir;
  if (framesOpt->count() > 0) o.frames = frames;
  if (levelsOpt->count() > 0) o.levels = levels;
  o.botSkill = ParseSkill(skill).value_or(BotSkill::Careful);
  return {o, 0};
}

}  // namespace app
