#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "platform/haptics/HapticSink.h"

namespace engine {

// The device's haptics: whether it supports them, and playing a preset by its number (see
// HapticPreset). An engine service; presets go to a sink, the debug log until the window
// installs its rumble. On a device without support nothing is played.
class Haptics {
 public:
  Haptics();

  static Haptics& Get() { return Engine::Get().Service<Haptics>(); }

  bool IsSupported() const { return supported_; }
  void SetSupported(bool supported) { supported_ = supported; }

  void Play(int preset);

  // nullptr puts the debug log back.
  void SetSink(std::shared_ptr<HapticSink> sink);
  HapticSink& Sink() const { return *sink_; }

 private:
  std::shared_ptr<HapticSink> sink_;
  bool supported_ = true;
};

}  // namespace engine
