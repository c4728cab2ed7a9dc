#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <iostream>

#include "app/PrintableText.h"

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

// A seed is a decimal number that fits in 64 bits, nothing else: no sign, no blanks, no
// fraction. (CLI11 would wrap "-1" round to 2^64 - 1 and take an empty value as 0.)
bool ParseSeed(const std::string& text, uint64_t& seed) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, seed);
  return ec == std::errc() && ptr == end;
}

// Minutes of monkey play: a finite number above 0 and at most kMaxMinutes.
constexpr double kMaxMinutes = 100000.0;
bool ParseMinutes(const std::string& text, double& minutes) {
  if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) return false;
  const char* end = text.data() + text.size();
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value <= 0.0 || value > kMaxMinutes) return false;
  minutes = value;
  return true;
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
  std::string seed = std::to_string(o.seed);
  cli.add_option("--seed", seed, "Seed of every game draw (0 to 2^64 - 1)")->capture_default_str();
  auto* headlessOpt =
      cli.add_flag("--headless", o.headless, "Play without a window: a bot plays and the program ends by itself");
  auto* framesOpt = cli.add_option("--frames", frames, "Run this many frames at a fixed 1/60 s, then stop")
                        ->check(CLI::Range(int64_t{0}, int64_t{1} << 40));
  cli.add_option("--size", size, "Screen size in pixels, WIDTHxHEIGHT (default 540x960)");
  auto* sceneOpt = cli.add_option("--scene", o.scene, "Start a named scene instead of the game (demo, playground)");
  auto* shotOpt = cli.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG file");
  cli.add_option("--ui-dump", o.uiDump, "At the end of the run, write the screen's visible elements to this file as JSON lines");
  cli.add_flag("--uncapped", o.uncapped, "Turn vsync and the frame cap off");
  cli.add_flag("--stats", o.stats, "Print frame rate and frame-time figures at exit (standard error)");
  int64_t levels = 0;
  auto* levelsOpt = cli.add_option("--levels", levels, "Headless: play this many races, then exit")
                        ->check(CLI::Range(int64_t{1}, int64_t{1} << 40));
  std::string skill = SkillName(o.botSkill);
  auto* skillOpt = cli.add_option("--bot-skill", skill, "How the bot plays: careful, sloppy or lose")
                       ->check(CLI::IsMember({SkillName(BotSkill::Careful), SkillName(BotSkill::Sloppy), SkillName(BotSkill::Lose)}))
                       ->capture_default_str();
  auto* botOpt = cli.add_flag("--bot", o.bot, "Let the bot play in the window");
  auto* jsonOpt = cli.add_flag("--json", o.json, "Headless: print the race lines as JSON lines");
  // The monkey plays instead of the bot and for a time instead of a number of races, so the
  // bot's options and the run's other lengths have no meaning with it.
  auto* monkeyOpt = cli.add_flag("--monkey", o.monkey,
                                 "Headless: seeded random play instead of the bot, checking the game's invariants "
                                 "after every frame (exit status 1 and one line when one breaks)")
                        ->needs(headlessOpt)
                        ->excludes(levelsOpt)
                        ->excludes(framesOpt)
                        ->excludes(skillOpt)
                        ->excludes(botOpt)
                        ->excludes(jsonOpt);
  std::string minutes = "10";
  auto* minutesOpt = cli.add_option("--minutes", minutes, "Monkey play: minutes of game time to play (default 10)")
                         ->needs(monkeyOpt);
  (void)shotOpt;

  try {
    cli.parse(argc, argv);
    if (!size.empty() && !ParseSize(size, o.width, o.height))
      throw CLI::ValidationError("--size", "expects WIDTHxHEIGHT with both at least 1, got '" + PrintableText(size) + "'");
    if (o.uiDump && o.uiDump->empty()) throw CLI::ValidationError("--ui-dump", "expects the name of a file");
    if (sceneOpt->count() > 0 && o.scene.empty()) throw CLI::ValidationError("--scene", "expects the name of a scene");
    if (!ParseSeed(seed, o.seed))
      throw CLI::ValidationError("--seed", "expects a whole number from 0 to 18446744073709551615, got '" + PrintableText(seed) + "'");
    if (minutesOpt->count() > 0 && !ParseMinutes(minutes, o.minutes))
      throw CLI::ValidationError("--minutes", "expects a number of minutes above 0 and at most 100000, got '" + PrintableText(minutes) + "'");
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
