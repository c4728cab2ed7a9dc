/*
 * Checks an object driven by an on-screen joystick in four modes: sideways, forward and back, both
 * at once, and straight lines to a fixed point. The fixture assembles a game manager, canvas,
 * joystick and mover, then links the last two with FindJoystick. A pushed finger becomes a stick
 * reading, and the controller turns that reading into movement on physics steps of 0.02 s, while
 * the frames last 1/60 s. Expected distances are therefore computed from steps, not frames.
 */
#include <gtest/gtest.h>

#include "game/flow/GameManager.h"
#include "game/input/ControllerJoystickSmooth.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/store/Storage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DynamicJoystick.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/LogCapture.h"

using engine::Vec2;
using engine::Vec3;
using game::ControllerDirection;
using game::ControllerJoystickSmooth;

namespace {

// A game manager in Play, a full-screen joystick whose ring has a radius of 100 screen pixels
// (a 540 x 960 screen at canvas scale 0.5), and the controlled object at the origin.
struct JoystickFixture {
  engine::Engine engine{1};
  engine::Scene& scene = engine.ReplaceScene("joystick", 0);
  engine::Input& input = engine::Input::Get();
  game::GameManager* manager = nullptr;
  engine::DynamicJoystick* joystick = nullptr;
  engine::GameObject* mover = nullptr;
  ControllerJoystickSmooth* controller = nullptr;

