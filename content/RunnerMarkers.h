#pragma once
// The marks that tell runners apart at a glance: a ring on the ground under the player's own
// runner, and a crown over whoever leads the race.
#include <memory>

#include "platform/fx/Mesh.h"
#include "platform/math/Math.h"

namespace engine {
class GameObject;
}

namespace content {

// A flat ring lying in the XZ plane, facing up, centred on the origin.
std::shared_ptr<const engine::Mesh> GroundRingMesh(float innerRadius, float outerRadius, int segments);
// A little crown standing on the origin: a band with five points, seen from inside and out.
std::shared_ptr<const engine::Mesh> CrownMesh();

// Lays the player's ring under `runner`'s feet in `color`; it goes wherever the runner goes.
engine::GameObject* AddPlayerRing(engine::GameObject& runner, engine::Vec4 color);
// Puts the (hidden) leader's crown above `runner`'s head; the tracker shows it on the leader.
engine::GameObject* AddLeaderCrown(engine::GameObject& runner);

}  // namespace content
