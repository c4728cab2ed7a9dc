/*
 * Runs the engine frame by frame with no pause between frames, gathers the races and chest rooms
 * that end, and lets a driver decide when to stop. In each pass the frame runs first, then the
 * recorder looks at it, finished records are counted and handed to the driver, and the driver's
 * AfterFrame may return an exit status. BotDriver, the default, prints its result lines to the
 * output stream and sends the timing figures to the log, so the closing line stays free of
 * wall-clock time.
 */
#include "app/HeadlessRun.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <ostream>
#include <variant>

#include "app/MonkeyPlay.h"
#include "app/RaceReport.h"
#include "app/UiDump.h"
#include "app/bot/Bot.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/progress/StoreKeys.h"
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
  return game::StoredLevel();
}

bool DumpUi(const std::string& path) {
  engine::Scene* scene = engine::Engine::Get().ActiveScene();
  std::string reason = "no scene is active";
  if (scene && WriteUiDump(*scene, path, reason)) return true;
  std::cerr << "limbrush: could not write the UI dump: " << reason << '\n';
  return false;
}

// The bot plays: a line per race and chest room, the summary at the end.
class BotDriver : public HeadlessRun::Driver {
 public:
  BotDriver(const Options& options, std::ostream& out)
      : options_(options), out_(out), bot_(options.botSkill, options.seed) {}

  void Begin(engine::Engine& engine) override {
    bot_.Install(engine);
    wallStart_ = std::chrono::steady_clock::now();
  }

  void Recorded(const RaceRecorder::Record& record, const RunTotals&) override {
    if (const auto* race = std::get_if<RaceRecord>(&record))
      Emit(RaceLine(*race, options_.json));
    else
      Emit(ChestLine(std::get<ChestRecord>(record), options_.json));
  }

  std::optional<int> AfterFrame(const HeadlessRun::Progress& progress) override {
    // races_ at 0 turns this off. A race counts once its record is finished, so with --levels 3
    // the run ends on the frame that delivers the third.
    if (races_ > 0 && progress.totals.races >= races_) return 0;
    if (progress.recorder.SceneAge() >= HeadlessRun::kStuckAfter) {
      // The race under way is not in the totals yet, hence the + 1: after four ended races the
      // message names race 5.
      engine::LogError("race {} is stuck: {} s of game time in one scene, state {}, level {}",
                       progress.totals.races + 1, OneDecimal(progress.recorder.SceneAge()), StateName(), StoredLevel());
      return 1;
    }
    return std::nullopt;
  }

  void End(const HeadlessRun::Progress& progress, bool stopped) override {
    std::optional<StopPoint> stop;
    if (stopped) stop = StopPoint{progress.frames, StateName(), StoredLevel()};
    Emit(SummaryLine(progress.totals, stop, options_.json));
    out_.flush();

    const int64_t frames = progress.frames;
    const double time = progress.totals.time;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    // For example 36000 frames, 600 s of game time, played in 12 s give 50.0x real time and
    // 0.333333 ms per frame. The two guards avoid dividing by zero.
    const std::string figures = "headless: " + std::to_string(frames) + " frames, " + OneDecimal(time) +
                                " s of game time in " + std::to_string(wall) + " s (" +
                                OneDecimal(wall > 0.0 ? time / wall : 0.0) + "x real time), " +
                                std::to_string(frames > 0 ? wall * 1000.0 / static_cast<double>(frames) : 0.0) +
                                " ms per frame, " + std::to_string(bot_.Taps()) + " taps";
    if (options_.stats)
      engine::LogInfo("{}", figures);
    else
      engine::LogDebug("{}", figures);
  }

 private:
  void Emit(const std::string& line) {
    out_ << line << '\n';
    engine::LogDebug("{}", line);
  }

  // Must stay above races_, whose initializer reads it: members are initialised in the order they
  // are declared.
  const Options& options_;
  std::ostream& out_;
  Bot bot_;
  // With neither a race count nor a frame count, one race; 0: as many as the frames allow.
  const int64_t races_ = options_.levels.value_or(options_.frames ? 0 : 1);
  std::chrono::steady_clock::time_point wallStart_;
};

}  // namespace

HeadlessRun::HeadlessRun(engine::Engine& engine, const Options& options, std::ostream& out)
    : engine_(engine), options_(options), out_(out) {}

int HeadlessRun::Run() {
  if (options_.monkey) {
    MonkeyPlay monkey(options_, out_, std::cerr);
    return Run(monkey);
  }
  BotDriver bot(options_, out_);
  return Run(bot);
}

int HeadlessRun::Run(Driver& driver) {
  driver.Begin(engine_);
  RaceRecorder recorder(options_.stats);
  RunTotals totals;
  // Starting values, so that the totals show what this run added and not what the stored coins or
  // the clock held before.
  const long long startTotal = game::StoredCoins();
  const double startTime = engine_.GetTime().FrameTime();

  int64_t frames = 0;
  int status = 0;
  bool stopped = false;
  for (;;) {
    // Tested before the frame runs, so --frames 0 plays none and still gets its closing line. When
    // the driver ends the run on the very last allowed frame, it breaks out below first and
    // stopped stays false.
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
      } else {
        ++totals.chestRooms;
      }
      driver.Recorded(record, totals);
    }
    if (afterFrame) afterFrame();
    if (const std::optional<int> end = driver.AfterFrame(Progress{frames, totals, recorder})) {
      status = *end;
      break;
    }
  }

  // Filled in just here, so a driver can rely on banked and time in End but not in Recorded or
  // AfterFrame.
  totals.banked = game::StoredCoins() - startTotal;
  totals.time = engine_.GetTime().FrameTime() - startTime;
  driver.End(Progress{frames, totals, recorder}, stopped);
  // A failed dump turns the exit status into 1 even after a normal end.
  if (options_.uiDump && !DumpUi(*options_.uiDump)) return 1;
  return status;
}

}  // namespace app
