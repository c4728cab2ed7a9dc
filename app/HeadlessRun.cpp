#include "app/HeadlessRun.h"

#include <chrono>
#include <optional>
#include <ostream>
#include <variant>

#include "app/Bot.h"
#include "app/RaceRecorder.h"
#include "app/RaceReport.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"

namespace app {
namespace {

std::string StateName() {
  game::GameManager* gm = game::GameManager::Instance();
  return gm ? game::GameStateName(gm->gameState) : "none";
}

int StoredLevel() {
  game::GameManager* gm = game::GameManager::Instance();
  if (gm && gm->levelManager) return gm->levelManager->GetLevel();
  return std::max(1, engine::Prefs().GetInt("Level", 1));
}

long long StoredTotal() { return std::max(0, engine::Prefs().GetInt("Coin", 0)); }

}  // namespace

HeadlessRun::HeadlessRun(engine::Engine& engine, const Options& options, std::ostream& out)
    : engine_(engine), options_(options), out_(out) {}

int HeadlessRun::Run() {
  // With neither a race count nor a frame count, one race; 0: as many as the frames allow.
  const int64_t races = options_.levels.value_or(options_.frames ? 0 : 1);
  Bot bot(options_.botSkill, options_.seed);
  bot.Install(engine_);
  RaceRecorder recorder;
  RunTotals totals;
  const long long startTotal = StoredTotal();
  const double startTime = engine_.GetTime().FrameTime();
  const auto wallStart = std::chrono::steady_clock::now();

  auto emit = [this](const std::string& line) {
    out_ << line << '\n';
    engine::LogDebug("{}", line);
  };

  int64_t frames = 0;
  int status = 0;
  bool stopped = false;
  for (;;) {
    if (options_.frames && frames >= *options_.frames) {
      stopped = true;
      break;
    }
    engine_.RunFrame(kFrameTime);
    ++frames;
    recorder.AfterFrame();
    for (const RaceRecorder::Record& record : recorder.TakeFinished()) {
      if (const auto* race = std::get_if<RaceRecord>(&record)) {
        ++totals.races;
        ++(race->completed ? totals.completed : totals.gameOver);
        if (race->bonus) ++totals.bonus;
        emit(RaceLine(*race, options_.json));
      } else {
        ++totals.chestRooms;
        emit(ChestLine(std::get<ChestRecord>(record), options_.json));
      }
    }
    if (afterFrame) afterFrame();
    if (races > 0 && totals.races >= races) break;
    if (recorder.SceneAge() >= kStuckAfter) {
      engine::LogError("race {} is stuck: {} s of game time in one scene, state {}, level {}", totals.races + 1,
                       OneDecimal(recorder.SceneAge()), StateName(), StoredLevel());
      status = 1;
      break;
    }
  }

  totals.banked = StoredTotal() - startTotal;
  totals.time = engine_.GetTime().FrameTime() - startTime;
  std::optional<StopPoint> stop;
  if (stopped) stop = StopPoint{frames, StateName(), StoredLevel()};
  emit(SummaryLine(totals, stop, options_.json));
  out_.flush();

  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const std::string figures = "headless: " + std::to_string(frames) + " frames, " + OneDecimal(totals.time) +
                              " s of game time in " + std::to_string(wall) + " s (" +
                              OneDecimal(wall > 0.0 ? totals.time / wall : 0.0) + "x real time), " +
                              std::to_string(frames > 0 ? wall * 1000.0 / static_cast<double>(frames) : 0.0) +
                              " ms per frame, " + std::to_string(bot.Taps()) + " taps";
  if (options_.stats)
    engine::LogInfo("{}", figures);
  else
    engine::LogDebug("{}", figures);
  return status;
}

}  // namespace app
