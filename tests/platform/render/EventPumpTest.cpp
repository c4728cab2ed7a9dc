// Input through real SDL events: what the window's event pump makes of them.
#include <gtest/gtest.h>

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "platform/window/EventPump.h"
#include "tests/platform/render/RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// Each test pushes events into SDL's own queue. Poll() then hands them to Input, and the engine's
// frame turns them into the pressed, held and released state that the checks read. A check on
// Input therefore belongs after Frame(), not straight after a push.
class Events : public ::testing::Test {
 protected:
  void SetUp() override {
    f = std::make_unique<GlFixture>(GlProfile::Core);
    ASSERT_TRUE(f->Ok()) << f->error;
    pump = std::make_unique<EventPump>(*f->window);
    // Opening a window can queue events of its own, such as focus and size changes. They are
    // dropped here so that a test polls just what it pushed.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    // The pump was built on the fixture's window, so it goes before the fixture that owns that
    // window.
    pump.reset();
    f.reset();
  }
  Uint32 WindowId() const { return SDL_GetWindowID(static_cast<SDL_Window*>(f->window->NativeHandle())); }
  // Takes x and y as SDL gives them, counted from the top left of the window. The default which of
  // 0 is an ordinary mouse; SDL_TOUCH_MOUSEID marks an event SDL made from a touch. A failed
  // ASSERT in here leaves only this helper, and the test goes on.
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = WindowId();
      e.motion.which = which;
      e.motion.state = SDL_BUTTON_LMASK;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = WindowId();
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // A finger's x and y are fractions of the window, not pixels: 0.5 and 0.25 in a 540 by 960
  // window mean 270 across and 240 down.
  void Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1.0f;
    e.tfinger.windowID = WindowId();
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = WindowId();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  // One frame of the window loop: events in, then the frame.
  void Frame() {
    // Polling comes first so that the events count in this frame and not in the next one.
    pump->Poll();
    f->engine.RunFrame(1.0 / 60.0);
  }
  Input& In() { return Input::Get(); }

  std::unique_ptr<GlFixture> f;
  std::unique_ptr<EventPump> pump;
};

}  // namespace

TEST_F(Events, MousePressDragAndReleaseArriveWithYUpInDrawablePixels) {
  EXPECT_EQ(In().ScreenSize(), Vec2(540, 960)) << "the drawable size is the screen size";
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  Frame();
  EXPECT_TRUE(In().PointerPressed());
  EXPECT_TRUE(In().PointerHeld());
  // SDL counts y down from the top and Input counts it up from the bottom: 960 - 200 = 760.
  EXPECT_EQ(In().PointerPosition(), Vec2(100, 760));

  Mouse(SDL_MOUSEMOTION, 150, 300);
  Frame();
  // Pressed holds for the one frame in which the button went down, while held lasts until the
  // release.
  EXPECT_FALSE(In().PointerPressed());
  EXPECT_TRUE(In().PointerHeld());
  EXPECT_EQ(In().PointerPosition(), Vec2(150, 660));

  Mouse(SDL_MOUSEBUTTONUP, 160, 310);
  Frame();
  EXPECT_TRUE(In().PointerReleased());
  EXPECT_FALSE(In().PointerHeld());
  // No motion came before this release, so the position has to be taken from the button event
  // itself: 960 - 310 = 650.
  EXPECT_EQ(In().PointerPosition(), Vec2(160, 650));
}

TEST_F(Events, ATouchArrivesOnceNotAlsoAsTheMouseSdlMakesOfIt) {
  Finger(SDL_FINGERDOWN, 1, 7, 0.5f, 0.25f);
  Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID);  // SDL's copy of the touch
  Frame();
  // Two transitions here would mean that the finger and its mouse copy were both counted, and one
  // tap would act twice.
  EXPECT_EQ(In().PrimaryTransitions().size(), 1u);
  ASSERT_EQ(In().TouchCount(), 1);
  EXPECT_EQ(In().Touches()[0].id, 7);
  EXPECT_EQ(In().PointerPosition(), Vec2(270, 720));

  Finger(SDL_FINGERMOTION, 1, 7, 0.75f, 0.5f);
  // The copy is sent to a corner on purpose: if it got through, the pointer would jump there
  // instead of following the finger.
  Mouse(SDL_MOUSEMOTION, 0, 0, SDL_TOUCH_MOUSEID);
  Frame();
  // 0.75 * 540 = 405 across, and 960 - 0.5 * 960 = 480 up.
  EXPECT_EQ(In().PointerPosition(), Vec2(405, 480)) << "the copy's move is dropped too";

  Finger(SDL_FINGERUP, 1, 7, 0.75f, 0.5f);
  Mouse(SDL_MOUSEBUTTONUP, 405, 480, SDL_TOUCH_MOUSEID);
  Frame();
  EXPECT_TRUE(In().PointerReleased());
  EXPECT_EQ(In().PrimaryTransitions().size(), 1u);
}

