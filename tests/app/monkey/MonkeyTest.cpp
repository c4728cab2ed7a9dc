// The monkey: what it draws, and that everything it does reaches the game the way a hand and a
// window give it (one thing at a time, taps that stay within 20 px, drags and holds of the
// lengths it is meant to use, keys the game listens to, focus losses through the window's path).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "app/monkey/Monkey.h"
#include "app/monkey/MonkeyEventMix.h"
#include "game/screens/PausePanel.h"
#include "platform/math/Random.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using app::Monkey;
using app::MonkeyEvent;
using app::MonkeyEventMix;

TEST(MonkeyEventMix, EventsComeInOneFrameInTwentyWithTheSharesOfTheMix) {
  engine::Random random(2024);
  constexpr int kFrames = 2'000'000;
  std::array<int, static_cast<size_t>(MonkeyEvent::Count)> counts{};
  int events = 0;
  for (int i = 0; i < kFrames; ++i)
    if (const std::optional<MonkeyEvent> e = MonkeyEventMix::Draw(random)) {
      ++events;
      ++counts[static_cast<size_t>(*e)];
    }
  // Five standard deviations of a binomial count: a fair draw never misses by that much.
  auto within = [](int count, int trials, double p) {
    const double sd = std::sqrt(trials * p * (1.0 - p));
    return std::abs(count - trials * p) <= 5.0 * sd;
  };
  EXPECT_TRUE(within(events, kFrames, 0.05)) << events;
  for (size_t kind = 0; kind < counts.size(); ++kind)
    EXPECT_TRUE(within(counts[kind], events, MonkeyEventMix::kShares[kind] / 100.0))
        << app::MonkeyEventName(static_cast<MonkeyEvent>(kind)) << ": " << counts[kind] << " of " << events;
}

// What the game saw of the monkey, frame by frame.
struct Seen {
  struct Press {
    int frame;
    engine::Vec2 at;
    int upFrame = -1;
    engine::Vec2 upAt{0.0f};
  };
  struct Hold {
    engine::Key key;
    int frame;
    int upFrame = -1;
  };
  std::vector<Press> presses;
  std::vector<Hold> keys;
  std::vector<int> focusLosses;
  std::vector<float> timeScales;  // each change of the time scale
  int overlaps = 0;               // an input began while another was under way
};

struct MonkeyFixture : uitest::UiFixture {
  int clicksA = 0;
  int clicksB = 0;
  engine::Button* a = MakeButton("A", clicksA, nullptr, {0.25f, 0.75f}, {300, 200});
  engine::Button* b = MakeButton("B", clicksB, nullptr, {0.75f, 0.25f}, {300, 200});
  engine::Button* hidden = nullptr;
  int clicksHidden = 0;

  MonkeyFixture() {
    hidden = MakeButton("Hidden", clicksHidden, nullptr, {0.5f, 0.5f}, {300, 200});
    hidden->GetGameObject().SetActive(false);
  }

  Seen Play(Monkey& monkey, int frames) {
    monkey.Install(engine);
    Seen seen;
    float scale = engine.GetTime().TimeScale();
    int open = -1;  // the press under way
    int held = -1;  // the key held
    int busyUntil = -1;          // the window's focus is away until then
    for (int f = 0; f < frames; ++f) {
      Frames();
      const bool began = !input.PrimaryTransitions().empty() && input.PrimaryTransitions().front().down;
      for (const engine::PointerTransition& t : input.PrimaryTransitions()) {
        if (t.down) {
          seen.presses.push_back({f, t.position});
          open = static_cast<int>(seen.presses.size()) - 1;
        } else if (open >= 0) {
          seen.presses[static_cast<size_t>(open)].upFrame = f;
          seen.presses[static_cast<size_t>(open)].upAt = t.position;
          open = -1;
        }
      }
      for (engine::Key k : Monkey::kKeys) {
        if (input.KeyPressed(k)) {
          if (held >= 0 || open >= 0 || f < busyUntil) ++seen.overlaps;
          seen.keys.push_back({k, f});
          held = static_cast<int>(seen.keys.size()) - 1;
        }
        if (input.KeyReleased(k) && held >= 0 && seen.keys[static_cast<size_t>(held)].key == k) {
          seen.keys[static_cast<size_t>(held)].upFrame = f;
          held = -1;
        }
      }
      if (began && (held >= 0 || f < busyUntil)) ++seen.overlaps;
      if (input.FocusLost()) {
        if (held >= 0 || open >= 0 || f < busyUntil) ++seen.overlaps;
        seen.focusLosses.push_back(f);
        busyUntil = f + static_cast<int>(Monkey::kFocusShortest * 60.0f);
      }
      if (engine.GetTime().TimeScale() != scale) {
        scale = engine.GetTime().TimeScale();
        seen.timeScales.push_back(scale);
      }
    }
    return seen;
  }
};

