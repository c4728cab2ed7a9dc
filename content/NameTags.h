#pragma once
// The runners' name tags: a little flag over a nickname, floating above a runner.
#include <memory>
#include <vector>

#include "platform/fx/Mesh.h"

namespace engine {
class GameObject;
}
namespace game {
class NameTag;
}

namespace content {

// The flags a tag draws from: plates 0.9 x 0.6 with their stripes as vertex colours, facing +Z.
const std::vector<std::shared_ptr<const engine::Mesh>>& Flags();

// Puts a name tag `height` above the runner's origin, under the runner so it goes with it.
game::NameTag* AddNameTag(engine::GameObject& runner, float height = 2.4f);

}  // namespace content
