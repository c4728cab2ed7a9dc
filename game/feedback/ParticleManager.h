#pragma once
#include "platform/core/Component.h"

namespace game {

// A placeholder the scenes carry: it has no settings and does nothing on its first frame or
// after.
class ParticleManager : public engine::Component {
 public:
  void FirstFrame() override {}
  void EachFrame() override {}
};

}  // namespace game
