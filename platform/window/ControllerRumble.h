#pragma once
#include <memory>

#include "platform/haptics/HapticSink.h"

namespace engine {

// Plays haptic presets as rumble on the first connected game controller. Without one (or one
// that cannot rumble) a preset is a line in the debug log, as on a device without haptics.
// The event pump tells it when controllers come and go.
class ControllerRumble : public HapticSink {
 public:
  ControllerRumble();
  ~ControllerRumble() override;
  ControllerRumble(const ControllerRumble&) = delete;
  ControllerRumble& operator=(const ControllerRumble&) = delete;

  void Play(int preset) override;
  bool HasController() const;

  // A controller was plugged in or pulled out (SDL joystick device index or instance id).
  void DeviceAdded(int deviceIndex);
  void DeviceRemoved(int instanceId);

  // The strength (0..1, low and high frequency motors) and length of a preset's rumble.
  struct Pulse {
    float low;
    float high;
    int milliseconds;
  };
  static Pulse PulseFor(int preset);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