  explicit JoystickFixture(ControllerDirection direction, bool withJoystick = true) {
    engine.SetService<engine::Storage>(std::make_shared<engine::Storage>());
    input.SetScreenSize(540, 960);
    manager = scene.CreateObject("GameManager")->AddComponent<game::GameManager>();
    manager->gameState = game::GameState::Play;
    engine::GameObject* canvas = scene.CreateObject("Canvas");
    engine::AddCanvas(*canvas);
    engine::GameObject* area = scene.CreateObject("Joystick", canvas);
    area->AddComponent<engine::RectTransform>()->Stretch();
    joystick = area->AddComponent<engine::DynamicJoystick>();
    engine::GameObject* ring = scene.CreateObject("Ring", area);
    // A width of 400 is a radius of 200 canvas units, which scale 0.5 turns into 100 screen
    // pixels; PushAndHold relies on that number.
    joystick->ring = ring->AddComponent<engine::RectTransform>(Vec2(0.5f), Vec2(400.0f));
    mover = scene.CreateObject("Mover");
    controller = mover->AddComponent<ControllerJoystickSmooth>();
    controller->controllerDirection = direction;
    if (withJoystick) controller->FindJoystick();
    Frames();
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  // Pushes the stick to a reading and holds it; returns the physics steps run from the first
  // frame that reads it up to the end of `frames` frames.
  int PushAndHold(Vec2 reading, int frames) {
    const Vec2 press(270.0f, 480.0f);
    input.InjectPointerDown(press);
    // A reading of (0.6, 0.8) puts the finger (60, 80) pixels from the press, on the rim of the
    // ring. It is not lifted here, so the reading lasts through later frames too.
    input.InjectPointerMove(press + reading * 100.0f);
    Frames();  // the stick reads it from this frame's end
    const double from = engine.GetTime().FixedTime();
    Frames(frames);
    // Adding 0.5 before the cast rounds to the nearest step; otherwise a quotient such as 4.9999
    // would become 4.
    return static_cast<int>((engine.GetTime().FixedTime() - from) / engine::Time::kFixedStep + 0.5);
  }
  Vec3 P() const { return mover->GetTransform().Position(); }
};

}  // namespace

TEST(ControllerJoystickSmooth, HorizontalMovesAtMostItsSpeedAndStopsAtTheBound) {
  JoystickFixture f(ControllerDirection::Horizontal);
  // Six frames of 1/60 s are 0.1 s, or five steps.
  const int steps = f.PushAndHold(Vec2(1.0f, 0.3f), 6);
  EXPECT_EQ(steps, 5);
  EXPECT_NEAR(f.P().x, 0.2f * static_cast<float>(steps), 1e-4f) << "10 units/s for 0.02 s a step";
  EXPECT_EQ(f.P().z, 0.0f) << "sideways only";
  // Another second at 10 units/s would carry it far past 5, so the bound is what stops it there.
  f.Frames(60);
  EXPECT_FLOAT_EQ(f.P().x, 5.0f);
}

TEST(ControllerJoystickSmooth, BeyondTheBoundItIsDrawnBack) {
  JoystickFixture f(ControllerDirection::Vertical);
  f.mover->GetTransform().SetPosition(Vec3(0.0f, 0.0f, 7.0f));
  f.PushAndHold(Vec2(0.2f, 0.9f), 30);
  EXPECT_FLOAT_EQ(f.P().z, 5.0f);
  EXPECT_EQ(f.P().x, 0.0f);
}

TEST(ControllerJoystickSmooth, OutsidePlayNothingMoves) {
  for (game::GameState state : {game::GameState::Start, game::GameState::GameOver, game::GameState::Completed}) {
    JoystickFixture f(ControllerDirection::Both);
    // Changed before the push, so the controller meets the pushed stick only outside Play.
    f.manager->gameState = state;
    f.PushAndHold(Vec2(0.6f, 0.8f), 20);
    EXPECT_EQ(f.P(), Vec3(0.0f));
  }
}

TEST(ControllerJoystickSmooth, BothMovesAlongTheStickAndTurnsThatWay) {
  JoystickFixture f(ControllerDirection::Both);
  // Sixty frames are about 50 steps, so it ends near (6, 0, 8), past the 5 that stops the one-axis
  // modes.
  const int steps = f.PushAndHold(Vec2(0.6f, 0.8f), 60);
  EXPECT_NEAR(f.P().x, 0.6f * 0.2f * static_cast<float>(steps), 1e-3f);
  EXPECT_NEAR(f.P().z, 0.8f * 0.2f * static_cast<float>(steps), 1e-3f);
  EXPECT_EQ(f.P().y, 0.0f);
  EXPECT_GT(glm::dot(f.mover->GetTransform().Forward(), Vec3(0.6f, 0.0f, 0.8f)), 0.999f);
}

TEST(ControllerJoystickSmooth, BothIgnoresADeflectionOfATenthOrLess) {
  JoystickFixture f(ControllerDirection::Both);
  f.joystick->deadZone = 0.0f;  // let the stick pass it on, so the controller's own rule shows
  f.PushAndHold(Vec2(0.06f, 0.08f), 20);
  // A guard: if the stick had swallowed the reading, the checks below would pass without testing
  // the controller.
  ASSERT_NEAR(glm::length(f.joystick->Direction()), 0.1f, 1e-5f);
  EXPECT_EQ(f.P(), Vec3(0.0f));
  EXPECT_EQ(f.mover->GetTransform().Rotation(), engine::kIdentityRotation);
}

TEST(ControllerJoystickSmooth, LineHeadsForItsPointOrTheOrigin) {
  struct Case {
    Vec2 reading;
    Vec3 start;
    Vec3 end;
  };
  // The starts lie off the origin so that a coordinate that should stay can be told from one that
  // went to 0.
  const Case cases[] = {
      {{0.2f, 0.9f}, {1, 0, 0}, {1, 0, 5}},     // up: to z = range
      {{-0.3f, -0.9f}, {1, 0, 0}, {1, 0, -5}},  // down
      {{0.9f, -0.2f}, {0, 0, 2}, {5, 0, 2}},    // right
      {{-0.9f, 0.3f}, {0, 0, 2}, {-5, 0, 2}},   // left
      {{0.7f, 0.7f}, {3, 0, 1}, {0, 0, 0}},     // a diagonal: the origin
      {{0.9f, 0.0f}, {1, 0, 1}, {1, 0, 1}},     // one reading exactly 0: nothing
      {{0.0f, -0.9f}, {1, 0, 1}, {1, 0, 1}},
  };
  for (const Case& c : cases) {
    JoystickFixture f(ControllerDirection::Line);
    f.mover->GetTransform().SetPosition(c.start);
    f.PushAndHold(c.reading, 120);
    EXPECT_NEAR(glm::distance(f.P(), c.end), 0.0f, 1e-4f) << c.reading.x << "," << c.reading.y;
  }
}

TEST(ControllerJoystickSmooth, WithoutAJoystickItWarnsOnceAndDoesNothing) {
  testsupport::LogCapture log;
  // A joystick still stands in the scene; only FindJoystick is left out, which shows that the
  // controller does not look for one by itself.
  JoystickFixture f(ControllerDirection::Both, false);
  f.PushAndHold(Vec2(0.6f, 0.8f), 20);
  EXPECT_EQ(f.P(), Vec3(0.0f));
  EXPECT_EQ(log.Count(spdlog::level::warn, "ControllerJoystickSmooth"), 1);
}
