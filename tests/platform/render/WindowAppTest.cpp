// The program's window loop: frame counts, screenshots, and what happens without a display.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/core/Engine.h"
#include "platform/haptics/HapticPreset.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/render/DemoScene.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/WindowApp.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/ControllerRumble.h"
#include "platform/window/Window.h"
#include "tests/platform/render/RenderFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace rendertest;

namespace {

// Takes the display away for one test, as on a machine without one.
class NoDisplay {
 public:
  // The environment belongs to the whole process, so a test declares this first: the variables are
  // gone before the window opens, and they come back only after the app and engine have been
  // destroyed.
  NoDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
      const char* v = std::getenv(name);
      // The value is copied into a string before unsetenv, since the pointer from getenv need not
      // stay valid after it. An empty optional records a variable that was not set, as distinct
      // from one set to nothing.
      saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
      unsetenv(name);
    }
  }
  ~NoDisplay() {
    // Variables that were absent before stay absent instead of coming back empty.
    for (const auto& [name, value] : saved_)
      if (value) setenv(name.c_str(), value->c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

struct Png {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  // Compares each four-byte pixel with the first one. An image without pixels also counts as
  // uniform, so a screenshot that could not be loaded fails the tests that expect a varied
  // picture.
  bool Uniform() const {
    for (size_t i = 4; i < rgba.size(); i += 4)
      if (std::equal(&rgba[i], &rgba[i] + 4, &rgba[0]) == false) return false;
    return true;
  }
};

Png ReadPng(const std::string& path) {
  Png png;
  int channels = 0;
  // The final 4 asks stb for RGBA whatever the file holds, so the buffer is always width * height
  // * 4 bytes. The file's own channel count goes to channels and is not used.
  unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
  if (data) {
    // The pixels are copied so that stb's buffer can be freed here. The cast comes first to make
    // the whole product size_t arithmetic rather than int.
    png.rgba.assign(data, data + static_cast<size_t>(png.width) * png.height * 4);
    stbi_image_free(data);
  }
  return png;
}

// The frame count makes Run end by itself, the hidden window keeps the run off the desktop, and
// uncapped avoids waiting between frames.
WindowAppOptions ScreenshotOptions(const std::string& path, int frames) {
  WindowAppOptions o;
  o.window.hidden = true;
  o.frames = frames;
  o.screenshot = path;
  o.uncapped = true;
  return o;
}

// A hidden, uncapped run of `frames` frames that prints its stats at exit.
WindowAppOptions StatsOptions(int frames) {
  WindowAppOptions o;
  o.window.hidden = true;
  o.frames = frames;
  o.uncapped = true;
  o.stats = true;
  return o;
}

}  // namespace

TEST(WindowAppTest, ScreenshotOfTheDemoSceneAfterAFrameCount) {
  testsupport::TempDir dir;
  const std::string path = (dir.Path() / "demo.png").string();
  Engine engine(1);
  // Declared after the engine, so the app is destroyed first, while the engine still exists.
  WindowApp app(ScreenshotOptions(path, 5));
  ASSERT_TRUE(app.Open()) << app.Error();
  RegisterDemoScene(SceneManager::Get());
  // The scene is loaded before Run, so the demo is already there when the first of the counted
  // frames begins.
  SceneManager::Get().LoadSceneNow(kDemoSceneName);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.FramesRun(), 5u);
  // Five frames of 1/60 s make about 0.083 s, however long the run really took. Screenshots of
  // moving scenes can be repeated only because of this.
  EXPECT_DOUBLE_EQ(engine.GetTime().FrameTime(), 5.0 / 60.0) << "a screenshot run has fixed frame time";
  const Png png = ReadPng(path);
  ASSERT_EQ(png.width, 540);
  ASSERT_EQ(png.height, 960);
  EXPECT_FALSE(png.Uniform());
  // These counts are read from the renderer after Run has returned, so the app must still be alive
  // here.
  EXPECT_GT(app.Renderer().LastMeshCount(), 8) << "every primitive of the demo is drawn";
  EXPECT_GT(app.Renderer().LastCanvasItemCount(), 5);
}

