/*
 * Decides once a frame which name tags have room on the screen and fades each towards that answer.
 * Tags are sorted by depth, fitted to the width limit, then tested against the player's box and
 * the boxes already placed, so the result for one tag depends on the nearer ones before it. How
 * far each tag has faded is kept in shown_ between frames.
 */
#include "content/NameTagLayout.h"

#include <algorithm>

#include "content/FadeStep.h"
#include "content/ScreenBox.h"
#include "game/body/ColorChanger.h"
#include "game/screens/NameTag.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/input/Input.h"
#include "platform/ui/WorldTextLabel.h"

namespace content {

// Drops the entries of tags that are gone, then searches for this one; a new tag starts fully
// shown. The reference points into shown_, so use it before the next call, which may erase or grow
// the vector.
float& NameTagLayout::ShownOf(game::NameTag& tag) {
  std::erase_if(shown_, [](const auto& entry) { return !entry.first.Get(); });
  for (auto& [ref, shown] : shown_)
    if (ref.Is(&tag)) return shown;
  shown_.emplace_back(&tag, 1.0f);
  return shown_.back().second;
}

void NameTagLayout::AfterFrame() {
  const engine::Camera* camera = engine::Camera::Main();
  const engine::Vec2 screen = engine::Input::Get().ScreenSize();
  if (!camera || !(screen.x > 0.0f && screen.y > 0.0f)) return;
  const ScreenProjector view(*camera, screen);
  const engine::GameObject* runner = player.Get();
  if (runner && !playerBody_.Get()) playerBody_ = runner->GetComponent<game::ColorChanger>();
  const game::ColorChanger* body = playerBody_.Get();
  ScreenRect playerBox;
  bool measured = false;  // the player's box, once a tag is near enough to need it

  // Nearest first: a nearer tag is drawn over a farther one, so it keeps its place.
  std::vector<std::pair<float, game::NameTag*>> byDepth;
  for (const engine::Ref<game::NameTag>& ref : tags)
    if (game::NameTag* tag = ref.Get(); tag && tag->GetGameObject().ActiveInHierarchy())
      byDepth.emplace_back(view.Depth(tag->GetTransform().Position()), tag);
  // Stable, so tags at equal depth keep the order of `tags` and do not swap priority from frame to
  // frame.
  std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  const float delta = static_cast<float>(engine::Engine::Get().GetTime().UnscaledDelta());
  std::vector<ScreenRect> placed;
  for (const auto& [depth, tag] : byDepth) {
    engine::Transform& t = tag->GetTransform();
    // Fit the width: the box grows with the tag's scale, so one look tells the scale to take.
    ScreenRect box = NameTagBox(view, *tag);
    const float scale = t.LocalScale().x;
    if (box.Width() > 0.0f && scale > 0.0f) {
      // On a 1080 wide screen with a share of 0.3, a box 540 wide at scale 1 gets 324 / 540 = 0.6.
      // The cap of 1 lets a shrunken tag grow back, but no further than its normal size.
      const float fitted = std::min(1.0f, scale * maxWidthShare * screen.x / box.Width());
      if (std::abs(fitted - scale) > 1e-4f) {
        t.SetLocalScale(engine::Vec3(fitted));
        box = NameTagBox(view, *tag);
      }
    }
    bool clear = depth > 0.0f;
    if (clear && body && runner->ActiveInHierarchy() &&
        glm::length(t.Position() - runner->GetTransform().Position()) <= nearWithin) {
      if (!measured) playerBox = RunnerBodyBox(view, *body).Grown(marginShare * screen.y);
      measured = true;
      clear = !box.Overlaps(playerBox);
    }
    for (const ScreenRect& other : placed) clear = clear && !box.Overlaps(other);

    float& shown = ShownOf(*tag);
    shown = FadeStep(shown, !clear, 0.0f, fadeOutSeconds, fadeInSeconds, delta);

    engine::WorldTextLabel* label = tag->nameTxt.Get();
    // This and the flag's scaling multiply what is already there, so both values must be set
    // afresh each frame before this runs, or the factor would compound.
    if (label) label->color.a *= shown;
    if (engine::MeshRenderer* flag = tag->flagImg.Get(); flag && shown < 1.0f)
      flag->GetTransform().SetLocalScale(flag->GetTransform().LocalScale() * shown);
    // A tag still mostly transparent does not hold its place against farther ones.
    if (clear && (!label || label->color.a >= 0.5f)) placed.push_back(box);
  }
}

}  // namespace content
