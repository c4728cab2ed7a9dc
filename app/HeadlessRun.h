#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>

#include "app/Options.h"
#include "app/RaceRecord.h"
#include "app/RaceRecorder.h"

namespace engine {
class Engine;
}

namespace app {

// The headless game: the engine at a fixed 1/60 s frame as fast as it goes, played by a driver
// that reaches the game only through platform/input, the way a player does.
//
// The bot's driver (the default) prints a line on `out` for each race and chest room, then a
// summary line. It ends after the races asked for (--levels; one by default) once the last one's
// end screen has led to its reload, or after --frames frames, or when a race is stuck (300 s of
// game time in one scene: a hang is a bug and is reported as one). Diagnostics and wall-clock
// figures go to the log. With --monkey the monkey's driver plays instead (see MonkeyPlay).
class HeadlessRun {
 public:
  static constexpr double kFrameTime = 1.0 / 60.0;
  static constexpr double kStuckAfter = 300.0;  // game seconds in one scene

  // Where the run stands after a frame.
  struct Progress {
    int64_t frames = 0;          // frames run so far
    const RunTotals& totals;     // races and chest rooms ended so far
    const RaceRecorder& recorder;
  };

  // What plays the run and decides when it ends.
  class Driver {
   public:
    virtual ~Driver() = default;
    // Once, before the first frame: install what acts during the frames.
    virtual void Begin(engine::Engine& engine) = 0;
    // A race or chest room that has ended (its scene replaced); the totals already count it.
    virtual void Recorded(const RaceRecorder::Record& record, const RunTotals& totals) = 0;
    // After every frame and its bookkeeping: the exit status when the run ends here.
    virtual std::optional<int> AfterFrame(const Progress& progress) = 0;
    // Once at the end, `stopped` when --frames ended the run: the closing line.
    virtual void End(const Progress& progress, bool stopped) = 0;
  };

  // The scenes are registered and the first one requested before Run().
  HeadlessRun(engine::Engine& engine, const Options& options, std::ostream& out);

  // Plays with the driver the options ask for (the bot, or the monkey with --monkey); returns
  // the exit status: 0 a normal end, 1 a stuck race or a broken invariant.
  int Run();
  // Plays with this driver.
  int Run(Driver& driver);

  // Called after every frame and its bookkeeping, before the driver's look (tests look at the
  // scene through it).
  std::function<void()> afterFrame;

 private:
  engine::Engine& engine_;
  const Options& options_;
  std::ostream& out_;
};

}  // namespace app
