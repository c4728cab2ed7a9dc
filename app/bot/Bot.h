#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "app/bot/BotSkill.h"
#include "app/bot/Finger.h"
#include "app/bot/SteeringDrag.h"
#include "platform/core/Ref.h"
#include "platform/math/Random.h"

namespace engine {
class Button;
class Collider;
class Engine;
}  // namespace engine
namespace game {
class FollowFingerRotate;
class GameManager;
class Level;
class PlayerController;
}  // namespace game

namespace app {

// A player that plays the way a person does, only through the pointer: it taps the buttons it
// sees (play, the level-complete confirmation, replay, the chests, fresh keys or "no thanks")
// and steers the race by dragging. Each frame it looks at the scene after the canvas has been
// laid out, decides, and queues the finger's events for the next frame.
//
// Steering: it aims at the point 8 units ahead along the road, 1.5 units sideways away from the
// nearest obstacle within 10 units, and drags the steering's indicator to the value whose pivot
// angle looks that way (see SteeringDrag). The skill adds a reaction delay and aim noise, or
// aims off the road on purpose.
class Bot {
 public:
  static constexpr float kLookAhead = 8.0f;
  static constexpr float kObstacleRadius = 10.0f;
  static constexpr float kObstacleShift = 1.5f;

  // Its draws (aim noise) come from a stream of its own, seeded from the game's seed, so it
  // never shifts a game draw and a seeded run repeats.
  Bot(BotSkill skill, uint64_t seed);
  ~Bot();
  Bot(const Bot&) = delete;
  Bot& operator=(const Bot&) = delete;

  // Runs AfterFrame at the end of every frame of the engine, after the canvas layout.
  void Install(engine::Engine& engine);
  // One look and one action; call once per frame.
  void AfterFrame();

  // The steering alone, for one frame, lent to another player (the monkey): true when a race
  // is under way and it steered, false (its finger lifted) when there is none. The bot then
  // taps nothing and must not be installed.
  bool SteerOnly();
  // Lifts the steering finger.
  void LetGo();

  uint64_t Taps() const { return taps_; }
  const SkillSettings& Skill() const { return skill_; }

 private:
  void NewScene(game::GameManager& gm);
  void FindRaceObjects(game::GameManager& gm);
  void Steer();
  // The heading the runner should take now, in degrees about +Y from +Z; false when the bot
  // has nothing to act on yet (its reaction delay).
  bool WantedYaw(float& yaw);
  void Screens(game::GameManager& gm);
  engine::Button* ChooseButton(game::GameManager& gm) const;

  SkillSettings skill_;
  engine::Random random_;
  Finger finger_;
  SteeringDrag drag_;
  int hook_ = 0;
  uint64_t taps_ = 0;

  // Of the scene being played; a new scene load starts afresh.
  engine::Ref<game::GameManager> scene_;
  engine::Ref<game::PlayerController> player_;
  engine::Ref<game::FollowFingerRotate> steering_;
  engine::Ref<game::Level> level_;
  std::vector<engine::Ref<engine::Collider>> obstacles_;
  bool raceObjectsFound_ = false;
  struct SeenYaw {
    double time;
    float yaw;
  };
  std::deque<SeenYaw> seen_;  // what the bot saw, waiting out its reaction delay
  float noise_ = 0.0f;
  double noiseDrawnAt_ = -1e300;
  engine::Ref<engine::Button> sighted_;  // the button it means to tap, and since when
  double sightedAt_ = 0.0;
  engine::Ref<engine::Button> lastTapped_;
  double lastTapAt_ = -1e300;
};

}  // namespace app
