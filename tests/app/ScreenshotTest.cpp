/*
 * Runs the built program through the shell and judges the picture files it leaves behind. A good
 * picture is decoded and its distinct colours counted, so a blank screen fails even when the exit
 * status is 0. The failing case goes through ProcessRun instead, because it needs the text of
 * standard error.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/store/PrefsStore.h"
#include "tests/app/ProcessRun.h"
#include "tests/support/TempDir.h"

namespace {

// How many distinct colours a 540 x 960 picture holds, sampled on a grid.
int DistinctColours(const std::string& png, int* width, int* height) {
  int channels = 0;
  // Asking for 3 channels gives three bytes a pixel whatever the file holds, which the offset
  // below relies on. An unreadable file counts as 0 colours and so fails the callers' checks.
  unsigned char* pixels = stbi_load(png.c_str(), width, height, &channels, 3);
  if (!pixels) return 0;
  std::set<int> colours;
  for (int y = 0; y < *height; y += 8)
    for (int x = 0; x < *width; x += 8) {
      const unsigned char* p = pixels + 3 * (y * *width + x);
      colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
  stbi_image_free(pixels);
  return static_cast<int>(colours.size());
}

int RunLimbrush(const std::string& args) { return std::system((std::string(LIMBRUSH_BINARY) + " " + args + " 2>/dev/null").c_str()); }

}  // namespace

TEST(Screenshot, HomePanelAndRacingHudArePicturesNotOneColour) {
  testsupport::TempDir data;
  const std::string home = (data.Path() / "home.png").string();
  ASSERT_EQ(RunLimbrush("--data-dir " + data.Str() + " --frames 90 --screenshot " + home), 0);
  int w = 0, h = 0;
  EXPECT_GT(DistinctColours(home, &w, &h), 20);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);

  // A saved level skips the home panel: the HUD counts down and the race is on after 3 s.
  testsupport::TempDir race;
  ASSERT_EQ(RunLimbrush("--headless --frames 2 --data-dir " + race.Str()), 0);
  {
    // The block closes the store before the next launch opens the same folder.
    engine::PrefsStore store(race.Str(), engine::PrefsAccess::Owner);
    store.SetInt("LevelUp", 1);
  }
  const std::string hud = (race.Path() / "hud.png").string();
  ASSERT_EQ(RunLimbrush("--data-dir " + race.Str() + " --frames 300 --screenshot " + hud), 0);
  EXPECT_GT(DistinctColours(hud, &w, &h), 20);
}

TEST(Screenshot, OneThatCannotBeWrittenIsOneLineAndStatusOne) {
  testsupport::TempDir data;
  // /dev/full can be opened but refuses every write for lack of space, so the failure comes while
  // the picture is being written.
  const apptest::ProcessRun r =
      apptest::Limbrush("--data-dir " + data.Str() + " --frames 2 --screenshot /dev/full");
  EXPECT_EQ(r.status, 1);
  // The log's info lines aside, one line says what failed.
  int said = 0;
  for (size_t at = r.err.find("limbrush: "); at != std::string::npos; at = r.err.find("limbrush: ", at + 1)) ++said;
  EXPECT_EQ(said, 1) << r.err;
  EXPECT_NE(r.err.find("/dev/full"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("written"), std::string::npos) << r.err;
}
