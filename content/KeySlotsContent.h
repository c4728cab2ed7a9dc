#pragma once
#include "platform/math/Math.h"

namespace engine {
class GameObject;
}
namespace game {
class KeySlots;
}

namespace content {

// The row of chest-key slots under its caption ("CHEST KEYS 2/3"), 600 x 200 reference pixels
// at a point of the parent. A filled slot shows a gold key; an empty one a dim plate.
game::KeySlots* MakeKeySlots(engine::GameObject& parent, engine::Vec2 anchor, engine::Vec2 position);

}  // namespace content
