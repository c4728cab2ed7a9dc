/*
 * Clips the runner's body box to the screen and measures how much of it nearer rivals and name
 * tags hide. Look only adds to running counts and a list of heights; the percentages are worked
 * out from them when asked for. Each counted look adds one frame and one height, so both figures
 * cover the same frames.
 */
#include "app/PlayerSight.h"

#include <algorithm>

#include "content/ScreenBox.h"
#include "game/course/Distance.h"
#include "game/screens/NameTag.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/WorldTextLabel.h"

namespace app {

void PlayerSight::Look(const game::Distance* player, const std::vector<engine::Ref<game::Distance>>& rivals) {
  const engine::Camera* camera = engine::Camera::Main();
  const engine::Vec2 screen = engine::Input::Get().ScreenSize();
  // A look turned away here is not counted, so it weighs on neither figure; the size test also
  // keeps the division by screen.y valid.
  if (!player || !camera || !(screen.x > 0.0f && screen.y > 0.0f)) return;
  ++frames_;
  const content::ScreenProjector view(*camera, screen);
  const engine::GameObject& runner = player->GetGameObject();
  const content::ScreenRect box = content::RunnerBodyBox(view, runner).Intersect(content::ScreenBounds(screen));
  heights_.push_back(box.Height() / screen.y);
  if (box.Empty()) return;  // off the screen, or nothing left to see

  const float depth = view.Depth(runner.GetTransform().Position());
  std::vector<content::ScreenRect> covers;
  for (const engine::Ref<game::Distance>& ref : rivals) {
    const game::Distance* rival = ref.Get();
    if (!rival || !rival->GetGameObject().ActiveInHierarchy()) continue;
    const engine::GameObject& body = rival->GetGameObject();
    if (view.Depth(body.GetTransform().Position()) < depth && content::RunnerOpacity(body) >= 0.5f)
      covers.push_back(content::RunnerBodyBox(view, body));
  }
  for (const game::NameTag* tag : runner.GetScene().FindObjectsOfType<game::NameTag>()) {
    const engine::WorldTextLabel* label = tag->nameTxt.Get();
    if (label && label->color.a >= 0.5f) covers.push_back(content::NameTagBox(view, *tag));
  }
  // With a quarter of the box covered the player is in sight, with two fifths not.
  if (content::CoveredShare(box, covers) <= 1.0f - kVisibleShare) ++visible_;
}

double PlayerSight::VisiblePercent() const {
  return frames_ > 0 ? 100.0 * static_cast<double>(visible_) / static_cast<double>(frames_) : 100.0;
}

double PlayerSight::MedianHeightPercent() const {
  if (heights_.empty()) return 0.0;
  std::vector<float> sorted = heights_;
  const size_t mid = sorted.size() / 2;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(mid), sorted.end());
  double median = sorted[mid];
  // After nth_element nothing before mid exceeds sorted[mid], so the largest there is the lower
  // middle value: 0.1, 0.4, 0.2, 0.3 gives 0.3 and 0.2, hence 25.
  if (sorted.size() % 2 == 0) median = 0.5 * (median + *std::max_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(mid)));
  return 100.0 * median;
}

}  // namespace app