TEST(Monkey, ReachesTheGameOnlyAsOneHandAndTheWindowWouldAndTapsTheButtonsItSees) {
  MonkeyFixture f;
  Monkey monkey(7);
  // Twenty minutes of frames: with no race to steer, drags and keys come up a few dozen times.
  const Seen seen = f.Play(monkey, 60 * 1200);

  EXPECT_EQ(seen.overlaps, 0) << "one thing at a time";
  int taps = 0, drags = 0;
  for (const Seen::Press& p : seen.presses) {
    if (p.upFrame < 0) continue;  // the last one may still be under way
    const int frames = p.upFrame - p.frame;
    if (frames == 1) {
      ++taps;
      EXPECT_LE(glm::length(p.upAt - p.at), 20.0f) << "a tap's release lands within 20 px of its press";
    } else {
      ++drags;
      EXPECT_GE(frames, 12) << "a drag lasts 0.2 s at least";
      EXPECT_LE(frames, 120) << "and 2 s at most";
    }
  }
  // The last tap or drag may still be under way.
  EXPECT_NEAR(taps, static_cast<double>(monkey.Count(MonkeyEvent::ButtonTap) + monkey.Count(MonkeyEvent::Tap)), 1.0);
  EXPECT_NEAR(drags, static_cast<double>(monkey.Count(MonkeyEvent::Drag)), 1.0);
  EXPECT_GT(drags, 20);

  std::map<engine::Key, int> keys;
  for (const Seen::Hold& k : seen.keys) {
    ++keys[k.key];
    if (k.upFrame < 0) continue;
    EXPECT_GE(k.upFrame - k.frame, 3);
    EXPECT_LE(k.upFrame - k.frame, 30);
  }
  EXPECT_EQ(keys.size(), Monkey::kKeys.size()) << "every key of the game comes up, Escape included";
  EXPECT_EQ(seen.keys.size(), monkey.Count(MonkeyEvent::Key));

  EXPECT_EQ(seen.focusLosses.size(), monkey.Count(MonkeyEvent::FocusLoss));
  EXPECT_GT(seen.focusLosses.size(), 10u);
  for (float s : seen.timeScales) EXPECT_TRUE(s == 0.25f || s == 1.0f || s == 2.0f) << s;
  EXPECT_FALSE(seen.timeScales.empty());

  // Each tap on a button clicks it (the buttons are wider than the tap's slop); taps anywhere
  // click now and then too. The hidden one is never clicked.
  EXPECT_GE(f.clicksA + f.clicksB, static_cast<int>(monkey.Count(MonkeyEvent::ButtonTap)));
  EXPECT_GT(f.clicksA, 50);
  EXPECT_GT(f.clicksB, 50);
  EXPECT_EQ(f.clicksHidden, 0);
}

TEST(Monkey, TheSameSeedDoesTheSameThings) {
  auto presses = [](uint64_t seed) {
    MonkeyFixture f;
    Monkey monkey(seed);
    std::vector<std::array<float, 4>> out;
    for (const Seen::Press& p : f.Play(monkey, 60 * 60).presses) out.push_back({p.at.x, p.at.y, p.upAt.x, p.upAt.y});
    return out;
  };
  const auto first = presses(3);
  EXPECT_EQ(first, presses(3));
  EXPECT_NE(first, presses(4));
  EXPECT_FALSE(first.empty());
}

TEST(Monkey, WithNoButtonToTapItTapsNothing) {
  MonkeyFixture f;
  f.a->GetGameObject().SetActive(false);
  f.b->interactable = false;
  Monkey monkey(5);
  f.Play(monkey, 60 * 120);
  EXPECT_EQ(monkey.Count(MonkeyEvent::ButtonTap), 0u);
  EXPECT_GT(monkey.Count(MonkeyEvent::Tap), 0u);
}

TEST(Monkey, SlowMotionWaitsForTheResumeOfAPausedRaceAsTheSwitchDoes) {
  uitest::UiFixture f;
  auto* pause = f.scene.CreateObject("HUD")->AddComponent<game::PausePanel>();
  Monkey::RequestTimeScale(2.0f);
  EXPECT_EQ(f.engine.GetTime().TimeScale(), 2.0f);
  pause->Pause();
  Monkey::RequestTimeScale(0.25f);
  EXPECT_EQ(f.engine.GetTime().TimeScale(), 0.0f) << "the paused clock stands still";
  pause->Resume();
  EXPECT_EQ(f.engine.GetTime().TimeScale(), 0.25f) << "and resumes at the speed asked for";
}

}  // namespace

namespace {

// When the watch asks it to, the monkey taps the main button (the next frame it is free), and
// nothing when the screen shows none.
TEST(Monkey, PressesTheMainButtonWhenAskedAndOnlyThat) {
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    MonkeyFixture f;
    f.b->mainButton = true;
    if (!shown) f.b->interactable = false;
    Monkey monkey(11);
    monkey.Install(f.engine);
    monkey.PressMainButton();
    // The press, its release and the click: a tap of its own drawn after them clicks later.
    f.Frames(3);
    EXPECT_EQ(f.clicksB, shown ? 1 : 0);
    EXPECT_EQ(f.clicksA, 0);
  }
}

}  // namespace
