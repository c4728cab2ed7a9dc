#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace game {

// Decides which level template a scene load plays, instantiates it, and keeps the progress in
// the preferences store: "Level" (shown to the player), "LevelIndex" (the template to play
// next), "Session" (drives bonus levels) and "LevelUp" (skip the home screen once).
class LevelManager : public engine::Component {
 public:
  std::vector<engine::Template> levels;
  std::vector<engine::Template> bonusLevels;
  int randomIndex = 0;
  bool isBonusLevel = false;
  bool hasBonusLevel = false;
  int bonusLevelStep = 3;
  engine::Ref<engine::GameObject> currentLevel;

  bool IsBonusLevel() const { return isBonusLevel; }

  // Stored values; a "Level" or "Session" below 1 reads as 1.
  int GetLevel() const;
  int GetLevelIndex() const;
  int GetSession() const;
  void LevelUp(bool state);
  bool IsLevelUp() const;

  bool CheckBonusLevel();
  int FindLevelIndex();
  int GenerateRandomIndex();
  void SpawnLevel();
  // Records a finished level: one store transaction, so a kill between its writes can never
  // play the old template under the new number.
  void SaveLevel();

  // The bonus rule on its own: session − step × (session ÷ step) == 0, the quotient truncated
  // toward zero and taken as 0 for a step of 0 (no division, so no fault).
  static bool IsBonusSession(int session, int step);

  void FirstFrame() override;

 private:
  bool BonusRule() const;
};

}  // namespace game
