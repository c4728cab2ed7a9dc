#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Key.h"
#include "platform/input/PointerState.h"

namespace engine {

// Pointer, touch and key state for the frame, and the screen size.
//
// Whoever drives input (the window, a test, the bot) injects raw events at any time; they wait
// in a queue and are latched once per frame, at the start of the frame (FramePhase::InputLatch),
// in the order they came. Everything read during a frame describes that latch, so every
// component of a frame sees the same input. Events injected during a frame count for the next.
//
// The primary pointer is the mouse, or the first finger that went down while no pointer was
// primary; it stays primary until it lifts. Fingers that go down while it is held are secondary:
// listed in Touches() when multi-touch is on, dropped entirely when it is off. Only the primary
// pointer presses buttons.
//
// The steering pointer is what the steering components read as a drag: the primary pointer
// while it is in use, otherwise a pointer driven by the keyboard (see SteeringPointer()). The
// canvas never reads it, so keys steer but never click.
//
// The game's input can be held back (a pause, see HoldBackGameInput): the game's readings then
// show no pointer and no steering key, while the canvas still sees the pointer's edges through
// CanvasTransitions() and leaves it to the Ui to decide which buttons take them.
class Input {
 public:
  // The mouse's pointer id; fingers use their own ids.
  static constexpr int64_t kMouse = -1;
  // How fast the keyboard's steering pointer moves while Left/Right (A/D) is held, in screen
  // widths per second of real (unscaled) time.
  static constexpr float kKeyboardSteerSpeed = 0.9f;
  static constexpr int kDefaultScreenWidth = 540;
  static constexpr int kDefaultScreenHeight = 960;

  // Made through Engine::Service<Input>(); installs the latch hook.
  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  static Input& Get() { return Engine::Get().Service<Input>(); }

  // --- Feeding input (queued until the next latch) ---------------------------------------
  void InjectPointerDown(Vec2 position, int64_t id = kMouse);
  // A move of a held pointer, or the mouse hovering (which moves the primary position too).
  void InjectPointerMove(Vec2 position, int64_t id = kMouse);
  void InjectPointerUp(Vec2 position, int64_t id = kMouse);
  // A key going down or up; repeated downs of a held key are ignored.
  void InjectKey(Key key, bool down);
  // Lets go of everything held (pointer, fingers, keys), in the queue's order: the window calls
  // it when it loses focus and will never see those releases.
  void InjectReleaseAll();
  // The window lost the focus: everything held is let go (as InjectReleaseAll) and FocusLost()
  // reads true for the frame that latches it, so the game can pause.
  void InjectFocusLost();
  // Takes effect at once (the canvas lays out against it). Sizes below 1 become 1.
  void SetScreenSize(int width, int height);

  // Off: only one touch is reported. Secondary fingers held when it is switched off are dropped.
  void SetMultiTouchEnabled(bool enabled);
  bool MultiTouchEnabled() const { return multiTouch_; }

  // --- Reading the frame ------------------------------------------------------------------
  const PointerState& Primary() const { return gamePrimary_; }
  bool PointerHeld() const { return gamePrimary_.held; }
  bool PointerPressed() const { return gamePrimary_.pressed; }
  bool PointerReleased() const { return gamePrimary_.released; }
  Vec2 PointerPosition() const { return primary_.position; }
  // The primary pointer's down and up edges this frame, in order.
  const std::vector<PointerTransition>& PrimaryTransitions() const {
    return primaryShown_ ? transitions_ : kNoTransitions;
  }

  // What steering reads as a drag. The primary pointer when it is held, pressed or released
  // this frame; otherwise the keyboard pointer:
  //  - it goes down (pressed) at the screen centre when the first of Left, Right, A, D goes
  //    down, and up (released, where it was) when the last of them goes up;
  //  - on each later frame while held it moves horizontally by kKeyboardSteerSpeed screen
  //    widths per second (right for Right/D, left for Left/A, still when both), clamped to
  //    the screen;
  //  - when the primary pointer lifts while a steering key is still held, the keyboard
  //    pointer starts afresh (pressed again at the centre), so steering always sees a press
  //    before a drag.
  PointerState SteeringPointer() const;
  // The keyboard pointer on its own (tests, the bot's view of what it is doing).
  const PointerState& KeyboardPointer() const { return gameKeyboard_; }

