#pragma once
// The real game scene in the middle of a race, for the frame benchmarks: an in-memory store, the
// longest level there is, the scene's five runners or more, and the careful bot steering so the
// race goes on as a player's would. Frames are timed one by one, without the bot's own look
// between them.
#include <algorithm>
#include <chrono>
#include <functional>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/bot/Bot.h"
#include "content/Levels.h"
#include "content/NameTags.h"
#include "content/Runners.h"
#include "content/Scenes.h"
#include "game/body/Health.h"
#include "game/course/Distance.h"
#include "game/course/Level.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/Storage.h"

namespace bench {

using Clock = std::chrono::steady_clock;

// The game's longest normal level, by its number of segments (the first of equals).
inline engine::Template LongestLevel() {
  engine::Template best;
  size_t bestSlots = 0;
  engine::Scene scratch(engine::Engine::Get(), "scratch", -1);
  for (const engine::Template& t : content::NormalLevels()) {
    engine::GameObject* o = scratch.Instantiate(t);
    const auto* level = o ? o->GetComponent<game::Level>() : nullptr;
    if (level && level->roadNames.size() > bestSlots) {
      bestSlots = level->roadNames.size();
      best = t;
    }
  }
  return best;
}

// More rivals than the scene's four: the runners' builder also makes a player and a steering rig,
// which a race has one of, so those go at once.
inline void AddRivals(engine::Scene& scene, int count) {
  if (count <= 0) return;
  game::GameManager* gm = nullptr;
  for (engine::GameObject* o : scene.Roots())
    if (auto* m = o->GetComponent<game::GameManager>()) gm = m;
  content::RaceRunners extra = content::BuildRunners(scene, count);
  if (gm) {
    auto* tracker = extra.player->GetComponent<game::Distance>();
    std::erase_if(gm->distances, [tracker](const engine::Ref<game::Distance>& d) { return d.Is(tracker); });
  }
  for (engine::GameObject* spare : {extra.player, extra.steeringRig}) {
    spare->SetActive(false);
    scene.Destroy(spare);
  }
  // Rows ahead of the scene's own runners, on the first straight.
  const float lanes[] = {-3.2f, -1.6f, 0.0f, 1.6f, 3.2f};
  for (size_t i = 0; i < extra.rivals.size(); ++i) {
    engine::GameObject* rival = extra.rivals[i];
    rival->GetTransform().SetPosition(engine::Vec3(lanes[i % 5], 0.0f, 5.0f + 1.5f * static_cast<float>(i / 5)));
    // Obstacles tell runners apart by their id: the scene's five have 1 to 5.
    if (auto* health = rival->GetComponent<game::Health>()) health->playerId = 6 + static_cast<int>(i);
    // The nickname pool holds 41 names, so a scene carries at most 41 name tags (the scene's
    // own rivals wear four).
    if (i < 37) content::AddNameTag(*rival);
  }
}

struct RaceBench {
  engine::Engine engine{1};
  app::Bot bot{app::BotSkill::Careful, 1};
  double frameSeconds = 0.0;  // timed frames, summed
  int64_t frames = 0;
  double physicsSeconds = 0.0;  // the physics steps inside them
  int64_t physicsSteps = 0;

  // Where the rivals beyond the scene's own join. Runners and roads draw from one random stream
  // as they start, so rivals built with the scene move the draws the roads lay the course out
  // with: every field size would race on another course (other obstacles, other places). Fields
  // that are compared with each other join once the course stands, and then race on the course
  // of the scene's own five; they keep the rows they are put in (the starting grid's head start
  // is drawn before they are there), so both fields start in the same even rows. The 50-runner
  // figure keeps the rivals built with the scene, as it has always been measured.
  enum class Join { WithTheScene, AfterTheCourse };
  static Join JoinFor(int runners) { return runners > 50 ? Join::AfterTheCourse : Join::WithTheScene; }

