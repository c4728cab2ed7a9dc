/*
 * Reads the running game into plain looks and hands them to the invariants. Speeds are checked
 * after each physics step by a hook, and again in AfterFrame with the state, ranking, liveness and
 * coins. Both paths begin with Scene(), which starts the per-scene records afresh when the game
 * manager changes, and pass results to Keep, which holds the first break until AfterFrame returns
 * it. Install comes first: without it there is no step hook and no coin check, and game time reads
 * as 0.
 */
#include "app/monkey/MonkeyWatch.h"

#include <algorithm>
#include <charconv>

#include "app/invariants/StateInvariant.h"
#include "app/monkey/MainButton.h"
#include "game/body/Health.h"
#include "game/body/HealthState.h"
#include "game/course/Distance.h"
#include "game/course/Level.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PanelManager.h"
#include "game/progress/StoreKeys.h"
#include "game/rewards/ChestPanel.h"
#include "game/rewards/ChestUI.h"
#include "game/runners/EnemyController.h"
#include "game/screens/HUDPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

namespace app {
namespace {

// After the physics step and its contacts (the world's hook has order 0).
constexpr int kStepHookOrder = 1000;

bool Shown(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* o = object.Get();
  return o && o->ActiveInHierarchy();
}

// The number a placement text starts with ("2nd" is 2); -1 when there is no text.
int PlacementShown(const game::GameManager& gm) {
  const game::PanelManager* panels = gm.panelManager.Get();
  engine::GameObject* hud = panels ? panels->hudPanel.Get() : nullptr;
  const game::HUDPanel* h = hud ? hud->GetComponent<game::HUDPanel>() : nullptr;
  const engine::Text* text = h ? h->placementText.Get() : nullptr;
  if (!text) return -1;
  // Text with no leading number leaves this at 0, which stays distinct from the -1 of a missing
  // text.
  int place = 0;
  std::from_chars(text->text.data(), text->text.data() + text->text.size(), place);
  return place;
}

game::Level* LevelOf(const game::GameManager& gm) {
  const game::LevelManager* levels = gm.levelManager.Get();
  engine::GameObject* level = levels ? levels->currentLevel.Get() : nullptr;
  return level ? level->GetComponent<game::Level>() : nullptr;
}

}  // namespace

MonkeyWatch::~MonkeyWatch() {
  if (hook_ != 0 && engine::Engine::Exists()) engine::Engine::Get().RemoveHook(hook_);
}

// Another call would restart the coin check from the count stored now, but add no second hook.
void MonkeyWatch::Install(engine::Engine& engine) {
  engine_ = &engine;
  coins_.emplace(engine::Prefs().GetInt(game::kCoinKey, 0));
  if (hook_ == 0) hook_ = engine.AddHook(engine::FramePhase::PhysicsStep, [this] { AfterStep(); }, kStepHookOrder);
}

// Later breaks are dropped while one is held, so the report names the earliest, which the rest may
// merely follow from.
void MonkeyWatch::Keep(std::optional<std::string> broken) {
  if (broken && !broken_) broken_ = std::move(broken);
}

game::GameManager* MonkeyWatch::Scene() {
  game::GameManager* gm = game::GameManager::Instance();
  if (scene_.Is(gm)) return gm;
  scene_ = gm;
  // The per-scene records are cleared before the null test, so nothing of the old scene survives
  // when the manager is gone. The runners are gathered once per scene, since the speed check
  // matches its tracks to them by position.
  runners_.clear();
  speed_.NewScene();
  ranking_.NewScene();
  keys_ = 0;
  if (!gm) return nullptr;
  // The runners are made with the scene, each with its body's Health.
  for (game::Health* h : gm->GetScene().FindObjectsOfType<game::Health>())
    runners_.push_back({h->GetGameObject().Name(), h, h->GetComponent<game::EnemyController>()});
  // Keys held at the scene's first look are the baseline, so they do not count as bought.
  keys_ = ChestKeys(*gm);
  return gm;
}

std::vector<SpeedInvariant::Runner> MonkeyWatch::Runners() const {
  std::vector<SpeedInvariant::Runner> out;
  out.reserve(runners_.size());
  for (const RunnerRefs& refs : runners_) {
    const game::Health* h = refs.health.Get();
    if (!h) continue;
    SpeedInvariant::Runner r;
    r.name = refs.name;
    // A Health with no EnemyController beside it is taken as the player's.
    r.isPlayer = !refs.rival;
    r.speed = h->speed;
    r.removed = static_cast<int>(h->removedBodyParts.size());
    const game::EnemyController* rival = refs.rival.Get();
    r.atFinish = rival && rival->StoppedAtFinish();
    // Set for rivals too; the speed check reads it for the player only.
    r.bodyEmptied = h->healthState == game::HealthState::dead;
    out.push_back(std::move(r));
  }
  return out;
}

int MonkeyWatch::ChestKeys(game::GameManager& gm) const {
  const game::PanelManager* panels = gm.panelManager.Get();
  engine::GameObject* room = panels ? panels->chestPanel.Get() : nullptr;
  const game::ChestPanel* chest = room ? room->GetComponent<game::ChestPanel>() : nullptr;
  return chest ? chest->KeyCount() : 0;
}

// Packs two counts into one number that changes when either does: 2 chests open and 1 key give 2 x
// 2^32 + 1. The cast to 32 bits keeps a negative key count out of the upper half.
uint64_t MonkeyWatch::ChestRoomStep(game::GameManager& gm) const {
  const game::PanelManager* panels = gm.panelManager.Get();
  engine::GameObject* room = panels ? panels->chestPanel.Get() : nullptr;
  const game::ChestPanel* chest = room ? room->GetComponent<game::ChestPanel>() : nullptr;
  if (!chest) return 0;
  uint64_t opened = 0;
  for (const auto& c : chest->chests)
    if (const game::ChestUI* ui = c.Get(); ui && ui->IsOpened()) ++opened;
  return (opened << 32) | static_cast<uint32_t>(chest->KeyCount());
}

// A break found here waits in broken_ for the next AfterFrame, whose own checks cannot replace it.
void MonkeyWatch::AfterStep() {
  game::GameManager* gm = Scene();
  if (!gm) return;
  Keep(speed_.AfterStep(gm->gameState, Runners()));
}

std::optional<std::string> MonkeyWatch::AfterFrame() {
  ++frames_;
  game::GameManager* gm = Scene();
  bool playing = false;
  bool endScreen = false;
  if (gm) {
    Keep(CheckGameState(gm->gameState));
    playing = gm->CheckState(game::GameState::Play);
    Keep(speed_.AfterFrame(gm->gameState, Runners()));

    if (game::Level* level = LevelOf(*gm)) {
      const game::Level::Ranking& last = level->LastRanking();
      RankingInvariant::Look look;
      look.rankings = last.count;
      look.distances = last.distances;
      look.playerIndex = last.playerIndex;
      look.shownPlacement = PlacementShown(*gm);
      look.playing = playing;
      for (const engine::Ref<game::Distance>& d : level->Distances())
        if (const game::Distance* tracker = d.Get(); tracker && Shown(tracker->leaderMarker)) ++look.markersShown;
      Keep(ranking_.Check(look));
    }

    if (const game::PanelManager* panels = gm->panelManager.Get())
      endScreen = Shown(panels->levelCompletePanel) || Shown(panels->chestPanel) || Shown(panels->gameOverPanel);
  }

  LivenessInvariant::Look alive;
  alive.gameTime = engine_ ? engine_->GetTime().FrameTime() : 0.0;
  // Counted in frames, so slow motion does not stretch it: 600 frames are 10 s.
  alive.frameTime = static_cast<double>(frames_) / 60.0;
  alive.loads = engine::SceneManager::Get().LoadCount();
  alive.playing = playing;
  alive.endScreen = endScreen;
  alive.mainButton = ShownMainButton() != nullptr;
  if (gm) alive.endScreenStep = ChestRoomStep(*gm);
  Keep(liveness_.Check(alive));

  if (coins_) {
    CoinInvariant::Look coins;
    coins.stored = engine::Prefs().GetInt(game::kCoinKey, 0);
    if (gm) {
      const int keys = ChestKeys(*gm);
      // Keys come only as a fresh set, bought; choosing chests spends them.
      if (keys > keys_) coins.purchases = 1;
      // Stored at each look, so a purchase counts once: going from 0 to 3 keys is one purchase,
      // and the next look compares 3 with 3.
      keys_ = keys;
      if (const game::PanelManager* panels = gm->panelManager.Get())
        if (engine::GameObject* room = panels->chestPanel.Get())
          if (const auto* chest = room->GetComponent<game::ChestPanel>()) coins.price = std::max(0, chest->keyPrice);
    }
    Keep(coins_->Check(coins));
  }

  std::optional<std::string> broken = std::move(broken_);
  // A moved-from optional still holds a value, so without the reset Keep would refuse new breaks
  // and the next frame would report a leftover string.
  broken_.reset();
  return broken;
}

}  // namespace app
