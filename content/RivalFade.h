#pragma once
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {
class ColorChanger;
}

namespace content {

// Runners run through one another, so a rival can be right behind the player, between it and
// the camera, whatever the camera does. After each frame such a rival turns see-through (down to
// `fadedAlpha`) while its body covers more than `coverShare` of the player's body on the screen,
// and comes back once it has moved off. Only rivals within `nearWithin` units of the player can
// be in the way under the race's camera, so only they are measured.
class RivalFade : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  std::vector<engine::Ref<engine::GameObject>> rivals;
  float coverShare = 0.08f;
  float nearWithin = 3.0f;
  float marginShare = 0.02f;  // of the screen's height, around the player's body
  float fadedAlpha = 0.3f;
  float fadeOutSeconds = 0.08f;
  float fadeInSeconds = 0.3f;

  void AfterFrame() override;

 private:
  struct Look {
    engine::Ref<game::ColorChanger> body;
    float alpha = 1.0f;  // as last drawn
  };
  std::vector<Look> looks_;  // per rival
  engine::Ref<game::ColorChanger> playerBody_;
};

}  // namespace content
