#pragma once
#include "platform/core/Ref.h"

namespace game {
class GameManager;
}
// Taps the home panel's play button, the way a finger would, once it is shown: the headless
// run's stand-in for a player at the start of a race.
namespace app {

class HomeTapper {
 public:
  // Call after each frame; injects a press, then on the next call the release.
  void AfterFrame();
  bool Tapped() const { return tapped_; }

 private:
  engine::Ref<game::GameManager> scene_;  // a new scene load taps anew
  bool pressed_ = false;
  bool tapped_ = false;
};

}  // namespace app
