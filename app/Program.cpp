#include "app/Program.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/ContentFiles.h"
#include "app/HeadlessRun.h"
#include "app/PrintableText.h"
#include "app/RaceRecorder.h"
#include "app/UiDump.h"
#include "app/bot/Bot.h"
#include "content/Scenes.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/progress/StoreKeys.h"
#include "platform/analytics/Analytics.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/InterpolatedPoses.h"
#include "platform/render/DemoScene.h"
#include "platform/render/WindowApp.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Prefs.h"
#include "platform/store/Storage.h"

namespace app {
namespace {

// Taken as the program's statics are set up, before main: where `--stats`' first frame counts from.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

// The window loop: the same scenes, drawn, with mouse, touch and keys for input.
int RunWindow(const Options& options, const std::string& firstScene) {
  engine::WindowAppOptions o;
  o.window.width = options.width;
  o.window.height = options.height;
  o.frames = options.frames.value_or(0);
  o.screenshot = options.screenshot.value_or("");
  o.uncapped = options.uncapped;
  o.stats = options.stats;
  o.processStart = kProcessStart;
  engine::WindowApp app(o);
  // The frames `--stats` counts as race frames: those of a race in play.
  app.isRaceFrame = [] {
    const game::GameManager* gm = game::GameManager::Instance();
    return gm && gm->CheckState(game::GameState::Play);
  };
  if (!app.Open()) {
    std::fprintf(stderr, "limbrush: %s\n", app.Error().c_str());
    return 1;
  }
  std::optional<Bot> bot;
  if (options.bot) bot.emplace(options.botSkill, options.seed).Install(engine::Engine::Get());
  // The bot's races are counted as headless: the window closes once the last one's end screen
  // has led to the next scene, so all it banked is stored.
  RaceRecorder recorder;
  int64_t races = 0;
  if (options.bot && options.levels) {
    app.afterFrame = [&] {
      recorder.AfterFrame();
      for (const RaceRecorder::Record& record : recorder.TakeFinished())
        if (std::holds_alternative<RaceRecord>(record)) ++races;
      if (races >= *options.levels) app.RequestQuit();
    };
  }
  engine::InterpolatedPoses::Install();
  // Sound for a player at the window; scripted runs (a frame count, a screenshot) stay silent.
  // Opening the sound device takes tens of milliseconds (longer where there is none to find), so
  // it waits until the first frame is on the screen; the loading screen's first frame is quiet.
  if (app.FrameLimit() == 0) {
    engine::Audio::Get().SetEnabled(game::SettingOn(game::kSoundOnKey));
    app.afterFrame = [then = std::move(app.afterFrame), opened = false]() mutable {
      if (!opened) {
        engine::Audio::Get().Open();
        opened = true;
      }
      if (then) then();
    };
  }
  engine::SceneManager::Get().LoadSceneNow(firstScene);
  const int status = app.Run();
  if (!options.uiDump) return status;
  engine::Scene* scene = engine::Engine::Get().ActiveScene();
  std::string reason = "no scene is active";
  if (scene && WriteUiDump(*scene, *options.uiDump, reason)) return status;
  std::fprintf(stderr, "limbrush: could not write the UI dump: %s\n", reason.c_str());
  return 1;
}

// Frames a raceless scene runs headless when no --frames is given (ten seconds).
constexpr int64_t kSceneFrames = 600;

bool IsGameScene(const std::string& name) { return name == content::kLoadingScene || name == content::kGameScene; }

}  // namespace

int RunProgram(const Options& options) {
  // Every usage error is found before anything is written: the scene's name is checked before
  // the data folder is made.
  engine::Engine engine(options.seed);
  engine::SceneManager& scenes = engine::SceneManager::Get();
  content::RegisterScenes(scenes);
  engine::RegisterDemoScene(scenes);
  const std::string first = options.scene.empty() ? content::kLoadingScene : options.scene;
  if (!scenes.FindByName(first)) {
    std::fprintf(stderr, "limbrush: no scene is named '%s'\n", PrintableText(first).c_str());
    return 2;
  }
  if (!IsGameScene(first) && options.levels) {
    std::fprintf(stderr, "limbrush: --levels counts races, and the scene '%s' has none\n", PrintableText(first).c_str());
    return 2;
  }
  if (options.checkContent) return CheckContentFiles(options, std::cerr);
  // A broken data file never plays: its errors, and the status of a usage error.
  std::optional<content::LevelCatalog> levels = ReadPlayedLevels(options, std::cerr);
  if (!levels) return 2;
  content::UseLevelCatalog(std::move(*levels));
  const engine::DataFolderResult folder = engine::ResolveDataFolder(options.dataDir, engine::Environment::Process());
  if (folder.kind == engine::DataFolderResult::UsageError) {
    std::fprintf(stderr, "limbrush: %s\n", folder.message.c_str());
    return 2;
  }

  // Only the game that owns the folder writes its log and analytics record there; a second
  // game beside it logs to standard error and keeps its analytics in memory.
  auto storage = std::make_shared<engine::Storage>(
      folder, [](const std::string& owned) { engine::AddLogFile(owned + "/limbrush.log"); });
  engine.SetService<engine::Storage>(storage);
  engine::Input::Get().SetScreenSize(options.width, options.height);
  std::optional<std::filesystem::path> record;
  if (storage->OwnsFolder()) record = std::filesystem::path(folder.path) / "analytics.jsonl";
  engine::Analytics::InitializeWhenSceneActive(engine, content::kGameScene, record);

  if (options.headless) {
    scenes.LoadSceneNow(first);
    // A scene with no race in it (the demo, the playground) never ends by itself: without a
    // frame count it is shown for a fixed time.
    if (!IsGameScene(first) && !options.frames) {
      Options shown = options;
      shown.frames = kSceneFrames;
      return HeadlessRun(engine, shown, std::cout).Run();
    }
    return HeadlessRun(engine, options, std::cout).Run();
  }
  return RunWindow(options, first);
}

}  // namespace app
