#pragma once
#include <functional>
#include <iosfwd>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

// The headless game: the engine at a fixed 1/60 s frame as fast as it goes, the bot playing,
// and a line on `out` for each race and chest room, then a summary line. It ends after the
// races asked for (--levels; one by default) once the last one's end screen has led to its
// reload, or after --frames frames, or when a race is stuck (300 s of game time in one scene:
// a hang is a bug and is reported as one). Diagnostics and wall-clock figures go to the log.
class HeadlessRun {
 public:
  static constexpr double kFrameTime = 1.0 / 60.0;
  static constexpr double kStuckAfter = 300.0;  // game seconds in one scene

  // The scenes are registered and the first one requested before Run().
  HeadlessRun(engine::Engine& engine, const Options& options, std::ostream& out);

  // Plays; returns the exit status: 0 a normal end, 1 a stuck race.
  int Run();

  // Called after every frame and its bookkeeping (tests look at the scene through it).
  std::function<void()> afterFrame;

 private:
  engine::Engine& engine_;
  const Options& options_;
  std::ostream& out_;
};

}  // namespace app
