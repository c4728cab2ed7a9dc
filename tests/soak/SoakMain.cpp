// soak: the real headless game, played by the careful bot for many levels on a real data folder,
// with the engine's figures taken at every scene load. From level 10 on nothing may grow: every
// load of a scene is compared with that scene's load at level 10, and peak memory at the end must
// be within 10 % of its value then. Prints one table of figures; a failed check adds one line on
// standard error and exits 1.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "content/Scenes.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Storage.h"
#include "tests/soak/GrowthCheck.h"
#include "tests/soak/LoadProbe.h"
#include "tests/soak/ProcessMemory.h"
#include "tests/soak/SoakTable.h"
#include "tests/support/TempDir.h"

namespace {

// Levels 1 to 9 warm up: first-use allocations, pools and caches that fill once.
constexpr int64_t kBaselineLevel = 10;
constexpr double kMemoryTolerance = 0.10;

// Each race is one load of the game scene, so its nth load is level n.
const std::string kLevelScene = content::kGameScene;

std::string LastLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last;
}

std::string ProgressLine(const soak::LoadSnapshot& s) {
  return "soak: " + s.scene + " load " + std::to_string(s.visit) + ": peak " +
         (s.peakMemoryKiB ? std::to_string(*s.peakMemoryKiB) : "?") + " KiB, heap in use " +
         std::to_string(s.heapInUseKiB) + " KiB, " + std::to_string(s.gameTime) + " s of game in " +
         std::to_string(s.wallTime) + " s";
}

int Fail(const std::string& why) {
  std::cerr << "soak: " << why << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  int64_t levels = 100;
  CLI::App cli("Plays the headless game for many levels and checks that nothing grows.", "soak");
  cli.add_option("--levels", levels, "levels (races) to play, at least " + std::to_string(kBaselineLevel))
      ->capture_default_str()
      ->check(CLI::Range(kBaselineLevel, int64_t{1000000}));
  bool progress = false;
  cli.add_flag("--progress", progress, "a line on standard error at each level: peak memory, heap in use, times");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help is a success; a bad option is a usage error, status 2 as for the game itself.
    return cli.exit(e) == 0 ? 0 : 2;
  }

  testsupport::TempDir dataDir;
  app::Options options;
  options.headless = true;
  options.seed = 1;
  options.levels = levels;
  options.botSkill = app::BotSkill::Careful;

  soak::GrowthCheck check(kBaselineLevel);
  int status = 0;
  soak::SoakTable::Column end{"end", {}};
  {
    // As the program sets up a headless run, on a fresh folder of its own.
    const engine::DataFolderResult folder = engine::ResolveDataFolder(dataDir.Str(), engine::Environment::Process());
    if (folder.kind != engine::DataFolderResult::Ok) return Fail("no data folder: " + folder.message);
    engine::Engine engine(options.seed);
    engine::SceneManager& scenes = engine::SceneManager::Get();
    content::RegisterScenes(scenes);
    engine::AddLogFile(folder.path + "/limbrush.log");
    engine.SetService<engine::Storage>(std::make_shared<engine::Storage>(folder));
    engine::Input::Get().SetScreenSize(options.width, options.height);
    engine::Analytics::InitializeWhenSceneActive(engine, content::kGameScene,
                                                 std::filesystem::path(folder.path) / "analytics.jsonl");

    soak::LoadProbe probe(engine, [&check, progress](const soak::LoadSnapshot& s) {
      check.Add(s);
      if (progress) std::cerr << ProgressLine(s) << std::endl;
    });
    scenes.LoadSceneNow(content::kLoadingScene);
    const std::filesystem::path raceLog = dataDir.Path() / "races.txt";
    std::ofstream races(raceLog);
    app::HeadlessRun run(engine, options, races);
    status = run.Run();
    races.close();

    // The last load's counters and heap, compared where they were taken; the peak is the end's.
    if (const soak::LoadSnapshot* latest = check.Latest(kLevelScene)) end.snapshot = *latest;
    end.snapshot.peakMemoryKiB = soak::ProcessMemory::PeakKiB();
    end.snapshot.gameTime = probe.GameSeconds();
    end.snapshot.wallTime = probe.WallSeconds();
    std::cout << "soak: " << levels << " levels, seed " << options.seed << ", careful bot\n"
              << LastLine(raceLog) << "\n";
  }
  // The run ends in the frame that loads the game scene after the last level.
  end.title = "after level " + std::to_string(end.snapshot.visit - 1);

  const soak::LoadSnapshot* baseline = check.Baseline(kLevelScene);
  if (baseline)
    std::cout << soak::SoakTable::Format({{"level " + std::to_string(baseline->visit), *baseline}, end});
  std::cout.flush();

  if (status != 0) return Fail("the headless run ended with status " + std::to_string(status) + " (a stuck race)");
  if (!baseline) return Fail("the game scene was never loaded for level " + std::to_string(kBaselineLevel));
  if (const auto& growth = check.FirstGrowth()) return Fail(growth->Describe("level"));
  if (!baseline->peakMemoryKiB || !end.snapshot.peakMemoryKiB) return Fail("peak memory cannot be read");
  if (soak::ProcessMemory::GrewBeyond(*baseline->peakMemoryKiB, *end.snapshot.peakMemoryKiB, kMemoryTolerance))
    return Fail("peak memory grew from " + std::to_string(*baseline->peakMemoryKiB) + " KiB at level " +
                std::to_string(baseline->visit) + " to " + std::to_string(*end.snapshot.peakMemoryKiB) +
                " KiB at the end, more than 10 %");
  return 0;
}
