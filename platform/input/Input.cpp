/*
 * Turns injected pointer and key events into one steady input state per frame. The Inject calls
 * queue events; Latch, run by the input hook, clears the last frame's edges, applies the queue in
 * order, moves the keyboard pointer and then settles what the game may see. The raw state stays in
 * primary_ and keyboard_, while gamePrimary_ and gameKeyboard_ are copies that go blank while
 * input is held back. SteeringPointer chooses between those two copies.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace engine {

Input::Input() {
  hook_ = Engine::Get().AddHook(FramePhase::InputLatch, [this] { Latch(); });
}

Input::~Input() {
  if (Engine::Exists()) Engine::Get().RemoveHook(hook_);
}

void Input::InjectPointerDown(Vec2 position, int64_t id) { queue_.push_back({EventKind::Down, id, position, Key::Count}); }

void Input::InjectPointerMove(Vec2 position, int64_t id) { queue_.push_back({EventKind::Move, id, position, Key::Count}); }

void Input::InjectPointerUp(Vec2 position, int64_t id) { queue_.push_back({EventKind::Up, id, position, Key::Count}); }

void Input::InjectKey(Key key, bool down) {
  // Key::Count fills the key slot of events that carry no key.
  if (key == Key::Count) return;
  queue_.push_back({down ? EventKind::KeyDown : EventKind::KeyUp, 0, Vec2(0.0f), key});
}

void Input::InjectReleaseAll() { queue_.push_back({EventKind::ReleaseAll, 0, Vec2(0.0f), Key::Count}); }

void Input::InjectFocusLost() { queue_.push_back({EventKind::FocusLost, 0, Vec2(0.0f), Key::Count}); }

void Input::HoldBackGameInput(bool holdBack) {
  // Repeating the current setting must not blank the frame again.
  if (holdBack == heldBack_) return;
  heldBack_ = holdBack;
  if (holdBack) {
    // A press already under way stays hidden until it lifts, even if the hold ends sooner.
    primaryHidden_ = primary_.held;
    keyboardHidden_ = keyboard_.held;
  }
  // Whichever way the hold turns, the rest of this frame shows the game nothing: a tap that
  // began or ended the pause is the canvas's, never a steering touch.
  primaryShown_ = keyboardShown_ = false;
  RefreshGameView();
}

void Input::SetScreenSize(int width, int height) {
  // The keyboard pointer is clamped to 0..width, which needs a width that is not negative.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

void Input::SetMultiTouchEnabled(bool enabled) {
  multiTouch_ = enabled;
  if (enabled) return;
  // Secondary fingers vanish from the report; their later events are ignored until they lift.
  for (const Touch& t : touches_)
    if (t.id != primaryId_ && !t.released) ignored_.push_back(t.id);
  std::erase_if(touches_, [this](const Touch& t) { return t.id != primaryId_; });
}

Touch* Input::FindTouch(int64_t id) {
  // Released touches stay listed until the next latch. Skipping them lets an id that lifts and
  // lands again within one frame get a new entry.
  for (Touch& t : touches_)
    if (t.id == id && !t.released) return &t;
  return nullptr;
}

bool Input::IsSteeringKey(Key key) {
  return key == Key::Left || key == Key::Right || key == Key::A || key == Key::D;
}

void Input::Latch() {
  // Read before the events change it: UpdateKeyboardPointer compares it with this frame's use.
  const bool primaryWasInUse = primaryInUse_;
  primary_.pressed = primary_.released = false;
  transitions_.clear();
  std::erase_if(touches_, [](const Touch& t) { return t.released; });
  for (Touch& t : touches_) t.pressed = false;
  for (KeyState& k : keys_) k.pressed = k.released = false;
  keyboard_.pressed = keyboard_.released = false;
  focusLost_ = false;

  std::vector<Event> events;
  // Takes the whole queue at once; events injected after this wait for the next latch.
  events.swap(queue_);
  for (const Event& e : events) {
    if (e.kind == EventKind::ReleaseAll) {
      ReleaseAll();
    } else if (e.kind == EventKind::FocusLost) {
      ReleaseAll();
      focusLost_ = true;
    } else if (e.kind == EventKind::KeyDown || e.kind == EventKind::KeyUp) ApplyKey(e);
    else ApplyPointer(e);
  }
  UpdateKeyboardPointer(primaryWasInUse);
  primaryInUse_ = primary_.held || primary_.pressed || primary_.released;
  UpdateShown();
}

void Input::UpdateShown() {
  if (heldBack_) {
    // A press that begins during the hold is marked too, so it cannot turn into steering when the
    // hold ends.
    primaryHidden_ = primaryHidden_ || primary_.held || primary_.pressed;
    keyboardHidden_ = keyboardHidden_ || keyboard_.held || keyboard_.pressed;
  }
  // Decided before the flags are cleared below, so the release of a hidden press is hidden as
  // well.
  primaryShown_ = !heldBack_ && !primaryHidden_;
  keyboardShown_ = !heldBack_ && !keyboardHidden_;
  // Let go: from the next frame on, the next press shows again.
  if (!primary_.held) primaryHidden_ = false;
  if (!keyboard_.held) keyboardHidden_ = false;
  RefreshGameView();
}

void Input::RefreshGameView() {
  // A hidden pointer keeps its position but shows no hold and no edges.
  gamePrimary_ = primaryShown_ ? primary_ : PointerState{false, false, false, primary_.position};
  gameKeyboard_ = keyboardShown_ ? keyboard_ : PointerState{false, false, false, keyboard_.position};
}

void Input::ApplyPointer(const Event& e) {
  const bool isPrimary = primary_.held && e.id == primaryId_;
  switch (e.kind) {
    case EventKind::Down:
      if (isPrimary || FindTouch(e.id)) {
        // A second down of a pointer already down: only its position is news.
        if (Touch* t = FindTouch(e.id)) t->position = e.position;
        if (isPrimary) primary_.position = e.position;
        return;
      }
      if (!primary_.held) {
        std::erase(ignored_, e.id);
        primaryId_ = e.id;
        primary_.held = primary_.pressed = true;
        primary_.position = e.position;
        // A tap that starts and ends within one frame leaves held false with both edges set;
        // transitions_ keeps their order and positions.
        transitions_.push_back({true, e.position});
        touches_.push_back({e.id, e.position, true, false});
      } else if (multiTouch_) {
        touches_.push_back({e.id, e.position, true, false});
      } else if (std::find(ignored_.begin(), ignored_.end(), e.id) == ignored_.end()) {
        // With multi-touch off, an extra finger is remembered here and never enters touches_.
        ignored_.push_back(e.id);
      }
      return;
    case EventKind::Move:
      if (isPrimary || (!primary_.held && e.id == kMouse)) primary_.position = e.position;  // hover too
      if (Touch* t = FindTouch(e.id)) t->position = e.position;
      return;
    case EventKind::Up:
      if (Touch* t = FindTouch(e.id)) {
        t->position = e.position;
        t->released = true;
      }
      std::erase(ignored_, e.id);
      if (!isPrimary) return;
      primary_.held = false;
      primary_.released = true;
      primary_.position = e.position;
      transitions_.push_back({false, e.position});
      return;
    default:
      return;
  }
}

void Input::ApplyKey(const Event& e) {
  const auto steeringHeld = [this] {
    return keys_[Index(Key::Left)].held || keys_[Index(Key::Right)].held || keys_[Index(Key::A)].held ||
           keys_[Index(Key::D)].held;
  };
  // The four steering keys act as one pointer, so only the first press and the last release make
  // edges. Holding Left, adding Right and letting Left go keeps it held throughout.
  const bool wasSteering = steeringHeld();
  KeyState& k = keys_[Index(e.key)];
  if (e.kind == EventKind::KeyDown) {
    if (k.held) return;
    k.held = k.pressed = true;
  } else {
    if (!k.held) return;
    k.held = false;
    k.released = true;
  }
  if (!IsSteeringKey(e.key)) return;
  const bool nowSteering = steeringHeld();
  if (!wasSteering && nowSteering) {
    keyboard_.held = keyboard_.pressed = true;
    keyboard_.position = ScreenSize() * 0.5f;
  } else if (wasSteering && !nowSteering) {
    keyboard_.held = false;
    keyboard_.released = true;
  }
}

void Input::ReleaseAll() {
  // Releases run through ApplyKey and ApplyPointer, so they leave the same edges as real ones,
  // with each touch ending at its last position.
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i].held) ApplyKey({EventKind::KeyUp, 0, Vec2(0.0f), static_cast<Key>(i)});
  const std::vector<Touch> down = touches_;
  for (const Touch& t : down)
    if (!t.released) ApplyPointer({EventKind::Up, t.id, t.position, Key::Count});
  ignored_.clear();
}

void Input::UpdateKeyboardPointer(bool primaryWasInUse) {
  // ApplyKey has set this frame's edges; a pointer that went down this frame stays at the
  // centre until the next.
  if (keyboard_.held && !keyboard_.pressed) {
    // The release frame still counts as in use, so the keys restart from the centre on the frame
    // after it.
    const bool primaryInUseNow = primary_.held || primary_.pressed || primary_.released;
    if (primaryWasInUse && !primaryInUseNow) {
      // The finger or mouse took over steering and has let go: the keys start a fresh drag.
      keyboard_.pressed = true;
      keyboard_.position = ScreenSize() * 0.5f;
    } else {
      const float right = (RawKeyHeld(Key::Right) || RawKeyHeld(Key::D)) ? 1.0f : 0.0f;
      const float left = (RawKeyHeld(Key::Left) || RawKeyHeld(Key::A)) ? 1.0f : 0.0f;
      const float dt = static_cast<float>(Engine::Get().GetTime().UnscaledDelta());
      const float width = static_cast<float>(width_);
      // Opposite keys cancel out. With only right held, a width of 1000 and dt 0.02, the pointer
      // moves 20 times kKeyboardSteerSpeed, stopping at the screen edge.
      keyboard_.position.x = std::clamp(keyboard_.position.x + (right - left) * kKeyboardSteerSpeed * width * dt, 0.0f, width);
      keyboard_.position.y = static_cast<float>(height_) * 0.5f;
    }
  }
}

PointerState Input::SteeringPointer() const {
  // The released edge counts too, so the game sees a finger's drag end before the keys take over.
  if (gamePrimary_.held || gamePrimary_.pressed || gamePrimary_.released) return gamePrimary_;
  return gameKeyboard_;
}

}  // namespace engine
