/*
 * Watches the runners of a race from a hook that runs after each physics step, and sums up two
 * figures for the report. Begin takes references to the runners and take-off markers in the scene;
 * AfterStep then feeds each runner's hang meter and counts the rivals' jumps that start away from
 * the markers. The references are looked up anew at each step, so a runner or scene that has gone
 * is passed over.
 */
#include "app/EdgeStats.h"

#include <algorithm>

#include "content/RampTakeOff.h"
#include "game/flow/GameManager.h"
#include "game/movement/WalkerController.h"
#include "game/runners/EnemyController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace app {
namespace {
// After the physics step and its contacts (the world's hook has order 0).
constexpr int kStepHookOrder = 1000;
}  // namespace

EdgeStats::EdgeStats() {
  // With no engine hook_ stays 0, which the destructor takes to mean there is nothing to remove.
  if (engine::Engine::Exists())
    hook_ = engine::Engine::Get().AddHook(engine::FramePhase::PhysicsStep, [this] { AfterStep(); }, kStepHookOrder);
}

EdgeStats::~EdgeStats() {
  if (hook_ != 0 && engine::Engine::Exists()) engine::Engine::Get().RemoveHook(hook_);
}

void EdgeStats::Reset() {
  scene_ = {};
  runners_.clear();
  takeOffs_.clear();
  edgeJumps_ = 0;
}

void EdgeStats::Begin(game::GameManager& gm) {
  Reset();
  scene_ = &gm;
  for (game::WalkerController* w : gm.GetScene().FindObjectsOfType<game::WalkerController>()) {
    Runner r;
    r.walker = w;
    r.rival = w->GetComponent<game::EnemyController>();
    // A rival already in a jump when the race begins must not count as starting one on the first
    // step.
    r.wasJumping = r.rival && r.rival->Jumping();
    runners_.push_back(std::move(r));
  }
  for (engine::GameObject* o : gm.GetScene().PreOrder())
    if (o->Name() == content::kTakeOffName && !o->IsMarkedForDestroy()) takeOffs_.push_back(o);
}

// With no markers none_of is true, so each jump is an edge jump; a marker that has gone counts as
// not near.
bool EdgeStats::IsEdgeJump(engine::Vec3 at, const std::vector<engine::Ref<engine::GameObject>>& takeOffs) {
  return std::none_of(takeOffs.begin(), takeOffs.end(), [&](const engine::Ref<engine::GameObject>& t) {
    const engine::GameObject* marker = t.Get();
    return marker && content::DistanceFromTakeOff(*marker, at) <= kTakeOffReach;
  });
}

void EdgeStats::AfterStep() {
  game::GameManager* gm = scene_.Get();
  if (!gm || !gm->CheckState(game::GameState::Play)) return;
  for (Runner& r : runners_) {
    game::WalkerController* walker = r.walker.Get();
    if (!walker) continue;
    const engine::Vec3 at = walker->GetTransform().Position();
    r.hang.Step(walker->CurrentControllerState() == game::ControllerState::Falling, at);
    if (const game::EnemyController* rival = r.rival.Get()) {
      const bool jumping = rival->Jumping();
      // Counts just the step on which Jumping turns true, so a jump lasting 40 steps adds one.
      if (jumping && !r.wasJumping && IsEdgeJump(at, takeOffs_)) ++edgeJumps_;
      r.wasJumping = jumping;
    }
  }
}

double EdgeStats::LongestHangSeconds() const {
  int steps = 0;
  for (const Runner& r : runners_) steps = std::max(steps, r.hang.LongestSteps());
  return steps * engine::Time::kFixedStep;
}

void EdgeStats::Report(int race, bool asInfo) const {
  const auto level = asInfo ? spdlog::level::info : spdlog::level::debug;
  engine::Logger()->log(level, "race {} longest hang {:.2f} s", race, LongestHangSeconds());
  engine::Logger()->log(level, "race {} edge jumps {}", race, edgeJumps_);
}

}  // namespace app
