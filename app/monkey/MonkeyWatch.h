#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/invariants/CoinInvariant.h"
#include "app/invariants/LivenessInvariant.h"
#include "app/invariants/RankingInvariant.h"
#include "app/invariants/SpeedInvariant.h"
#include "platform/core/Ref.h"

namespace engine {
class Engine;
}
namespace game {
class EnemyController;
class GameManager;
class Health;
}  // namespace game

namespace app {

// Looks at the running game after every frame, and at the runners after every physics step,
// and checks the invariants of monkey play against what it sees: the state, the ranking, the
// runners' speeds, liveness and the stored coin total. It only reads the game.
class MonkeyWatch {
 public:
  MonkeyWatch() = default;
  ~MonkeyWatch();
  MonkeyWatch(const MonkeyWatch&) = delete;
  MonkeyWatch& operator=(const MonkeyWatch&) = delete;

  // Hooks the look after each physics step and notes the stored coin total to start from.
  void Install(engine::Engine& engine);
  // The frame's look: the first broken invariant of this frame ("what must hold: what was
  // seen"), or nothing.
  std::optional<std::string> AfterFrame();
  // After AfterFrame: a scene has held the game so long that its main button is to be pressed.
  bool MainButtonDue() const { return liveness_.PressMainButton(); }

 private:
  struct RunnerRefs {
    std::string name;
    engine::Ref<game::Health> health;
    engine::Ref<game::EnemyController> rival;  // empty for the player's runner
  };

  void AfterStep();
  // The scene's game manager, or null on a screen without one; a new scene starts afresh.
  game::GameManager* Scene();
  std::vector<SpeedInvariant::Runner> Runners() const;
  int ChestKeys(game::GameManager& gm) const;
  // Changes with every step in the chest room: a chest opened, keys spent or bought.
  uint64_t ChestRoomStep(game::GameManager& gm) const;
  void Keep(std::optional<std::string> broken);

  engine::Engine* engine_ = nullptr;
  int hook_ = 0;
  uint64_t frames_ = 0;
  engine::Ref<game::GameManager> scene_;
  std::vector<RunnerRefs> runners_;
  int keys_ = 0;  // the chest room's keys at the last look
  std::optional<std::string> broken_;

  RankingInvariant ranking_;
  SpeedInvariant speed_;
  LivenessInvariant liveness_;
  std::optional<CoinInvariant> coins_;
};

}  // namespace app