  explicit RaceBench(int runners) : RaceBench(runners, LongestLevel) {}
  // The same race on a level of the caller's, made once the engine stands.
  RaceBench(int runners, const std::function<engine::Template()>& raceLevel) {
    engine.SetService<engine::Storage>(std::make_shared<engine::Storage>());
    engine::Input::Get().SetScreenSize(540, 960);
    engine::SceneManager& scenes = engine::SceneManager::Get();
    content::RegisterScenes(scenes);
    const engine::Template level = raceLevel();
    const int rivals = std::max(0, runners - 5);
    if (JoinFor(runners) == Join::AfterTheCourse) lateRivals_ = rivals;
    scenes.Register({content::kGameScene, 1, [level, rivals = rivals - lateRivals_](engine::Scene& scene) {
                       content::BuildGameScene(scene);
                       for (engine::GameObject* o : scene.Roots())
                         if (auto* levels = o->GetComponent<game::LevelManager>()) {
                           levels->levels = {level};
                           levels->hasBonusLevel = false;  // the same race at every reload
                         }
                       AddRivals(scene, rivals);
                     }});
    // The physics floor: the time between the first and the last of a fixed step's hooks.
    engine.AddHook(engine::FramePhase::PhysicsStep, [this] { stepStart_ = Clock::now(); }, INT_MIN);
    engine.AddHook(engine::FramePhase::PhysicsStep, [this] {
      if (!timing_) return;
      physicsSeconds += std::chrono::duration<double>(Clock::now() - stepStart_).count();
      ++physicsSteps;
    }, INT_MAX);
    Restart();
  }

  // A fresh race: straight to the countdown (as after a saved level), then on until the race
  // has run `kMidRace` seconds.
  static constexpr double kMidRace = 20.0;  // of a race of about a minute
  static constexpr double kRaceEndsAfter = 40.0;  // restart before the finish comes near

  void Restart() {
    engine::Prefs().SetInt("LevelUp", 1);
    engine::SceneManager::Get().LoadScene(content::kGameScene);
    if (lateRivals_ > 0) {
      // Time for the level to be spawned, its roads to place their obstacles and those to pick
      // their variants, each as its first frame comes.
      for (int i = 0; i < kCourseFrames; ++i) Step();
      AddRivals(*engine.ActiveScene(), lateRivals_);
    }
    Step();
    raceStart_ = -1.0;
    while (RaceSeconds() < kMidRace) Step();
  }

  double RaceSeconds() {
    game::GameManager* gm = game::GameManager::Instance();
    const double now = engine.GetTime().FrameTime();
    if (gm && gm->CheckState(game::GameState::Play) && raceStart_ < 0.0) raceStart_ = now;
    return raceStart_ < 0.0 ? 0.0 : now - raceStart_;
  }
  bool MidRace() {
    game::GameManager* gm = game::GameManager::Instance();
    return gm && gm->CheckState(game::GameState::Play) && RaceSeconds() < kRaceEndsAfter;
  }

  // One untimed frame with the bot (not through RunOneFrame, which callgrind counts).
  void Step() {
    engine.RunFrame(1.0 / 60.0);
    bot.AfterFrame();
  }

  // `n` consecutive mid-race frames, each timed alone; returns their summed seconds.
  double TimedFrames(int n) {
    if (!MidRace()) Restart();
    double total = 0.0;
    timing_ = true;
    for (int i = 0; i < n; ++i) {
      const auto t0 = Clock::now();
      RunOneFrame();
      total += std::chrono::duration<double>(Clock::now() - t0).count();
      bot.AfterFrame();
    }
    timing_ = false;
    frameSeconds += total;
    frames += n;
    return total;
  }

  // A timed frame alone: the function callgrind counts.
  __attribute__((noinline)) void RunOneFrame() { engine.RunFrame(1.0 / 60.0); }

 private:
  static constexpr int kCourseFrames = 3;
  int lateRivals_ = 0;  // rivals added once the course stands
  double raceStart_ = -1.0;
  bool timing_ = false;
  Clock::time_point stepStart_;
};

}  // namespace bench
