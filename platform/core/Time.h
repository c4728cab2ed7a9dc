#pragma once
#include <cstdint>

namespace engine {

// The clocks of the frame loop. Game time, the fixed-step clock and sequence due times are
// double: a float is coarser than the 1e-6 s tolerance after a few seconds of a long run.
class Time {
 public:
  static constexpr double kFixedStep = 0.02;
  static constexpr double kTolerance = 1e-6;

  // Scaled game time; the fixed-step clock inside a step and contact callbacks.
  double Now() const { return inFixedStep_ ? fixedTime_ : time_; }
  // Scaled frame delta; the fixed step inside a step.
  float DeltaTime() const { return inFixedStep_ ? static_cast<float>(kFixedStep) : static_cast<float>(delta_); }
  double FrameTime() const { return time_; }
  double FixedTime() const { return fixedTime_; }
  double UnscaledDelta() const { return unscaledDelta_; }
  uint64_t FrameCount() const { return frameCount_; }
  bool InFixedStep() const { return inFixedStep_; }

  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Frame loop only.
  void BeginFrame(double unscaledDelta);
  bool NextStepDue() const { return fixedTime_ + kFixedStep <= time_ + kTolerance; }
  void BeginStep() { inFixedStep_ = true; }
  void EndStep() { fixedTime_ += kFixedStep; inFixedStep_ = false; }
  // Drops steps the frame cannot catch up on (a stalled window), keeping the clocks together.
  void SkipBacklog() { while (NextStepDue()) fixedTime_ += kFixedStep; }

 private:
  double time_ = 0.0;
  double fixedTime_ = 0.0;
  double delta_ = 0.0;
  double unscaledDelta_ = 0.0;
  float timeScale_ = 1.0f;
  int targetFrameRate_ = -1;
  uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
