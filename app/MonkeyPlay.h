#pragma once
#include <iosfwd>
#include <optional>
#include <string>

#include "app/HeadlessRun.h"
#include "app/monkey/Monkey.h"
#include "app/monkey/MonkeyWatch.h"

namespace app {

// Monkey play (--headless --monkey): the monkey plays the real game for --minutes of game time
// while the watch checks the invariants after every frame. At the end one summary line goes to
// `out`. A broken invariant ends the run at once with exit status 1 and one line on `err`,
// "monkey: seed S frame F: <what must hold: what was seen>"; the same seed on a fresh data
// folder breaks it again at the same frame.
class MonkeyPlay : public HeadlessRun::Driver {
 public:
  MonkeyPlay(const Options& options, std::ostream& out, std::ostream& err);

  void Begin(engine::Engine& engine) override;
  void Recorded(const RaceRecorder::Record& record, const RunTotals& totals) override;
  std::optional<int> AfterFrame(const HeadlessRun::Progress& progress) override;
  void End(const HeadlessRun::Progress& progress, bool stopped) override;

  // "summary  monkey  seed 7  races 12  completed 3  gameover 9  frames 61234  600.0 s  events
  // button-tap 120 ..." (all on one line): repeatable, no wall-clock figure.
  std::string SummaryLine(const HeadlessRun::Progress& progress, bool stopped) const;

 private:
  const Options& options_;
  std::ostream& out_;
  std::ostream& err_;
  Monkey monkey_;
  MonkeyWatch watch_;
  engine::Engine* engine_ = nullptr;
  double startTime_ = 0.0;
  double wallStart_ = 0.0;
};

}  // namespace app
