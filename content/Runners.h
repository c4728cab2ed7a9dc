#pragma once
// The race's runners: the player's runner with its steering rig, and the rivals. Every runner
// has the seven body parts, a ball, rope points and a leader marker; its components are added
// in the order the race depends on (the body and collider, the ground mover, the walker, its
// input, the ceiling detector, the body's health, animation, colours, the distance tracker, and
// last the controller, so the walker has stepped before the controller reads its state).
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

struct RaceRunners {
  engine::GameObject* player = nullptr;
  engine::GameObject* steeringRig = nullptr;
  std::vector<engine::GameObject*> rivals;
};

// The runners' colours: the player wears the first.
const std::vector<engine::Vec4>& RunnerPalette();

// Makes the player (named "Player") and `rivalCount` rivals standing on the road's first
// segment, facing +Z, and lists their trackers with the game manager when there is one.
RaceRunners BuildRunners(engine::Scene& scene, int rivalCount);

}  // namespace content
