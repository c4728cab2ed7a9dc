#include "app/bot/Bot.h"

#include <cmath>

#include "app/bot/RoadAhead.h"
#include "game/course/Level.h"
#include "game/flow/CoinManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PanelManager.h"
#include "game/input/FollowFingerRotate.h"
#include "game/rewards/ChestPanel.h"
#include "game/rewards/ChestUI.h"
#include "game/rewards/LevelCompletePanel.h"
#include "game/runners/PlayerController.h"
#include "game/screens/GameOverPanel.h"
#include "game/screens/HomePanel.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Rotation.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace app {
namespace {

// After the canvas layout (order 100) of the same frame.
constexpr int kHookOrder = 1000;
// The steering's turn: 0.2 degrees per unit of indicator and degree of (90 - the pivot's angle
// in its parent's x-y plane); the same on every rig, so it is not a setting to read.
constexpr float kTurnGain = 0.2f;
// A button tapped a moment ago may still be shown while its screen leaves (the home panel fades
// for a second): the bot taps it again only after this long.
constexpr double kRetapAfter = 1.5;
// The aim noise holds still this long before the next draw.
constexpr double kNoiseHold = 0.25;

double Now() { return engine::Engine::Get().GetTime().FrameTime(); }

float YawOf(engine::Vec3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

float Wrap180(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0.0f) degrees += 360.0f;
  return degrees - 180.0f;
}

engine::GameObject* Active(const engine::Ref<engine::GameObject>& ref) {
  engine::GameObject* o = ref.Get();
  return o && o->ActiveInHierarchy() ? o : nullptr;
}

template <class T> T* PanelOf(const engine::Ref<engine::GameObject>& panel) {
  engine::GameObject* o = Active(panel);
  return o ? o->GetComponent<T>() : nullptr;
}

// Whether a tap on this object could click something now: a cheap look before asking the
// canvas which buttons are really visible and on top.
bool MayTap(const engine::GameObject* object) {
  if (!object || !object->ActiveInHierarchy()) return false;
  const auto* button = object->GetComponent<engine::Button>();
  return button && button->IsInteractable();
}

// The chest room's choice: a closed chest while keys remain; with the keys spent, fresh keys
// when the stored total covers their price, else "no thanks". It waits for opened chests to
// hand over their prizes first, as a player waits for the counter to settle (a chest whose prize
// object carries no prize has nothing to hand over, and is not waited for).
const engine::GameObject* ChestRoomChoice(const game::ChestPanel& room, const game::GameManager& gm) {
  if (Active(room.noThanksButton)) {
    for (const auto& c : room.chests)
      if (const game::ChestUI* chest = c.Get(); chest && chest->IsOpened() && chest->GetPrize() && !chest->IsBanked())
        return nullptr;
    const int total = gm.coinManager ? gm.coinManager->GetTotalCoin() : 0;
    return total >= room.keyPrice ? room.additionalKeyButton.Get() : room.noThanksButton.Get();
  }
  for (const auto& c : room.chests)
    if (const game::ChestUI* chest = c.Get(); chest && !chest->IsOpened() && MayTap(&chest->GetGameObject()))
      return &chest->GetGameObject();
  return nullptr;
}

}  // namespace

Bot::Bot(BotSkill skill, uint64_t seed) : skill_(SettingsFor(skill)), random_(seed ^ 0x9e3779b97f4a7c15ULL) {}

Bot::~Bot() {
  if (hook_ != 0 && engine::Engine::Exists()) engine::Engine::Get().RemoveHook(hook_);
}

void Bot::Install(engine::Engine& engine) {
  if (hook_ == 0) hook_ = engine.AddHook(engine::FramePhase::AfterFrameServices, [this] { AfterFrame(); }, kHookOrder);
}

void Bot::AfterFrame() {
  game::GameManager* gm = game::GameManager::Instance();
  if (!gm) {  // the loading screen: nothing to do
    drag_.Release(finger_);
    return;
  }
  if (!scene_.Is(gm)) NewScene(*gm);
  if (finger_.Continue()) return;  // the release of a tap
  if (gm->CheckState(game::GameState::Play)) {
    if (!raceObjectsFound_) FindRaceObjects(*gm);
    Steer();
  } else {
    Screens(*gm);
  }
}

bool Bot::SteerOnly() {
  game::GameManager* gm = game::GameManager::Instance();
  // A paused race (time stands still) has nothing to steer either.
  if (!gm || !gm->CheckState(game::GameState::Play) || engine::Engine::Get().GetTime().TimeScale() == 0.0f) {
    LetGo();
    return false;
  }
  if (!scene_.Is(gm)) NewScene(*gm);
  if (!raceObjectsFound_) FindRaceObjects(*gm);
  Steer();
  return true;
}

void Bot::LetGo() { drag_.Release(finger_); }

void Bot::NewScene(game::GameManager& gm) {
  scene_ = &gm;
  drag_.Release(finger_);
  player_ = nullptr;
  steering_ = nullptr;
  level_ = nullptr;
  obstacles_.clear();
  raceObjectsFound_ = false;
  seen_.clear();
  sighted_ = nullptr;
  lastTapped_ = nullptr;
}

