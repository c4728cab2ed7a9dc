/*
 * Checks the content behind rewards and level flow: the level manager's bonus and random settings,
 * the chest room, the prizes of a chest and coin bursts. Each method reads one component and
 * reports what it finds; CheckChestPrizes also passes the prize templates on to CheckHeld, which
 * builds them and checks them in turn. A chest's Best prize is judged from the room, since the
 * room's bestPrizeCount is what makes it necessary.
 */
#include "game/checks/Checker.h"

#include "game/flow/LevelManager.h"
#include "game/rewards/ChestPanel.h"
#include "game/rewards/ChestUI.h"
#include "game/rewards/Prize.h"
#include "game/rewards/SpreadCollectable.h"
#include "platform/anim/Animator.h"

namespace game::contentcheck {

void Checker::CheckLevelManager(const LevelManager& levels) {
  const engine::GameObject& o = levels.GetGameObject();
  if (levels.hasBonusLevel && levels.bonusLevels.empty())
    Report(ContentRule::BonusLevels, o, "bonus levels are on but there is no bonus level");
  // Cast to int so that count - 2 goes negative for a short list rather than wrapping around. With
  // five levels randomIndex 3 passes, as 5 - 3 = 2, and 4 is reported.
  const int count = static_cast<int>(levels.levels.size());
  // With two levels or more, the levels repeated at random must leave two to choose from; a
  // single level has no choice to give.
  if (levels.randomIndex < 0 || (count >= 2 && levels.randomIndex > count - 2))
    Report(ContentRule::RandomIndex, o,
           "randomIndex " + std::to_string(levels.randomIndex) + " with " + std::to_string(count) +
               " levels; it must lie in 0 to " + std::to_string(std::max(count - 2, 0)));
}

void Checker::CheckChestRoom(const ChestPanel& room) {
  const engine::GameObject& o = room.GetGameObject();
  // Zero is a multiple of three, so the empty room needs its own test.
  if (room.chests.empty() || room.chests.size() % 3 != 0)
    Report(ContentRule::Chests, o, std::to_string(room.chests.size()) + " chest(s); the room needs a multiple of three");
  if (room.keys.size() < 3) Report(ContentRule::Chests, o, std::to_string(room.keys.size()) + " key(s); the room needs at least three");
  if (room.bestPrizeCount >= 1)
    for (const auto& ref : room.chests)
      if (const ChestUI* chest = ref.Get())
        if (std::none_of(chest->prizes.begin(), chest->prizes.end(), [](const ChestUI::PrizePiece& p) { return p.type == PrizeType::Best && p.prefab; }))
          Report(ContentRule::ChestPrizes, chest->GetGameObject(), "no Best prize while the room hides best prizes");
}

void Checker::CheckChestPrizes(const ChestUI& chest) {
  const engine::GameObject& o = chest.GetGameObject();
  if (std::none_of(chest.prizes.begin(), chest.prizes.end(), [](const ChestUI::PrizePiece& p) { return p.type == PrizeType::Normal && p.prefab; }))
    Report(ContentRule::ChestPrizes, o, "the chest has no Normal prize");
  // Entries with no prefab are passed over by CheckHeld.
  for (const ChestUI::PrizePiece& p : chest.prizes) CheckHeld(p.prefab, o, "prize");
}

void Checker::CheckBurst(const SpreadCollectable& burst) {
  const engine::GameObject& o = burst.GetGameObject();
  if (burst.spawnCount < 0) Report(ContentRule::SpawnCount, o, "spawnCount " + std::to_string(burst.spawnCount) + " is negative");
  // A burst without a target is accepted.
  if (const engine::GameObject* target = burst.targetObject.Get()) {
    const auto* animator = target->GetComponent<engine::Animator>();
    if (!animator || !animator->HasState("CollectableScale"))
      Report(ContentRule::CoinTarget, o,
             "its target '" + ContentCheck::ObjectPath(*target) + "' has no animator with a \"CollectableScale\" state");
  }
}

}  // namespace game::contentcheck
