#pragma once
#include "platform/haptics/HapticSink.h"

namespace engine {

// Without a device to vibrate, a preset is a line in the debug log.
class LogHapticSink : public HapticSink {
 public:
  void Play(int preset) override;
};

}  // namespace engine
