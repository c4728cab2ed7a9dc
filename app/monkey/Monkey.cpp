/*
 * Plays as one hand, driven once a frame by an engine hook: while busy_ names a gesture, a frame
 * only carries that gesture on. An idle frame first serves a requested press of the main button,
 * then lets the mix draw an event. Start injects the opening input and stores where or when the
 * gesture ends; Continue brings it there from the next frame on. Start, its helpers and the mix
 * share random_, so one extra draw changes what a seed does afterwards.
 */
#include "app/monkey/Monkey.h"

#include <cmath>
#include <vector>

#include "app/monkey/MainButton.h"
#include "app/monkey/MonkeyEventMix.h"
#include "game/screens/PausePanel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace app {
namespace {

// After the canvas layout (order 100) of the same frame, as the bot.
constexpr int kHookOrder = 1000;
// Its own stream: a seed's monkey never draws what the bot of that seed draws.
constexpr uint64_t kStream = 0x6d6f6e6b65792121ULL;

}  // namespace

Monkey::Monkey(uint64_t seed) : random_(seed ^ kStream), steering_(BotSkill::Careful, seed) {}

// The hook's lambda holds this, so it must go before the object does; the engine may already be
// gone, hence the check.
Monkey::~Monkey() {
  if (hook_ != 0 && engine::Engine::Exists()) engine::Engine::Get().RemoveHook(hook_);
}

// A hook_ of 0 means not installed, so a second call adds nothing and gestures are not counted
// down twice a frame.
void Monkey::Install(engine::Engine& engine) {
  if (hook_ == 0) hook_ = engine.AddHook(engine::FramePhase::AfterFrameServices, [this] { AfterFrame(); }, kHookOrder);
}

void Monkey::RequestTimeScale(float scale) {
  // True means the pause panel has kept the request, so the running scale is left alone.
  if (game::PausePanel::KeepTimeScaleWhilePaused(scale)) return;
  engine::Engine::Get().GetTime().SetTimeScale(scale);
}

void Monkey::AfterFrame() {
  if (busy_ != Busy::No) {
    Continue();
    return;
  }
  // The request is used up even when no main button can be tapped; the frame then goes on to the
  // ordinary draw.
  if (pressMainButton_) {
    pressMainButton_ = false;
    if (TapMainButton()) return;
  }
  // Counts started events only: a Steer drawn outside a race uses up the frame's draw and adds
  // nothing.
  if (const std::optional<MonkeyEvent> event = MonkeyEventMix::Draw(random_))
    if (Start(*event)) ++counts_[static_cast<size_t>(*event)];
}

bool Monkey::Start(MonkeyEvent event) {
  engine::Input& input = engine::Input::Get();
  switch (event) {
    case MonkeyEvent::ButtonTap: {
      const std::vector<engine::Button*> buttons = engine::Ui::Get().VisibleInteractableButtons();
      if (buttons.empty()) return false;
      const engine::Button* button = buttons[static_cast<size_t>(random_.Range(0, static_cast<int>(buttons.size())))];
      const auto* rect = button->GetGameObject().GetComponent<engine::RectTransform>();
      if (!rect) return false;
      from_ = engine::Ui::Get().ScreenRect(*rect).Center();
      to_ = Near(from_);
      input.InjectPointerDown(from_);
      busy_ = Busy::Tapping;
      return true;
    }
    case MonkeyEvent::Tap:
      from_ = AnyPoint();
      to_ = Near(from_);
      input.InjectPointerDown(from_);
      busy_ = Busy::Tapping;
      return true;
    case MonkeyEvent::Drag:
      from_ = AnyPoint();
      to_ = AnyPoint();
      // 0.2 s gives 12 frames: 11 moves, then the release.
      dragFrames_ = FramesOf(random_.Range(kDragShortest, kDragLongest));
      framesLeft_ = dragFrames_;
      input.InjectPointerDown(from_);
      busy_ = Busy::Dragging;
      return true;
    case MonkeyEvent::Key:
      key_ = kKeys[static_cast<size_t>(random_.Range(0, static_cast<int>(kKeys.size())))];
      framesLeft_ = FramesOf(random_.Range(kKeyShortest, kKeyLongest));
      input.InjectKey(key_, true);
      busy_ = Busy::HoldingKey;
      return true;
    case MonkeyEvent::FocusLoss:
      framesLeft_ = FramesOf(random_.Range(kFocusShortest, kFocusLongest));
      input.InjectFocusLost();
      busy_ = Busy::Unfocused;
      return true;
    case MonkeyEvent::Slowmo:
      RequestTimeScale(kTimeScales[static_cast<size_t>(random_.Range(0, static_cast<int>(kTimeScales.size())))]);
      return true;
    case MonkeyEvent::Steer:
      // Outside a race there is nothing to steer.
      if (!steering_.SteerOnly()) return false;
      // For 1 s that is 60 frames: the call above steered once, 59 more follow in Continue and the
      // 60th frame lets go.
      framesLeft_ = FramesOf(random_.Range(kSteerShortest, kSteerLongest));
      busy_ = Busy::Steering;
      return true;
    case MonkeyEvent::Count:
      break;
  }
  return false;
}

