/*
 * Picks one level template on the component's first frame, instantiates it, and moves the stored
 * progress on when the level is finished. SpawnLevel derives isBonusLevel from the stored session;
 * FindLevelIndex and SaveLevel then rely on that flag, so the spawn has to come first. SaveLevel
 * only writes numbers, which the next spawn reads.
 */
#include "game/flow/LevelManager.h"

#include <algorithm>

#include "game/flow/StoredCounts.h"
#include "game/progress/StoreKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/math/Rotation.h"
#include "platform/store/Prefs.h"

namespace game {

int LevelManager::GetLevel() const { return StoredLevel(); }

int LevelManager::GetLevelIndex() const { return engine::Prefs().GetInt(kLevelIndexKey, 0); }

int LevelManager::GetSession() const { return StoredSession(); }

void LevelManager::LevelUp(bool state) { engine::Prefs().SetInt(kLevelUpKey, state ? 1 : 0); }

bool LevelManager::IsLevelUp() const { return engine::Prefs().GetInt(kLevelUpKey, 0) == 1; }

bool LevelManager::IsBonusSession(int session, int step) {
  // With step 3, session 6 gives 6 - 3 * 2 = 0, a bonus; session 7 leaves 1. A step of 0 leaves
  // the session itself, so no session from 1 up is a bonus.
  const int quotient = step == 0 ? 0 : session / step;
  // session / -1 can only overflow for INT_MIN, and sessions start at 1.
  const int64_t remainder = static_cast<int64_t>(session) - static_cast<int64_t>(step) * quotient;
  return remainder == 0;
}

bool LevelManager::BonusRule() const {
  if (!hasBonusLevel) return false;
  return IsBonusSession(GetSession(), bonusLevelStep);
}

bool LevelManager::CheckBonusLevel() {
  isBonusLevel = BonusRule();
  return isBonusLevel;
}

int LevelManager::FindLevelIndex() {
  if (isBonusLevel) return engine::Engine::Get().GameRandom().Range(0, static_cast<int>(bonusLevels.size()));
  return GetLevelIndex();
}

int LevelManager::GenerateRandomIndex() {
  const int count = static_cast<int>(levels.size());
  const int low = std::max(randomIndex, 0);
  if (low >= count) return 0;
  // With a single candidate the redraw loop below could never find an index other than the stored
  // one, so it is returned directly.
  if (low == count - 1) return low;
  const int stored = GetLevelIndex();
  auto& random = engine::Engine::Get().GameRandom();
  int index = random.Range(low, count);
  while (index == stored) index = random.Range(low, count);
  return index;
}

void LevelManager::SpawnLevel() {
  if (levels.empty()) return;
  currentLevel.Reset();
  isBonusLevel = BonusRule();
  // Bonus levels on with none to play (the content check reports it): a normal level instead.
  if (isBonusLevel && bonusLevels.empty()) isBonusLevel = false;
  const std::vector<engine::Template>& list = isBonusLevel ? bonusLevels : levels;
  int index = FindLevelIndex();
  if (!isBonusLevel && (index < 0 || index >= static_cast<int>(levels.size()))) {
    // A list that shrank, or a damaged store: re-pick rather than index out of range.
    const int stored = index;
    index = GenerateRandomIndex();
    engine::LogWarning("stored LevelIndex {} is outside the {} levels; playing level template {}", stored,
                       levels.size(), index);
    // Stored so that a reload before the level is finished plays the same template.
    engine::Prefs().SetInt(kLevelIndexKey, index);
  }
  currentLevel = GetScene().Instantiate(list[static_cast<size_t>(index)], engine::Vec3(0.0f), engine::kIdentityRotation);
}

void LevelManager::SaveLevel() {
  engine::StoreTransaction transaction(engine::Prefs());
  // A bonus level leaves Level and LevelIndex alone, so the normal level it displaced is played
  // next. The session still advances below, or the same bonus would come up again.
  if (!isBonusLevel) {
    engine::Prefs().SetInt(kLevelKey, SaturatingIncrement(GetLevel()));
    // Compares the number just raised: with 5 templates, finishing level 4 steps to the next
    // index, while finishing level 5 makes 6 and picks at random.
    if (GetLevel() > static_cast<int>(levels.size()))
      engine::Prefs().SetInt(kLevelIndexKey, GenerateRandomIndex());
    else
      engine::Prefs().SetInt(kLevelIndexKey, SaturatingIncrement(GetLevelIndex()));
  }
  engine::Prefs().SetInt(kSessionKey, SaturatingIncrement(GetSession()));
  LevelUp(true);
  transaction.Commit();
}

void LevelManager::FirstFrame() { SpawnLevel(); }

}  // namespace game