  bool KeyHeld(Key key) const { return KeyShown(key) && keys_[Index(key)].held; }
  bool KeyPressed(Key key) const { return KeyShown(key) && keys_[Index(key)].pressed; }
  bool KeyReleased(Key key) const { return KeyShown(key) && keys_[Index(key)].released; }

  // The primary finger and, with multi-touch on, the others; in the order they went down. The
  // mouse counts as a touch while it is held.
  const std::vector<Touch>& Touches() const { return primaryShown_ ? touches_ : kNoTouches; }
  int TouchCount() const { return static_cast<int>(Touches().size()); }

  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }
  Vec2 ScreenSize() const { return Vec2(static_cast<float>(width_), static_cast<float>(height_)); }

  // Events waiting for the next latch.
  size_t QueuedEvents() const { return queue_.size(); }
  // The window lost the focus in this frame's latch.
  bool FocusLost() const { return focusLost_; }

  // --- Holding the game's input back (a pause) ---------------------------------------------
  // While held back, every reading above shows no pointer and no steering key: Primary() and
  // the Pointer*() reads are up (the position still follows the pointer), PrimaryTransitions()
  // and Touches() are empty, SteeringPointer() and KeyboardPointer() are up, and Left, Right,
  // A and D are never held, pressed or released. Enter, Space and Escape pass.
  //
  // A pointer or steering key that is down when the hold begins, or goes down during it, stays
  // hidden after the hold ends until it has been let go, so a drag made while paused never
  // arrives as a swerve afterwards; and the frame in which the hold begins or ends shows
  // nothing at all. Takes effect at once.
  void HoldBackGameInput(bool holdBack);
  bool GameInputHeldBack() const { return heldBack_; }
  // The primary pointer's edges this frame whatever the hold: what the canvas walks for clicks.
  const std::vector<PointerTransition>& CanvasTransitions() const { return transitions_; }

 private:
  enum class EventKind { Down, Move, Up, KeyDown, KeyUp, ReleaseAll, FocusLost };
  struct Event {
    EventKind kind;
    int64_t id;
    Vec2 position;
    Key key;
  };
  struct KeyState {
    bool held = false;
    bool pressed = false;
    bool released = false;
  };
  static size_t Index(Key key) { return static_cast<size_t>(key); }

  void Latch();
  void ApplyPointer(const Event& e);
  void ApplyKey(const Event& e);
  void ReleaseAll();
  void UpdateKeyboardPointer(bool primaryWasInUse);
  Touch* FindTouch(int64_t id);
  static bool IsSteeringKey(Key key);
  bool RawKeyHeld(Key key) const { return keys_[Index(key)].held; }
  bool KeyShown(Key key) const { return keyboardShown_ || !IsSteeringKey(key); }
  // Works out what the game may see this frame (the hold and the pointers hidden by it).
  void UpdateShown();
  // The game's copies of the pointers, as the hold lets them through.
  void RefreshGameView();

  static inline const std::vector<PointerTransition> kNoTransitions{};
  static inline const std::vector<Touch> kNoTouches{};

  std::vector<Event> queue_;
  PointerState primary_;
  int64_t primaryId_ = kMouse;
  std::vector<PointerTransition> transitions_;
  std::vector<Touch> touches_;
  std::vector<int64_t> ignored_;  // secondary fingers dropped while multi-touch is off
  std::array<KeyState, static_cast<size_t>(Key::Count)> keys_{};
  PointerState keyboard_;
  bool primaryInUse_ = false;  // last frame's steering pointer was the primary one
  bool focusLost_ = false;
  // The hold: on, and the pointers it hides until they are let go.
  bool heldBack_ = false;
  bool primaryHidden_ = false;
  bool keyboardHidden_ = false;
  // What this frame shows the game.
  bool primaryShown_ = true;
  bool keyboardShown_ = true;
  PointerState gamePrimary_;
  PointerState gameKeyboard_;
  bool multiTouch_ = true;
  int width_ = kDefaultScreenWidth;
  int height_ = kDefaultScreenHeight;
  int hook_ = 0;
};

}  // namespace engine
