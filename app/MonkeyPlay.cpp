/*
 * Drives a headless run with random input and stops it when the watch reports a broken invariant
 * or the asked game time is over. Begin must come first: it stores the engine pointer and start
 * time that AfterFrame reads, and installs the monkey and the watch. Race lines go just to the
 * debug log, while the output stream gets the one summary line from End.
 */
#include "app/MonkeyPlay.h"

#include <chrono>
#include <ostream>
#include <variant>

#include "app/RaceReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace app {
namespace {

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

MonkeyPlay::MonkeyPlay(const Options& options, std::ostream& out, std::ostream& err)
    : options_(options), out_(out), err_(err), monkey_(options.seed) {}

void MonkeyPlay::Begin(engine::Engine& engine) {
  engine_ = &engine;
  // The time limit is measured from here: --minutes 10 ends once the clock has moved on 600 s,
  // about 36000 frames of 1/60 s.
  startTime_ = engine.GetTime().FrameTime();
  wallStart_ = WallSeconds();
  monkey_.Install(engine);
  watch_.Install(engine);
}

void MonkeyPlay::Recorded(const RaceRecorder::Record& record, const RunTotals&) {
  if (const auto* race = std::get_if<RaceRecord>(&record))
    engine::LogDebug("monkey: {}", RaceLine(*race, false));
  else
    engine::LogDebug("monkey: {}", ChestLine(std::get<ChestRecord>(record), false));
}

std::optional<int> MonkeyPlay::AfterFrame(const HeadlessRun::Progress& progress) {
  // Checked before the time limit, so a break on the last frame still ends with 1 and not 0.
  if (const std::optional<std::string> broken = watch_.AfterFrame()) {
    err_ << "monkey: seed " << options_.seed << " frame " << progress.frames << ": " << *broken << '\n';
    err_.flush();
    return 1;
  }
  if (watch_.MainButtonDue()) monkey_.PressMainButton();
  // A hair early rather than a frame late: the clock sums 1/60 s steps.
  if (engine_->GetTime().FrameTime() - startTime_ >= options_.minutes * 60.0 - 1e-9) return 0;
  return std::nullopt;
}

std::string MonkeyPlay::SummaryLine(const HeadlessRun::Progress& progress, bool stopped) const {
  std::string line = "summary  monkey  seed " + std::to_string(options_.seed) + "  races " +
                     std::to_string(progress.totals.races) + "  completed " + std::to_string(progress.totals.completed) +
                     "  gameover " + std::to_string(progress.totals.gameOver) + "  chests " +
                     std::to_string(progress.totals.chestRooms) + "  frames " +
                     std::to_string(progress.frames) + "  " + OneDecimal(progress.totals.time) + " s  events";
  // Walks the enum by number, so the MonkeyEvent values must run from 0 up to Count without gaps.
  for (int kind = 0; kind < static_cast<int>(MonkeyEvent::Count); ++kind) {
    const auto event = static_cast<MonkeyEvent>(kind);
    line += std::string(kind == 0 ? " " : "  ") + MonkeyEventName(event) + " " + std::to_string(monkey_.Count(event));
  }
  if (stopped) line += "  stopped after " + std::to_string(progress.frames) + " frames";
  return line;
}

void MonkeyPlay::End(const HeadlessRun::Progress& progress, bool stopped) {
  out_ << SummaryLine(progress, stopped) << '\n';
  out_.flush();
  // Wall time goes to the log alone; in the summary it would make two runs of the same seed
  // differ.
  const double wall = WallSeconds() - wallStart_;
  const std::string figures = "monkey: " + std::to_string(progress.frames) + " frames, " +
                              OneDecimal(progress.totals.time) + " s of game time in " + std::to_string(wall) + " s";
  if (options_.stats)
    engine::LogInfo("{}", figures);
  else
    engine::LogDebug("{}", figures);
}

}  // namespace app
