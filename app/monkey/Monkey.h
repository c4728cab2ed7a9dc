#pragma once
#include <array>
#include <cstdint>

#include "app/bot/Bot.h"
#include "app/monkey/MonkeyEvent.h"
#include "platform/input/Key.h"
#include "platform/math/Math.h"
#include "platform/math/Random.h"

namespace engine {
class Engine;
}

namespace app {

// A player that does random things. Seeded, it taps the buttons a tap could click and the
// screen anywhere, drags, presses keys, loses the window's focus and asks for slow motion
// (MonkeyEventMix says how often), each the way a real one reaches the game: pointer and key
// events queued in platform/input, the window's focus-loss event, and the slow-motion switch's
// path. Escape is one of its keys: it pauses, as it does at the window.
//
// In a race it also steers for stretches of 1 to 5 s the way the careful bot does, following
// the road, so that races end both ways. And when a scene has held the game too long, the watch
// has it press the screen's main button (PressMainButton), as a player in doubt would.
//
// It does one thing at a time, as one hand does: while a tap, a drag, a held key or a lost
// focus is under way it draws nothing new. Durations are counted in frames of 1/60 s, real time
// as a hand's are, so a paused or slowed game does not stretch them. Its draws come from a
// stream of its own, seeded from the game's seed, so it never shifts a game draw and a seed
// repeats.
class Monkey {
 public:
  // A tap's release lands within this many pixels of its press on each axis (within 20 px).
  static constexpr float kTapSlop = 14.0f;
  static constexpr double kFrame = 1.0 / 60.0;
  // Drags, held keys and lost focus last this long, in seconds, drawn evenly.
  static constexpr float kDragShortest = 0.2f, kDragLongest = 2.0f;
  static constexpr float kKeyShortest = 0.05f, kKeyLongest = 0.5f;
  static constexpr float kFocusShortest = 1.0f, kFocusLongest = 5.0f;
  static constexpr float kSteerShortest = 1.0f, kSteerLongest = 5.0f;
  // The slow-motion requests: slow, normal and fast.
  static constexpr std::array<float, 3> kTimeScales{0.25f, 1.0f, 2.0f};
  static constexpr std::array<engine::Key, 7> kKeys{engine::Key::Left,  engine::Key::Right, engine::Key::A,
                                                    engine::Key::D,     engine::Key::Enter, engine::Key::Space,
                                                    engine::Key::Escape};

  explicit Monkey(uint64_t seed);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  // Acts at the end of every frame, after the canvas layout, so a button is tapped where it is
  // drawn; what it does reaches the game at the next frame's input latch.
  void Install(engine::Engine& engine);
  // One frame's action.
  void AfterFrame();

  // Presses the shown screen's main button as soon as it is free to (a tap at its centre).
  void PressMainButton() { pressMainButton_ = true; }

  // Events started so far, of one kind.
  uint64_t Count(MonkeyEvent event) const { return counts_[static_cast<size_t>(event)]; }

  // The game's time scale set the way the slow-motion switch sets it: a paused race keeps the
  // request for its resume.
  static void RequestTimeScale(float scale);

 private:
  enum class Busy { No, Tapping, Dragging, HoldingKey, Unfocused, Steering };

  // Starts the event; false when it had nothing to act on (no button to tap).
  bool Start(MonkeyEvent event);
  void Continue();
  engine::Vec2 AnyPoint();
  engine::Vec2 Near(engine::Vec2 at);
  engine::Vec2 OnScreen(engine::Vec2 at) const;
  int FramesOf(float seconds) const;

  bool TapMainButton();

  engine::Random random_;
  Bot steering_;  // lends its steering only; never installed, it taps nothing
  bool pressMainButton_ = false;
  int hook_ = 0;
  std::array<uint64_t, static_cast<size_t>(MonkeyEvent::Count)> counts_{};
  Busy busy_ = Busy::No;
  int framesLeft_ = 0;  // of the drag, the held key, the lost focus or the steering
  int dragFrames_ = 0;
  engine::Vec2 from_{0.0f};  // the press
  engine::Vec2 to_{0.0f};    // the release
  engine::Key key_ = engine::Key::Enter;
};

}  // namespace app
