/*
 * Fills an image with the share of the starting straight-line gap that has closed: the gap is
 * measured once on the first frame, then again on each frame in Play.
 */
#include "game/course/LevelSlider.h"

#include <algorithm>
#include <cmath>

#include "game/flow/GameManager.h"
#include "platform/ui/Image.h"

namespace game {

bool LevelSlider::CheckTargetsExist() const { return player && target; }

float LevelSlider::CurrentDistance() const {
  return glm::distance(player->GetTransform().Position(), target->GetTransform().Position());
}

float LevelSlider::Progress() const {
  if (!CheckTargetsExist()) return 0.0f;
  // A starting gap of 200 with 50 left gives 0.75; drifting farther off than at the start goes
  // negative and is clamped to 0.
  const float progress = 1.0f - CurrentDistance() / totalDistance;
  if (std::isnan(progress)) return 0.0f;
  return std::max(progress, 0.0f);
}

void LevelSlider::FirstFrame() {
  if (CheckTargetsExist()) totalDistance = CurrentDistance();
}

void LevelSlider::EachFrame() {
  const GameManager* gm = GameManager::Instance();
  if (!gm || !gm->CheckState(GameState::Play) || !CheckTargetsExist()) return;
  if (engine::Image* image = fill.Get()) image->fillAmount = Progress();
}

}  // namespace game
