/*
 * Turns the command line into Options, or into an exit status when the program should not go on.
 * CLI11 handles the option names, the help text, and the needs and excludes between options;
 * numbers and sizes are first taken as text and then parsed by the strict helpers here. Rules that
 * depend on how the game is played come after the parse and throw CLI11's own error type, so they
 * leave by the same handlers as its own refusals.
 */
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
  // Splits at the first x: "540x960" gives "540" and "960". In "1x2x3" the height text is "2x3",
  // which stol reads as far as the 2, so the length test below refuses it.
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  try {
    size_t used = 0;
    // stol stops quietly at the first character it can't use, so the used count must reach the end
    // of the text. It throws on an empty part, as in "x960", or on a number too big for long; the
    // catch turns both into false.
    const long w = std::stol(text.substr(0, x), &used);
    if (used != x) return false;
    const std::string hs = text.substr(x + 1);
    const long h = std::stol(hs, &used);
    if (used != hs.size()) return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    // Written after both numbers have passed, so a refused size leaves the caller's values alone.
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
  // A number beyond 64 bits sets ec, and trailing text leaves ptr short of end. For "12a" seed
  // already holds 12 when false is returned, so a caller may use it just on true.
  const auto [ptr, ec] = std::from_chars(text.data(), end, seed);
  return ec == std::errc() && ptr == end;
}

// A count (frames, races) is decimal digits only, from `low` to 2^40: no sign, no blanks, no
// "0x" (CLI11 would read "0x10" as 16 and " 2" as 2).
constexpr int64_t kMaxCount = int64_t{1} << 40;
bool ParseCount(const std::string& text, int64_t low, int64_t& count) {
  // from_chars would take a minus sign for a signed type, so the first character must be a digit.
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const char* end = text.data() + text.size();
  int64_t value = 0;
  // "0x10" is read as 0 with ptr left at the x, so it is refused. The local value keeps count
  // untouched until the range has been checked.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < low || value > kMaxCount) return false;
  count = value;
  return true;
}

// Minutes of monkey play: a finite number above 0 and at most kMaxMinutes.
constexpr double kMaxMinutes = 100000.0;
bool ParseMinutes(const std::string& text, double& minutes) {
  // from_chars also reads "inf", "nan" and "-1", which the first character rules out; ".5" passes
  // and means 30 s.
  if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) return false;
  const char* end = text.data() + text.size();
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Exponents are allowed: "1e3" is 1000 minutes, while "1e400" sets ec as out of range and "0"
  // fails the test for above 0.
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value <= 0.0 || value > kMaxMinutes) return false;
  minutes = value;
  return true;
}

}  // namespace

