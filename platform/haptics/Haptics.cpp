/*
 * Forwards presets to a sink that is never null, since a log sink fills in for a missing one.
 */
#include "platform/haptics/Haptics.h"

#include "platform/haptics/LogHapticSink.h"

namespace engine {

Haptics::Haptics() : sink_(std::make_shared<LogHapticSink>()) {}

void Haptics::Play(int preset) {
  if (!supported_) return;
  sink_->Play(preset);
}

void Haptics::SetSink(std::shared_ptr<HapticSink> sink) {
  sink_ = sink ? std::move(sink) : std::make_shared<LogHapticSink>();
}

}  // namespace engine