TEST(WindowAppTest, TwoScreenshotRunsGiveTheSamePicture) {
  testsupport::TempDir dir;
  std::vector<Png> shots;
  for (const char* name : {"a.png", "b.png"}) {
    const std::string path = (dir.Path() / name).string();
    // Engine and app are built anew for each picture, so nothing carries over from the first run
    // to the second.
    Engine engine(1);
    WindowApp app(ScreenshotOptions(path, 3));
    ASSERT_TRUE(app.Open()) << app.Error();
    RegisterDemoScene(SceneManager::Get());
    SceneManager::Get().LoadSceneNow(kDemoSceneName);
    ASSERT_EQ(app.Run(), 0);
    shots.push_back(ReadPng(path));
  }
  // Compares every byte without tolerance, so time or randomness that differed between the runs
  // and reached the picture would show here.
  EXPECT_EQ(shots[0].rgba, shots[1].rgba);
}

TEST(WindowAppTest, AnUnwritableScreenshotFailsTheRun) {
  testsupport::TempDir dir;
  Engine engine(1);
  // The folder named missing is never created inside the temporary one, so the file cannot be
  // opened for writing.
  WindowApp app(ScreenshotOptions((dir.Path() / "missing" / "shot.png").string(), 1));
  ASSERT_TRUE(app.Open()) << app.Error();
  // Capturing starts only after Open has been asserted. A failed assertion returns from the test
  // at once and would otherwise leave the stream captured for the tests that follow.
  testing::internal::CaptureStderr();
  const int status = app.Run();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.find("could not write the screenshot"), std::string::npos) << err;
}

TEST(WindowAppTest, StatsArePrintedAtExit) {
  Engine engine(1);
  WindowAppOptions o = StatsOptions(4);
  WindowApp app(o);
  ASSERT_TRUE(app.Open()) << app.Error();
  testing::internal::CaptureStdout();
  EXPECT_EQ(app.Run(), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("stats: 4 frames"), std::string::npos) << out;
  EXPECT_NE(out.find("fps"), std::string::npos);
  EXPECT_NE(out.find("99th percentile"), std::string::npos);
}

