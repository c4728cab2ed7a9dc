#pragma once
// The runner's moves: the states of its animator, played on the looks of its body parts (the
// meshes under the parts, never the parts themselves, whose colliders meet the obstacles).
//
//   Idle  standing before the run, and whenever the runner stops
//   Run   the run cycle, its gait by the body's condition ("Run"): a full body runs, one leg
//         missing hops on the other, no legs crawls on the hands, a lone part rolls; its
//         tempo follows the ground speed ("Pace")
//   Air   tucked up in the air, inside its ball
//   Hurt  the flinch when a part is knocked off
//   Win   the celebration at the finish
//   Fall  the player's runner falling over when the run is lost ("GameOver")
// Every change blends, so no limb jumps from one pose to the next.
#include <array>
#include <vector>

#include "game/body/BodyParts.h"
#include "platform/anim/Keyframes.h"
#include "platform/math/Math.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace content {

// Where a body part sits on the runner (its centre, feet at the origin) and how big it is.
struct PartShape {
  game::BodyParts kind = game::BodyParts::torso;
  engine::Vec3 centre{0.0f};
  engine::Vec3 size{1.0f};
};

// The keyframes of every move, worked out once for a body's layout and then handed to each
// runner built on it. A body part's look is posed relative to its part: the part itself never
// moves.
class RunnerMoves {
 public:
  static constexpr int kParts = 7;
  // The seconds a state change and a change of gait take to blend.
  static constexpr float kCrossFade = 0.15f;
  static constexpr float kGaitBlend = 0.25f;

  explicit RunnerMoves(const std::vector<PartShape>& body);

  // Gives the animator the runner's states and the rules that pick one from "State", "Moving"
  // and "GameOver". `looks` holds each part's look by its kind (none for a part it lacks).
  void AddTo(engine::Animator& animator, const std::array<engine::GameObject*, kParts>& looks) const;

  struct Clip {
    float duration = 0.0f;
    bool loop = true;
    std::array<std::vector<engine::VectorKey>, kParts> position;
    std::array<std::vector<engine::RotationKey>, kParts> rotation;
  };

 private:
  Clip stand_, seated_, rest_, run_, hopOnLeft_, hopOnRight_, crawl_, roll_, air_, hurt_, win_, winSeated_, bounce_, fall_;
};

}  // namespace content
