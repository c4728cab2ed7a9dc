#pragma once
#include <memory>

#include "platform/audio/Sound.h"
#include "platform/core/Engine.h"

namespace engine {

// The game's sound effects, an engine service. It starts closed: nothing touches an audio
// device until the window program calls Open(), so headless runs and tests stay silent without
// asking. Open() synthesises every effect for the device's format and keeps the samples; where
// there is no device it says so once, at info level, and the game plays on silent. Play() on a
// closed or disabled service does nothing, so game code calls it without asking first.
//
//   engine::Audio::Get().Open();                  // the window program, once at start
//   engine::Audio::Get().Play(engine::Sound::Coin);
class Audio {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kMixChannels = 16;  // effects that can sound at once

  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  static Audio& Get() { return Engine::Get().Service<Audio>(); }

  // Opens the device and readies every effect. True when sound will play; false, silent, when
  // there is no device (said once, however often it is tried). Opening an open service does
  // nothing and answers true.
  bool Open();
  // Stops every effect and lets the device go; the service can be opened again.
  void Close();
  bool IsOpen() const;

  // The player's sound setting. Off stops what is playing and keeps Play() quiet; it holds
  // whether or not the device is open.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }

  // Starts the effect on a free mixing channel. True when it sounds; false when closed,
  // disabled, or every channel is busy (the effect is dropped, never queued).
  bool Play(Sound sound);
  // How many effects are sounding now.
  int Playing() const;

 private:
  struct Device;
  std::unique_ptr<Device> device_;
  bool enabled_ = true;
  bool saidSilent_ = false;
};

}  // namespace engine
