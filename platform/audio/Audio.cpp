#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AlsaMessages.h"
#include "platform/audio/SoundRecipes.h"
#include "platform/core/Log.h"

namespace engine {

// The open device and the effects made for it. The mixer plays straight from `samples`
// (Mix_QuickLoad_RAW copies nothing), so the chunks are freed before the samples go.
struct Audio::Device {
  std::array<std::vector<int16_t>, kSoundCount> samples;
  std::array<Mix_Chunk*, kSoundCount> chunks{};

  ~Device() {
    Mix_HaltChannel(-1);
    for (Mix_Chunk*& chunk : chunks) {
      if (chunk) Mix_FreeChunk(chunk);
      chunk = nullptr;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

namespace {

// Each mono sample repeated across the device's channels.
std::vector<int16_t> Interleave(const std::vector<int16_t>& mono, int channels) {
  std::vector<int16_t> out;
  out.reserve(mono.size() * static_cast<size_t>(channels));
  for (int16_t s : mono)
    for (int c = 0; c < channels; ++c) out.push_back(s);
  return out;
}

}  // namespace

Audio::Audio() = default;

Audio::~Audio() { Close(); }

bool Audio::Open() {
  if (device_) return true;
  const auto silent = [this](const std::string& reason) {
    if (!saidSilent_) LogInfo("no audio device; playing silent ({})", reason);
    saidSilent_ = true;
    return false;
  };
  SendAlsaMessagesToDebugLog();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(SDL_GetError());
  // No format changes allowed: SDL converts for the device, so the samples made here are
  // exactly what the mixer expects.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 512, nullptr, 0) != 0) {
    const std::string reason = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return silent(reason);
  }
  // From here on the device's destructor undoes the opening, whatever fails next.
  auto device = std::make_unique<Device>();
  int rate = 0;
  int channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || rate < 1 || channels < 1)
    return silent("the mixer opened in a format it was not asked for");
  Mix_AllocateChannels(kMixChannels);

  for (int i = 0; i < kSoundCount; ++i) {
    std::vector<int16_t>& samples = device->samples[static_cast<size_t>(i)];
    samples = Interleave(SynthesiseSound(static_cast<Sound>(i), rate), channels);
    auto* bytes = reinterpret_cast<Uint8*>(samples.data());
    device->chunks[static_cast<size_t>(i)] = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(samples.size() * sizeof(int16_t)));
    if (!device->chunks[static_cast<size_t>(i)])
      LogWarning("audio: could not ready the {} sound: {}", SoundName(static_cast<Sound>(i)), Mix_GetError());
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  LogDebug("audio open: {} Hz, {} channels, driver {}", rate, channels, driver ? driver : "unknown");
  device_ = std::move(device);
  return true;
}

void Audio::Close() { device_.reset(); }

bool Audio::IsOpen() const { return device_ != nullptr; }

void Audio::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled_ && device_) Mix_HaltChannel(-1);
}

bool Audio::Play(Sound sound) {
  if (!device_ || !enabled_) return false;
  const int i = static_cast<int>(sound);
  if (i < 0 || i >= kSoundCount) return false;
  Mix_Chunk* chunk = device_->chunks[static_cast<size_t>(i)];
  return chunk && Mix_PlayChannel(-1, chunk, 0) >= 0;
}

int Audio::Playing() const { return device_ ? Mix_Playing(-1) : 0; }

}  // namespace engine