ParseResult ParseOptions(int argc, char** argv) {
  Options o;
  CLI::App cli{"Limb Rush: a casual 3D racing game", "limbrush"};
  cli.set_version_flag("--version", std::string("limbrush ") + LIMBRUSH_VERSION);
  // An empty scene name, for example, prints "limbrush: --scene: expects the name of a scene (see
  // --help)".
  cli.failure_message([](const CLI::App*, const CLI::Error& e) {
    return std::string("limbrush: ") + e.what() + " (see --help)\n";
  });
  std::string dataDir;
  std::string size;
  std::string frames;
  auto* dataOpt = cli.add_option("--data-dir", dataDir, "Folder for the saved progress, the log and the analytics record");
  // Starts as the default seed written out, so it can be parsed below whether or not the option
  // was given.
  std::string seed = std::to_string(o.seed);
  cli.add_option("--seed", seed, "Seed of every game draw (0 to 2^64 - 1)")->capture_default_str();
  auto* headlessOpt =
      cli.add_flag("--headless", o.headless, "Play without a window: a bot plays and the program ends by itself");
  auto* framesOpt = cli.add_option("--frames", frames, "Run this many frames at a fixed 1/60 s, then stop");
  auto* sizeOpt = cli.add_option("--size", size, "Screen size in pixels, WIDTHxHEIGHT (default 540x960)");
  auto* sceneOpt = cli.add_option("--scene", o.scene, "Start a named scene instead of the game (demo, playground)");
  auto* shotOpt = cli.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG file");
  auto* uiDumpOpt = cli.add_option("--ui-dump", o.uiDump, "At the end of the run, write the screen's visible elements to this file as JSON lines");
  auto* uncappedOpt = cli.add_flag("--uncapped", o.uncapped, "Turn vsync and the frame cap off");
  auto* statsOpt = cli.add_flag("--stats", o.stats, "Print frame rate and frame-time figures at exit (standard error)");
  std::string levels;
  auto* levelsOpt = cli.add_option("--levels", levels, "Headless, or with --bot: play this many races, then exit");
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
  // This text is parsed just when the option is given. Without it o.minutes keeps the default from
  // Options, so a new default has to be set in both places.
  std::string minutes = "10";
  auto* minutesOpt = cli.add_option("--minutes", minutes, "Monkey play: minutes of game time to play (default 10)")
                         ->needs(monkeyOpt);

  std::string levelsFile;
  auto* levelsFileOpt = cli.add_option("--levels-file", levelsFile, "Play the level recipes of this file instead of the shipped ones");
  std::string checkFile;
  auto* checkOpt = cli.add_option("--check-content", checkFile,
                                  "Check the game's data files, or FILE in place of the shipped level recipes, and exit "
                                  "(status 2 and one line per error)")
                       ->expected(0, 1);
  // A check plays nothing, so every option about playing would be passed over.
  for (CLI::Option* play : {dataOpt, headlessOpt, framesOpt, sizeOpt, sceneOpt, shotOpt, uncappedOpt, levelsOpt, skillOpt, botOpt,
                            jsonOpt, monkeyOpt, minutesOpt, levelsFileOpt, uiDumpOpt, statsOpt})
    checkOpt->excludes(play);

  int64_t frameCount = 0;
  int64_t levelCount = 0;
  try {
    cli.parse(argc, argv);
    // count() guards the parse, since the text is empty without the option and would be refused. 0
    // frames is allowed, but --levels starts at 1.
    if (framesOpt->count() > 0 && !ParseCount(frames, 0, frameCount))
      throw CLI::ValidationError("--frames", "expects a whole number from 0 to 1099511627776, got '" + PrintableText(frames) + "'");
    if (levelsOpt->count() > 0 && !ParseCount(levels, 1, levelCount))
      throw CLI::ValidationError("--levels", "expects a whole number from 1 to 1099511627776, got '" + PrintableText(levels) + "'");
    if (sizeOpt->count() > 0 && !ParseSize(size, o.width, o.height))
      throw CLI::ValidationError("--size", "expects WIDTHxHEIGHT with both at least 1, got '" + PrintableText(size) + "'");
    if (o.uiDump && o.uiDump->empty()) throw CLI::ValidationError("--ui-dump", "expects the name of a file");
    if (levelsFileOpt->count() > 0 && levelsFile.empty()) throw CLI::ValidationError("--levels-file", "expects the name of a file");
    if (sceneOpt->count() > 0 && o.scene.empty()) throw CLI::ValidationError("--scene", "expects the name of a scene");
    if (shotOpt->count() > 0 && o.screenshot->empty())
      throw CLI::ValidationError("--screenshot", "expects the name of a PNG file");
    // An option the chosen way of playing would pass over is refused, not silently dropped.
    if (o.headless) {
      if (shotOpt->count() > 0) throw CLI::ValidationError("--screenshot", "draws the window's last frame: there is no window with --headless");
      if (uncappedOpt->count() > 0) throw CLI::ValidationError("--uncapped", "turns the window's frame cap off: --headless has none");
      if (botOpt->count() > 0) throw CLI::ValidationError("--bot", "lets the bot play in the window: with --headless it always plays");
    } else {
      if (jsonOpt->count() > 0) throw CLI::ValidationError("--json", "prints headless race lines: the window prints none");
      // In the window --levels and --bot-skill go with --bot; with --headless they need no such
      // flag, as the bot is the default player there.
      if (levelsOpt->count() > 0 && botOpt->count() == 0)
        throw CLI::ValidationError("--levels", "counts the bot's races: in the window it needs --bot");
      if (skillOpt->count() > 0 && botOpt->count() == 0)
        throw CLI::ValidationError("--bot-skill", "chooses how the bot plays: in the window it needs --bot");
    }
    if (!ParseSeed(seed, o.seed))
      throw CLI::ValidationError("--seed", "expects a whole number from 0 to 18446744073709551615, got '" + PrintableText(seed) + "'");
    if (minutesOpt->count() > 0 && !ParseMinutes(minutes, o.minutes))
      throw CLI::ValidationError("--minutes", "expects a number of minutes above 0 and at most 100000, got '" + PrintableText(minutes) + "'");
  } catch (const CLI::Success& e) {
    // --help and --version arrive as CLI::Success, which is itself a ParseError, so this handler
    // must stand before the next one. cli.exit prints the text and gives the status to leave with.
    return {std::nullopt, cli.exit(e)};
  } catch (const CLI::ParseError& e) {
    // Prints the message; CLI11's own code for the error is dropped, so that a wrong command line
    // ends with 2 whatever the mistake.
    cli.exit(e);
    return {std::nullopt, 2};
  }
  if (dataOpt->count() > 0) o.dataDir = dataDir;
  // Empty means not given, which is not the same as 0: a headless run plays no frame with --frames
  // 0 but has no frame limit without the option.
  if (framesOpt->count() > 0) o.frames = frameCount;
  if (levelsOpt->count() > 0) o.levels = levelCount;
  if (levelsFileOpt->count() > 0) o.levelsFile = levelsFile;
  if (checkOpt->count() > 0) o.checkContent = checkFile;
  o.botSkill = ParseSkill(skill).value_or(BotSkill::Careful);
  return {o, 0};
}

}  // namespace app
