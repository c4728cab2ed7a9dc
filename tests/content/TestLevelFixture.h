#pragma once
// The real game scene playing a test level of its own: a short road along +Z, the player and the
// scene's rivals, driven by injected input.
#include <string>
#include <vector>

#include "content/Course.h"
#include "platform/path/BezierPath.h"
#include "game/body/Health.h"
#include "game/course/Distance.h"
#include "game/course/Level.h"
#include "game/runners/EnemyController.h"
#include "game/runners/PlayerController.h"
#include "tests/content/GameSceneFixture.h"

namespace contenttest {

struct TestLevelFixture : GameSceneFixture {
  explicit TestLevelFixture(std::vector<std::string> recipe) {
    Manager()->levelManager->levels = {content::LevelTemplate("Test Level", std::move(recipe))};
    Frames(2);  // the level spawns, then builds its road
  }
  void Play() { Manager()->SetState(game::GameState::Play); }
  engine::GameObject* Player() { return Scene().Find("Player"); }
  game::Level* TheLevel() {
    engine::GameObject* l = Manager()->levelManager->currentLevel.Get();
    return l ? l->GetComponent<game::Level>() : nullptr;
  }
  std::vector<engine::GameObject*> Rivals() {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* o : Scene().Roots())
      if (o->GetComponent<game::EnemyController>()) out.push_back(o);
    return out;
  }
  // The pack starts ahead of the player (content::StartingGrid); a test about the player alone
  // puts the rivals back level with it, where they do not reach what lies ahead first.
  void RivalsLevelWithPlayer() {
    for (engine::GameObject* r : Rivals()) {
      engine::Vec3 p = r->GetTransform().Position();
      p.z = Player()->GetTransform().Position().z;
      r->GetTransform().SetPosition(p);
    }
  }
  // Runs until the state leaves Play or the time is up; returns the seconds it took.
  double RunRace(double maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
      Frames(1);
      if (!Manager()->CheckState(game::GameState::Play)) return i / 60.0;
    }
    return maxSeconds;
  }
};

}  // namespace contenttest
