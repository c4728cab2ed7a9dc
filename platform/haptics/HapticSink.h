#pragma once

namespace engine {

// Where haptic presets end up: the log by default, the window's rumble, a test's recorder.
class HapticSink {
 public:
  virtual ~HapticSink() = default;
  virtual void Play(int preset) = 0;
};

}  // namespace engine
