#pragma once
#include "platform/core/Component.h"

namespace game {

// The target of the runner model's animation events; the events it receives need nothing done.
class AnimationEvents : public engine::Component {};

}  // namespace game
