#pragma once
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {
class ColorChanger;
class NameTag;
}

namespace content {

// Keeps the rivals' name tags readable and out of the way, after each frame once every tag has
// turned to the camera and faded with its nearness: a tag is scaled down until it spans at most
// `maxWidthShare` of the screen's width; it fades out while it would cover the player's runner
// (with a margin, so it is gone before it touches), and while it would overlap a nearer tag that
// is shown (the nearer one is drawn on top and stays). Fading out is quick, coming back slower,
// so a tag that passes over the player does not flicker. Only tags within `nearWithin` units of
// the player can cover it under the race's camera, so the player is measured only for them.
class NameTagLayout : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  std::vector<engine::Ref<game::NameTag>> tags;
  float maxWidthShare = 0.3f;
  float nearWithin = 5.0f;
  float marginShare = 0.03f;   // of the screen's height, around the player's body
  float fadeOutSeconds = 0.08f;
  float fadeInSeconds = 0.3f;

  void AfterFrame() override;

 private:
  float& ShownOf(game::NameTag& tag);

  std::vector<std::pair<engine::Ref<game::NameTag>, float>> shown_;
  engine::Ref<game::ColorChanger> playerBody_;
};

}  // namespace content
