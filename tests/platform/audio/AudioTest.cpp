#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/SoundRecipes.h"
#include "platform/core/Engine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

constexpr const char* kSilentLine = "no audio device; playing silent";

// Sets an environment variable for one test and puts the old value back. SDL picks its audio
// driver from SDL_AUDIODRIVER, so a test chooses a device that cannot exist, the "dummy" one
// that swallows sound, or the "disk" one that writes it to a file, and never the machine's own.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

std::vector<Sound> AllSounds() {
  std::vector<Sound> all;
  for (int i = 0; i < kSoundCount; ++i) all.push_back(static_cast<Sound>(i));
  return all;
}

bool WaitUntilQuiet(const Audio& audio, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (audio.Playing() > 0) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace

TEST(Audio, StartsClosedAndPlaysNothingBeforeOpen) {
  Engine engine(1);
  testsupport::LogCapture log;
  Audio& audio = Audio::Get();
  EXPECT_FALSE(audio.IsOpen());
  EXPECT_TRUE(audio.IsEnabled());
  for (Sound sound : AllSounds()) EXPECT_FALSE(audio.Play(sound)) << SoundName(sound);
  EXPECT_EQ(audio.Playing(), 0);
  audio.SetEnabled(false);
  audio.Close();
  // A service nobody opened has nothing to report: headless runs stay quiet in the log too.
  EXPECT_TRUE(log.Lines().empty());
}

TEST(Audio, WithoutADeviceItPlaysSilentAndSaysSoOnce) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  Engine engine(1);
  testsupport::LogCapture log;
  Audio& audio = Audio::Get();
  EXPECT_FALSE(audio.Open());
  EXPECT_FALSE(audio.Open());  // asked again, e.g. after a settings change: still one line
  EXPECT_FALSE(audio.IsOpen());
  for (Sound sound : AllSounds()) EXPECT_FALSE(audio.Play(sound)) << SoundName(sound);
  EXPECT_EQ(audio.Playing(), 0);
  audio.Close();
  EXPECT_EQ(log.Count(spdlog::level::info, kSilentLine), 1);
  EXPECT_EQ(log.Count(spdlog::level::warn) + log.Count(spdlog::level::err), 0);
}

// The common Linux case, a machine without a sound card: ALSA has a lot to say about it, but it
// goes to the debug log, and standard error gets nothing but the one line.
TEST(Audio, AMissingAlsaDeviceStaysOffStandardError) {
  ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
  ScopedEnv device("AUDIODEV", "no-such-pcm");
  Engine engine(1);
  testsupport::LogCapture log;
  testing::internal::CaptureStderr();
  const bool opened = Audio::Get().Open();
  const std::string err = testing::internal::GetCapturedStderr();
  if (log.Contains("not available")) GTEST_SKIP() << "this SDL has no ALSA driver";
  EXPECT_FALSE(opened);
  EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
  EXPECT_EQ(log.Count(spdlog::level::info, kSilentLine), 1);
  EXPECT_GE(log.Count(spdlog::level::debug, "alsa:"), 1);
}

TEST(Audio, OpensPlaysEveryEffectAndClosesAgain) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Engine engine(1);
  testsupport::LogCapture log;
  Audio& audio = Audio::Get();
  ASSERT_TRUE(audio.Open());
  EXPECT_TRUE(audio.Open());  // already open
  for (Sound sound : AllSounds()) EXPECT_TRUE(audio.Play(sound)) << SoundName(sound);
  EXPECT_GE(audio.Playing(), 1);

  audio.Close();
  EXPECT_FALSE(audio.IsOpen());
  EXPECT_EQ(audio.Playing(), 0);
  EXPECT_FALSE(audio.Play(Sound::Coin));

  ASSERT_TRUE(audio.Open());
  EXPECT_TRUE(audio.Play(Sound::Coin));
  EXPECT_EQ(log.Count(spdlog::level::info, kSilentLine), 0);
  EXPECT_EQ(log.Count(spdlog::level::warn) + log.Count(spdlog::level::err), 0);
  // The engine goes away with the effect still sounding: the service closes the device itself.
}

TEST(Audio, SoundOffStopsWhatPlaysAndKeepsItQuiet) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Engine engine(1);
  Audio& audio = Audio::Get();
  audio.SetEnabled(false);  // the stored setting, applied before the window opens
  ASSERT_TRUE(audio.Open());
  EXPECT_FALSE(audio.Play(Sound::Win));
  EXPECT_EQ(audio.Playing(), 0);

  audio.SetEnabled(true);
  EXPECT_TRUE(audio.Play(Sound::Win));
  EXPECT_TRUE(audio.Play(Sound::Lose));
  EXPECT_GE(audio.Playing(), 1);
  audio.SetEnabled(false);
  EXPECT_EQ(audio.Playing(), 0);
  EXPECT_FALSE(audio.Play(Sound::Coin));
}

TEST(Audio, AnEffectWithNoFreeChannelIsDropped) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Engine engine(1);
  Audio& audio = Audio::Get();
  ASSERT_TRUE(audio.Open());
  // The longest effect, so none ends while the channels fill.
  for (int i = 0; i < Audio::kMixChannels; ++i) ASSERT_TRUE(audio.Play(Sound::Lose)) << i;
  EXPECT_EQ(audio.Playing(), Audio::kMixChannels);
  EXPECT_FALSE(audio.Play(Sound::Coin));
  EXPECT_EQ(audio.Playing(), Audio::kMixChannels);
}

// Through SDL's file-writing driver: what reaches the device is the synthesised effect, sample
// for sample, on both channels.
TEST(Audio, TheDeviceReceivesTheSynthesisedEffect) {
  testsupport::TempDir dir;
  const std::string file = (dir.Path() / "out.raw").string();
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv output("SDL_DISKAUDIOFILE", file);
  {
    Engine engine(1);
    Audio& audio = Audio::Get();
    ASSERT_TRUE(audio.Open());
    ASSERT_TRUE(audio.Play(Sound::Coin));
    ASSERT_TRUE(WaitUntilQuiet(audio, 3.0));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the last mixed buffer is written
    audio.Close();
  }
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> written(bytes.size() / 2);
  std::memcpy(written.data(), bytes.data(), written.size() * 2);

  const std::vector<int16_t> mono = SynthesiseSound(Sound::Coin, Audio::kSampleRate);
  size_t firstSound = 0;
  while (firstSound < mono.size() && mono[firstSound] == 0) ++firstSound;
  size_t firstWritten = 0;
  while (firstWritten < written.size() && written[firstWritten] == 0) ++firstWritten;
  ASSERT_LT(firstWritten, written.size()) << "nothing but silence reached the device";
  ASSERT_EQ(firstWritten % 2, 0u);
  const size_t start = firstWritten - 2 * firstSound;
  ASSERT_GE(written.size(), start + 2 * mono.size());
  for (size_t i = 0; i < mono.size(); ++i) {
    ASSERT_EQ(written[start + 2 * i], mono[i]) << "left, sample " << i;
    ASSERT_EQ(written[start + 2 * i + 1], mono[i]) << "right, sample " << i;
  }
  // And nothing after it: one effect played once.
  for (size_t i = start + 2 * mono.size(); i < written.size(); ++i) ASSERT_EQ(written[i], 0) << i;
}