TEST_F(Events, AMouseClickArrivesOnceNotAlsoAsTheTouchSdlMakesOfIt) {
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  // The reverse case: SDL_MOUSE_TOUCHID marks a touch that SDL made from the mouse. The divisions
  // turn pixel (10, 10) into the fractions a finger event carries.
  Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 10.0f / 540.0f, 10.0f / 960.0f);
  Frame();
  EXPECT_EQ(In().PrimaryTransitions().size(), 1u);
  EXPECT_EQ(In().TouchCount(), 1) << "only the mouse, held";
  // The held mouse is listed among the touches under its own id, so a count of 1 alone would not
  // show which of the two events was kept.
  EXPECT_EQ(In().Touches()[0].id, Input::kMouse);
}

TEST_F(Events, SteeringKeysMoveTheSteeringPointerAndClickNothing) {
  // A button over the whole screen: any pointer press and release on it would click it.
  GameObject* canvas = f->scene.CreateObject("Canvas");
  AddCanvas(*canvas);
  GameObject* wall = f->scene.CreateObject("Wall", canvas);
  wall->AddComponent<RectTransform>()->Stretch();
  wall->AddComponent<Image>();
  int clicks = 0;
  wall->AddComponent<Button>()->AddClickAction([&clicks] { ++clicks; });

  KeyEvent(SDL_KEYDOWN, SDLK_RIGHT);
  Frame();
  EXPECT_TRUE(In().SteeringPointer().pressed);
  // A steering press starts from the middle of the screen: 540 / 2 = 270.
  EXPECT_EQ(In().SteeringPointer().position.x, 270.0f);
  // Thirty frames of 1/60 s make the half second, in which the pointer must travel more than 100
  // pixels.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_GT(In().SteeringPointer().position.x, 370.0f) << "half a second of Right moves it right";
  KeyEvent(SDL_KEYUP, SDLK_RIGHT);
  Frame();
  EXPECT_TRUE(In().SteeringPointer().released);
  KeyEvent(SDL_KEYDOWN, SDLK_a);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_LT(In().SteeringPointer().position.x, 270.0f) << "A steers left";
  KeyEvent(SDL_KEYUP, SDLK_a);
  Frame();
  // The zero means something only together with the real click at the end, which shows that the
  // button can be clicked at all.
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(In().PointerHeld()) << "the keys never touch the primary pointer";

  // The same button does take a real click.
  Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
  // Press and release are queued before a single frame, so a click that begins and ends within one
  // frame must still count.
  Mouse(SDL_MOUSEBUTTONUP, 270, 480);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Events, EnterSpaceAndEscapeReachTheKeyboardState) {
  struct Case {
    SDL_Keycode sdl;
    Key key;
  };
  // Return and keypad Enter both map to Key::Enter. Each round lets its key go again, so the next
  // one starts as a fresh press.
  for (const Case c : {Case{SDLK_RETURN, Key::Enter}, Case{SDLK_KP_ENTER, Key::Enter}, Case{SDLK_SPACE, Key::Space},
                       Case{SDLK_ESCAPE, Key::Escape}, Case{SDLK_LEFT, Key::Left}, Case{SDLK_d, Key::D}}) {
    SCOPED_TRACE(SDL_GetKeyName(c.sdl));
    KeyEvent(SDL_KEYDOWN, c.sdl);
    Frame();
    EXPECT_TRUE(In().KeyPressed(c.key));
    KeyEvent(SDL_KEYUP, c.sdl);
    Frame();
    EXPECT_TRUE(In().KeyReleased(c.key));
  }
  EXPECT_FALSE(EventPump::KeyForKeycode(SDLK_q).has_value()) << "other keys are not passed on";
}

TEST_F(Events, ClosingTheWindowAsksTheLoopToQuit) {
  EXPECT_FALSE(pump->QuitRequested());
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  // No engine frame is needed: the request can be read as soon as the events are polled.
  pump->Poll();
  EXPECT_TRUE(pump->QuitRequested());
}

TEST_F(Events, LosingTheWindowsFocusReachesInputAsAFocusLoss) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  // The window id stays zero here, so this focus loss has to get through without naming the
  // fixture's window.
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  pump->Poll();
  f->engine.RunFrame(1.0 / 60.0);
  EXPECT_TRUE(Input::Get().FocusLost());
}