TEST(WindowAppTest, StatsCountTheRaceFramesTheGameNamesAndTheTimeToTheFirstFrame) {
  Engine engine(1);
  WindowAppOptions o = StatsOptions(6);
  // Giving a start time is what makes the first frame figure appear. The next test leaves it out
  // and expects no such line.
  o.processStart = std::chrono::steady_clock::now();
  WindowApp app(o);
  ASSERT_TRUE(app.Open()) << app.Error();
  int asked = 0;
  // The counter goes up before the test, so it runs from 1 to 6 and the answer is true twice,
  // which is the 2 expected in the printed line.
  app.isRaceFrame = [&asked] { return ++asked % 3 == 0; };  // frames 3 and 6
  testing::internal::CaptureStdout();
  EXPECT_EQ(app.Run(), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  // Asking more than once in a frame would advance the counter too far and mark the wrong frames
  // as race frames.
  EXPECT_EQ(asked, 6) << "asked once a frame";
  // The expected text stops before the median itself, because real frame times differ from run to
  // run.
  EXPECT_NE(out.find("stats: race frames 2 median "), std::string::npos) << out;
  EXPECT_NE(out.find("stats: first frame "), std::string::npos) << out;
}

TEST(WindowAppTest, WithoutARaceTheRaceFramesAreNone) {
  Engine engine(1);
  WindowAppOptions o = StatsOptions(3);
  WindowApp app(o);
  ASSERT_TRUE(app.Open()) << app.Error();
  testing::internal::CaptureStdout();
  EXPECT_EQ(app.Run(), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  // With no race frames there is nothing to take a median of, and the line must still be printed,
  // with a plain 0.0.
  EXPECT_NE(out.find("stats: race frames 0 median 0.0 ms"), std::string::npos) << out;
  EXPECT_EQ(out.find("first frame"), std::string::npos) << "no start given, no figure: " << out;
}

TEST(WindowAppTest, WithoutADisplayAWindowedRunPointsToHeadless) {
  NoDisplay none;
  Engine engine(1);
  // Default options give neither a frame count nor a screenshot path, so this is a run meant for
  // someone to watch, and Open has to refuse it.
  WindowApp app(WindowAppOptions{});
  EXPECT_FALSE(app.Open());
  EXPECT_NE(app.Error().find("no display"), std::string::npos) << app.Error();
  EXPECT_NE(app.Error().find("--headless"), std::string::npos) << app.Error();
  EXPECT_EQ(app.Error().find('\n'), std::string::npos) << "one line";
}

TEST(WindowAppTest, WithoutADisplayFramesAndScreenshotsRenderOffscreen) {
  NoDisplay none;
  testsupport::TempDir dir;
  const std::string path = (dir.Path() / "offscreen.png").string();
  Engine engine(1);
  // Unlike the refused run above, this one asks for a set number of frames and a picture, so it
  // can do its work without a display.
  WindowApp app(ScreenshotOptions(path, 2));
  ASSERT_TRUE(app.Open()) << app.Error();
  EXPECT_TRUE(app.GetWindow().IsOffscreen()) << app.GetWindow().VideoDriver();
  RegisterDemoScene(SceneManager::Get());
  SceneManager::Get().LoadSceneNow(kDemoSceneName);
  ASSERT_EQ(app.Run(), 0);
  const Png png = ReadPng(path);
  EXPECT_EQ(png.width, 540);
  EXPECT_FALSE(png.Uniform());
}

TEST(WindowAppTest, CoreAndEsDrawTheDemoAlike) {
  std::vector<PixelImage> pictures;
  for (GlProfile profile : {GlProfile::Core, GlProfile::ES}) {
    // The fixture lives for one turn of the loop, so the first profile's context is gone before
    // the second is made. The pictures outlive it in the vector.
    GlFixture f(profile);
    ASSERT_TRUE(f.Ok()) << f.error;
    BuildDemoScene(f.scene);
    pictures.push_back(f.Capture());
    KeepForInspection(pictures.back(), "demo_" + ProfileName(profile));
  }
  // Asserted, not just expected, because the loop below uses the first picture's size to index
  // both.
  ASSERT_EQ(pictures[0].rgba.size(), pictures[1].rgba.size());
  size_t differing = 0;
  // Counts single colour channels that differ by more than 8, not whole pixels. At 540 by 960
  // there are 2,073,600 channel values, so fewer than 2,073 may differ.
  for (size_t i = 0; i < pictures[0].rgba.size(); ++i)
    differing += std::abs(int(pictures[0].rgba[i]) - int(pictures[1].rgba[i])) > 8;
  EXPECT_LT(differing, pictures[0].rgba.size() / 1000) << "the same shader body, the same picture";
}

TEST(WindowAppTest, HapticsWithoutAControllerAreLogged) {
  Engine engine(1);
  testsupport::LogCapture log;
  auto rumble = std::make_shared<ControllerRumble>();
  // With a controller plugged in the preset could be played instead of logged, so the test stops
  // here rather than fail on the log below.
  ASSERT_FALSE(rumble->HasController()) << "this test expects no game controller";
  Haptics::Get().SetSink(rumble);
  Haptics::Get().Play(HapticPreset::HeavyImpact);
  // Exactly one entry is expected at debug level: a preset that cannot be felt must neither vanish
  // silently nor be reported twice.
  EXPECT_EQ(log.Count(spdlog::level::debug, "haptic preset 6"), 1);
}