// Once per race, when it starts: the road, the runner and its steering, and the obstacles
// standing on the road (their variants are chosen by then).
void Bot::FindRaceObjects(game::GameManager& gm) {
  raceObjectsFound_ = true;
  engine::Scene& scene = gm.GetGameObject().GetScene();
  if (engine::GameObject* o = scene.Find("Player")) player_ = o->GetComponent<game::PlayerController>();
  if (game::PlayerController* p = player_.Get()) {
    engine::GameObject* rig = p->centerFollow.Get();
    engine::GameObject* pivot = rig ? rig->GetChild(0) : nullptr;
    engine::GameObject* point = pivot ? pivot->GetChild(0) : nullptr;
    if (point) steering_ = point->GetComponent<game::FollowFingerRotate>();
  }
  if (gm.levelManager)
    if (engine::GameObject* level = gm.levelManager->currentLevel.Get()) level_ = level->GetComponent<game::Level>();
  for (engine::GameObject* o : scene.PreOrder())
    if (o->CompareTag("Obstacle") && o->ActiveInHierarchy())
      for (engine::Collider* c : o->GetComponents<engine::Collider>()) obstacles_.emplace_back(c);
  engine::LogDebug("bot: race with {} obstacle colliders", obstacles_.size());
}

bool Bot::WantedYaw(float& yaw) {
  game::PlayerController* player = player_.Get();
  game::Level* level = level_.Get();
  const engine::BezierPath* segment = player ? player->roadPath.Get() : nullptr;
  if (!segment && level && !level->createdRoads.empty()) segment = level->createdRoads.front().Get();
  if (!player || !segment) return false;

  const double now = Now();
  const engine::Vec3 runner = player->GetTransform().Position();
  float seenYaw;
  if (skill_.offPathDegrees != 0.0f) {
    seenYaw = YawOf(PointAhead(level, *segment, runner, 0.0f).direction) + skill_.offPathDegrees;
  } else {
    const RoadPoint ahead = PointAhead(level, *segment, runner, kLookAhead);
    engine::Vec3 aim = AwayFromObstacles(ahead.point, ahead.direction, runner, obstacles_, kObstacleRadius, kObstacleShift);
    if (skill_.aimNoise > 0.0f) {
      if (now - noiseDrawnAt_ >= kNoiseHold) {
        noise_ = random_.Range(-skill_.aimNoise, skill_.aimNoise);
        noiseDrawnAt_ = now;
      }
      aim += RightOf(ahead.direction) * noise_;
    }
    seenYaw = YawOf(aim - runner);
  }

  // Act on what was seen a reaction time ago.
  seen_.push_back({now, seenYaw});
  const double due = now - skill_.reactionDelay + 1e-9;
  while (seen_.size() > 1 && seen_[1].time <= due) seen_.pop_front();
  if (seen_.front().time > due) return false;
  yaw = seen_.front().yaw;
  return true;
}

void Bot::Steer() {
  game::FollowFingerRotate* steering = steering_.Get();
  float yaw = 0.0f;
  if (!steering || !WantedYaw(yaw)) return;
  engine::GameObject* pivot = steering->center.Get();
  if (!pivot) return;
  // The pivot turns by gain × indicator degrees from its parent's heading.
  const engine::Vec3 local = pivot->GetTransform().LocalPosition();
  const float theta = std::atan2(local.y, local.x) * 57.29578f;
  const float degreesPerUnit = kTurnGain * (90.0f - theta);
  if (std::abs(degreesPerUnit) < 1e-4f) return;
  engine::GameObject* parent = pivot->Parent();
  const float neutral = parent ? engine::Yaw(parent->GetTransform().Rotation()) : 0.0f;
  const float indicator = steering->Indicator().x;
  // The nearest indicator with that heading: the turn never unwinds a full circle.
  const float turn = Wrap180(yaw - neutral - degreesPerUnit * indicator);
  drag_.Steer(finger_, *steering, indicator + turn / degreesPerUnit);
}

void Bot::Screens(game::GameManager& gm) {
  if (finger_.IsDown()) {  // the race is over: lift the steering finger first
    drag_.Release(finger_);
    return;
  }
  engine::Button* want = ChooseButton(gm);
  const double now = Now();
  if (!want) {
    sighted_ = nullptr;
    return;
  }
  if (!sighted_.Is(want)) {
    sighted_ = want;
    sightedAt_ = now;
  }
  if (now - sightedAt_ < skill_.reactionDelay - 1e-9) return;
  if (lastTapped_.Is(want) && now - lastTapAt_ < kRetapAfter) return;
  auto* rect = want->GetGameObject().GetComponent<engine::RectTransform>();
  if (!rect) return;
  finger_.Tap(engine::Ui::Get().ScreenRect(*rect).Center());
  ++taps_;
  lastTapped_ = want;
  lastTapAt_ = now;
  engine::LogDebug("bot: tap \"{}\"", want->GetGameObject().Name());
}

engine::Button* Bot::ChooseButton(game::GameManager& gm) const {
  game::PanelManager* panels = gm.panelManager.Get();
  if (!panels) return nullptr;
  // The one button the shown screen asks for, the chest room first (it opens over the
  // level-complete screen's place).
  const engine::GameObject* wanted = nullptr;
  if (auto* room = PanelOf<game::ChestPanel>(panels->chestPanel))
    wanted = ChestRoomChoice(*room, gm);
  else if (auto* done = PanelOf<game::LevelCompletePanel>(panels->levelCompletePanel); done && MayTap(done->replayButton.Get()))
    wanted = done->replayButton.Get();
  else if (auto* over = PanelOf<game::GameOverPanel>(panels->gameOverPanel); over && MayTap(over->replayButton.Get()))
    wanted = over->replayButton.Get();
  else if (auto* home = PanelOf<game::HomePanel>(panels->homePanel); home && MayTap(home->button.Get()))
    wanted = home->button.Get();
  if (!MayTap(wanted)) return nullptr;
  // Only a button that is visible and on top at its centre takes the tap.
  for (engine::Button* b : engine::Ui::Get().VisibleInteractableButtons())
    if (&b->GetGameObject() == wanted) return b;
  return nullptr;
}

}  // namespace app