void Monkey::Continue() {
  engine::Input& input = engine::Input::Get();
  switch (busy_) {
    case Busy::Tapping:
      input.InjectPointerUp(to_);
      busy_ = Busy::No;
      break;
    case Busy::Dragging: {
      --framesLeft_;
      // framesLeft_ is already lowered, so a 12-frame drag has gone 1/12 of the way at its first
      // move.
      const float t = 1.0f - static_cast<float>(framesLeft_) / static_cast<float>(dragFrames_);
      const engine::Vec2 at = from_ + (to_ - from_) * t;
      if (framesLeft_ > 0) {
        input.InjectPointerMove(at);
      } else {
        input.InjectPointerUp(to_);
        busy_ = Busy::No;
      }
      break;
    }
    case Busy::HoldingKey:
      if (--framesLeft_ <= 0) {
        input.InjectKey(key_, false);
        busy_ = Busy::No;
      }
      break;
    case Busy::Unfocused:
      // An unfocused window gets no input; coming back needs no event of its own.
      if (--framesLeft_ <= 0) busy_ = Busy::No;
      break;
    case Busy::Steering:
      // The race may end under the steering finger: it is lifted then, or when the time is up.
      if (--framesLeft_ <= 0) {
        steering_.LetGo();
        busy_ = Busy::No;
      } else if (!steering_.SteerOnly()) {
        busy_ = Busy::No;
      }
      break;
    case Busy::No:
      break;
  }
}

// Uses no random number, so the release lands exactly on the press.
bool Monkey::TapMainButton() {
  const engine::Button* button = ShownMainButton();
  const auto* rect = button ? button->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return false;
  from_ = engine::Ui::Get().ScreenRect(*rect).Center();
  to_ = from_;
  engine::Input::Get().InjectPointerDown(from_);
  busy_ = Busy::Tapping;
  return true;
}

// x and y are drawn in separate statements because C++ leaves the order of a call's arguments
// open, and a seed must give the same point with any compiler.
engine::Vec2 Monkey::AnyPoint() {
  const engine::Vec2 size = engine::Input::Get().ScreenSize();
  const float x = random_.Range(0.0f, size.x);
  const float y = random_.Range(0.0f, size.y);
  return engine::Vec2(x, y);
}

engine::Vec2 Monkey::Near(engine::Vec2 at) {
  const float dx = random_.Range(-kTapSlop, kTapSlop);
  const float dy = random_.Range(-kTapSlop, kTapSlop);
  return OnScreen(at + engine::Vec2(dx, dy));
}

engine::Vec2 Monkey::OnScreen(engine::Vec2 at) const {
  return glm::clamp(at, engine::Vec2(0.0f), engine::Input::Get().ScreenSize());
}

// At least 1, since a drag divides by its frame count.
int Monkey::FramesOf(float seconds) const {
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(seconds) / kFrame)));
}

}  // namespace app
