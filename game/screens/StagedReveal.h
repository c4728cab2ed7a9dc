#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace game {

// The staged reveal of the home and game-over panels: waits, then shows the object. A wait of 0
// still lasts until a later frame. The panel that starts it owns it.
engine::Sequence WaitAndEnable(float delay, engine::Ref<engine::GameObject> target);

}  // namespace game
